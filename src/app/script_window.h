// The real window, off screen, with the parts a person or the wall clock would supply replaced
// by the script: message-box answers, the time of day, the timer's firing. Everything the
// program does that a person would notice is printed to the transcript.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/qt_window.h"
#include "sound/sound_library.h"

namespace zazu {

std::string quoted(const std::string& s);  // "..." with \\ \" \r \n escaped
std::string realText(double v);            // %g

class ScriptWindow : public QtWindow {
public:
    std::deque<bool> answers;  // queued Yes/No answers, true = yes
    bool drawOn = false;
    double clock = 36000.0;  // time of day, seconds
    bool timerOn = false;

    void paintPicture(int code, double X, double Y) override;
    void drawBox(int colour, double X1, double Y1, double X2, double Y2) override;
    void printText(const std::string& text, double X, double Y, int colour, double size,
                   bool bold) override;
    Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override;
    void startTimer() override { timerOn = true; }
    void stopTimer() override { timerOn = false; }
    bool timerEnabled() const override { return timerOn; }
    float timeOfDay() override { return float(clock); }
    void waitSeconds(double seconds) override { advance(seconds); }
    [[noreturn]] void quit() override;
    // The file dialog answers with the path a command gives; with none it is cancelled.
    std::optional<std::string> kifFile;
    std::string chooseKifFile(bool) override { return kifFile.value_or(""); }
    // The clipboard is a string of the driver's own: the desktop's is left alone.
    std::string clipboard;
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboardText() const override { return clipboard; }
    // The first day of 2000, at the script's time of day.
    DateTime dateTimeNow() override;

    void advance(double seconds);
};

void transcript(const std::string& line);

// The real sound library on SDL's dummy driver, with every call the game makes printed,
// buffers named by the file they were made from.
class ScriptSound : public SoundLibrary {
public:
    explicit ScriptSound(SoundLibrary& real) : real_(real) {}
    const std::map<std::int32_t, std::string>* names = nullptr;

    std::int32_t dsInitialize(std::int64_t window) override { return real_.dsInitialize(window); }
    std::int32_t dsCreateDSB(std::int32_t library, const unsigned char* image, std::size_t size,
                             std::int32_t flags) override {
        return real_.dsCreateDSB(library, image, size, flags);
    }
    void dsPlay(std::int32_t b) override { say("dsPlay", b); real_.dsPlay(b); }
    void dsPlayLooping(std::int32_t b) override { say("dsPlayLooping", b); real_.dsPlayLooping(b); }
    void dsStop(std::int32_t b) override { say("dsStop", b); real_.dsStop(b); }
    void dsFree(std::int32_t b) override { say("dsFree", b); real_.dsFree(b); }
    void dsTerminate(std::int32_t library) override {
        transcript("dsTerminate");
        real_.dsTerminate(library);
    }

private:
    void say(const char* op, std::int32_t buffer) {
        std::string name = "0";
        if (buffer != 0 && names) {
            auto it = names->find(buffer);
            name = it != names->end() ? it->second : std::to_string(buffer);
        }
        transcript(std::string(op) + " " + name);
    }
    SoundLibrary& real_;
};

}  // namespace zazu
