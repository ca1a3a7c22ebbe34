// A window that records what the game asks of it, for tests of the game layer without Qt.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sound/sound_library.h"

namespace zazu::testing {

// Stands in for the window by keeping in public fields what the game passes to it, so that a test
// can act on the game and then compare the fields. Other fields work the other way: a test fills
// them beforehand, and the game gets them back as answers, typed text, a chosen file or the time.
// Nothing is drawn, and no call waits for a person or for real time. RecordingSound does the same
// for sounds, as a list of calls in order.
class FakePlatform : public Platform {
public:
    std::map<std::string, bool> checked;
    std::map<std::string, bool> enabled;
    std::vector<std::string> boxes;  // "TITLE|TEXT"
    std::vector<Answer> answers;     // for Yes/No boxes, in order; Yes when none is left
    int pictures = 0, rects = 0, texts = 0;
    bool timer = false;
    double clock = 36000.0;

    void paintPicture(int, double, double) override { ++pictures; }
    std::vector<int> boxColours;  // the colour of each outline, in order
    void drawBox(int colour, double, double, double, double) override {
        ++rects;
        boxColours.push_back(colour);
    }
    std::map<std::string, std::string> tooltips;
    void setToolTip(const std::string& n, const std::string& t) override { tooltips[n] = t; }
    int keptAlive = 0;
    // May be left empty: keepAlive tests it first, since calling an empty std::function throws.
    std::function<void()> whileKeptAlive;  // what the person does while the window is kept alive
    void keepAlive() override {
        ++keptAlive;
        if (whileKeptAlive) whileKeptAlive();
    }
    void printText(const std::string&, double, double, int, double, bool) override { ++texts; }
    void repaintNow() override {}
    void setChecked(const std::string& n, bool on) override { checked[n] = on; }
    // Looks up with find, so asking about a name never set gives false and adds no entry to the
    // map.
    bool isChecked(const std::string& n) const override {
        auto it = checked.find(n);
        return it != checked.end() && it->second;
    }
    void setEnabled(const std::string& n, bool on) override { enabled[n] = on; }
    // The box is noted before an answer is picked, so boxes holds every kind. Only a Yes/No box
    // uses up an entry of answers; the others return Ok and leave the queue as it was.
    Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override {
        boxes.push_back(title + "|" + text);
        if (kind != BoxKind::YesNo) return Answer::Ok;
        if (answers.empty()) return Answer::Yes;
        const Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void startTimer() override { timer = true; }
    void stopTimer() override { timer = false; }
    bool timerEnabled() const override { return timer; }
    float timeOfDay() override { return float(clock); }
    // Moves the clock on instead of sleeping: from 36000, a wait of 1.5 makes timeOfDay return
    // 36001.5. The date in now stays put; a test sets that separately.
    void waitSeconds(double s) override { clock += s; }
    double windowTop() const override { return 0; }
    void placeWindow(double, double, double, double) override {}
    // The program's end: a test that expects it asks for it to be thrown instead.
    struct Quitted {};
    bool quitThrows = false;
    // Must not return, so it either throws, which lets a test catch Quitted and go on, or aborts
    // the test program.
    [[noreturn]] void quit() override {
        if (quitThrows) throw Quitted{};
        std::abort();
    }

    bool lists[3] = {false, false, false};  // drive, folder, file
    bool fields = false;
    // Indexed by field number 1 to 4; element 0 is out of reach of fieldText and setFieldText.
    std::string text[5];
    std::string folder = ".";
    void setPanelLists(bool d, bool f, bool l) override { lists[0] = d, lists[1] = f, lists[2] = l; }
    void setPanelFields(bool v) override { fields = v; }
    std::string fieldText(int f) const override { return f >= 1 && f <= 4 ? text[f] : ""; }
    void setFieldText(int f, const std::string& t) override {
        if (f >= 1 && f <= 4) text[f] = t;
    }
    std::string panelFolder() const override { return folder; }
    void refreshFileList() override {}

    std::vector<std::string> moveList;
    int moveListCurrent = 0;
    std::string kifFile;  // what the file dialog answers
    std::string keptFolder;  // none unless a test asks for one
    DateTime now{2024, 6, 1, 10, 0, 0};
    // first counts from 1: the rows before it stay, and all from it on are replaced. With four
    // rows listed, first = 3 and one new row, two are kept and the list ends with three. A first
    // below 1 would turn into a huge size and make resize throw.
    void setMoveList(int first, const std::vector<std::string>& rows, int current) override {
        moveList.resize(std::size_t(first - 1));
        moveList.insert(moveList.end(), rows.begin(), rows.end());
        moveListCurrent = current;
    }
    std::string chooseKifFile(bool) override { return kifFile; }
    std::string clipboard;
    void setClipboardText(const std::string& t) override { clipboard = t; }
    std::string clipboardText() const override { return clipboard; }
    DateTime dateTimeNow() override { return now; }
    std::string keptGamesFolder() const override { return keptFolder; }

    // The checked ones among names, in the order given and parted by single spaces; empty when
    // none is checked.
    std::string checkedList(std::initializer_list<const char*> names) const {
        std::string s;
        for (const char* n : names)
            if (isChecked(n)) s += std::string(s.empty() ? "" : " ") + n;
        return s;
    }
};

// Records the calls that play or stop sounds; opens like a real device.
class RecordingSound : public SoundLibrary {
public:
    std::vector<std::string> calls;
    std::int32_t next = 1;
    std::int32_t dsInitialize(std::int64_t) override { return 1; }
    // Numbers the buffers 1, 2, 3 in order of creation, so the second one played shows up in calls
    // as "play 2". Creation itself is not recorded.
    std::int32_t dsCreateDSB(std::int32_t, const unsigned char*, std::size_t, std::int32_t) override { return next++; }
    void dsPlay(std::int32_t b) override { calls.push_back("play " + std::to_string(b)); }
    void dsPlayLooping(std::int32_t b) override { calls.push_back("loop " + std::to_string(b)); }
    void dsStop(std::int32_t b) override { calls.push_back("stop " + std::to_string(b)); }
    void dsFree(std::int32_t b) override { calls.push_back("free " + std::to_string(b)); }
    void dsTerminate(std::int32_t) override { calls.push_back("terminate"); }
};

}  // namespace zazu::testing
