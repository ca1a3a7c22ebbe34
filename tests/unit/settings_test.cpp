// The settings file: defaults on a first run, the round trip, recovery from files that are not
// ours, and the option handlers.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fake_platform.h"
#include "scratch_folder.h"
#include "game/zazu.h"
#include "records/text_files.h"

using namespace zazu;
using zazu::testing::FakePlatform;
using zazu::testing::RecordingSound;

namespace {

const char* kFile = "Ravarozazu.ini";

std::string cp932(const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(toCp932(utf8, out));
    return out;
}

std::string readAll(const char* path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAll(const char* path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::vector<std::string> entries(const char* dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir)) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What the options should be in force: the background, guidance, the clock display and its
// timer, the music's check mark and whether it plays.
struct InForce {
    int haikei;
    bool sidou, keika, bgm, music, timer;
};

const std::pair<const char*, int> kBackgroundItems[] = {{"MIDORI", HAIKEI_MIDORI},
                                                        {"TATAMI", HAIKEI_TATAMI},
                                                        {"TAKE", HAIKEI_TAKE},
                                                        {"UCHU", HAIKEI_UCHU},
                                                        {"RENGA", HAIKEI_RENGA}};

// Playing when the music's last start was not followed by a stop.
bool musicPlaying(const RecordingSound& snd, std::int32_t bgm) {
    for (auto it = snd.calls.rbegin(); it != snd.calls.rend(); ++it) {
        if (*it == "loop " + std::to_string(bgm)) return true;
        if (*it == "stop " + std::to_string(bgm)) return false;
    }
    return false;
}

// Each test runs in a fresh working folder, as the game does in its own.
class Settings : public ::testing::Test {
protected:
    zazu::testing::ScratchFolder scratch_{"settings", zazu::testing::ScratchFolder::Enter::Yes};
    const std::string dir_ = scratch_.path();

    // A window as created: 畳 checked as the window is built; then the program's load.
    struct Run {
        FakePlatform win;
        RecordingSound snd;
        std::unique_ptr<Zazu> game;
        Run() {
            win.checked["TATAMI"] = true;
            game = std::make_unique<Zazu>(win, snd);
            game->windowLoad();
        }
        std::string options() const {
            return win.checkedList({"MIDORI", "TATAMI", "TAKE", "UCHU", "RENGA", "SIDOU", "KEIKA", "BGM"});
        }
        // Every check mark and the state behind it agree with m.
        void expectInForce(const InForce& m) const {
            std::string background;
            for (const auto& [item, code] : kBackgroundItems)
                if (code == m.haikei) background = item;
            EXPECT_EQ(win.checkedList({"MIDORI", "TATAMI", "TAKE", "UCHU", "RENGA"}), background);
            EXPECT_EQ(game->state().opt.HAIKEI_CODE, m.haikei);
            EXPECT_EQ(win.isChecked("SIDOU"), m.sidou);
            EXPECT_EQ(game->state().opt.SIDOU_ON, m.sidou ? 1 : 0);
            EXPECT_EQ(game->state().opt.SIDOU_IRO, m.sidou ? 15 : 2);
            EXPECT_EQ(win.isChecked("KEIKA"), m.keika);
            EXPECT_EQ(win.timer, m.timer);
            EXPECT_EQ(win.isChecked("BGM"), m.bgm);
            EXPECT_EQ(musicPlaying(snd, game->sounds().oto.OTO_BGM), m.music);
        }
        // Clicks the items in turn, each taking effect at once.
        void clickThrough(InForce m, std::initializer_list<const char*> items) {
            for (const char* item : items) {
                SCOPED_TRACE(std::string("after ") + item);
                game->onMenu(item);
                for (const auto& [name, code] : kBackgroundItems)
                    if (std::string(item) == name) m.haikei = code;
                if (std::string(item) == "SIDOU") m.sidou = !m.sidou;
                if (std::string(item) == "KEIKA") m.timer = m.keika = !m.keika;
                if (std::string(item) == "BGM") m.music = m.bgm = !m.bgm;
                expectInForce(m);
            }
        }
    };

    // A fresh folder of the test's own, made the working folder.
    std::string enterNewFolder(const std::string& name) {
        const std::string path = dir_ + "/" + name;
        EXPECT_EQ(mkdir(path.c_str(), 0755), 0);
        EXPECT_EQ(chdir(path.c_str()), 0);
        return path;
    }
};

const std::string kDefaults = "背景画=緑\r\n移動指導=OFF\r\n経過時間=ON\r\nBGM=ON\r\n";

}  // namespace

TEST_F(Settings, FirstRunWritesTheDefaultsAndKeepsTheMusicSilent) {
    Run r;
    EXPECT_EQ(readAll(kFile), cp932(kDefaults));
    EXPECT_EQ(r.options(), "MIDORI KEIKA BGM");
    EXPECT_EQ(r.game->state().opt.HAIKEI_CODE, HAIKEI_MIDORI);
    EXPECT_EQ(r.game->state().opt.SIDOU_ON, 0);
    for (const auto& c : r.snd.calls) EXPECT_NE(c.rfind("loop", 0), 0u) << c;
    EXPECT_TRUE(r.win.boxes.empty());
}

TEST_F(Settings, WrittenFileIsReadBackToTheSameChoices) {
    {
        Run r;
        r.game->onMenu("UCHU");
        r.game->onMenu("SIDOU");
        r.game->onMenu("KEIKA");
        EXPECT_EQ(r.options(), "UCHU SIDOU BGM");
    }
    EXPECT_EQ(readAll(kFile), cp932("背景画=宇宙\r\n移動指導=ON\r\n経過時間=OFF\r\nBGM=ON\r\n"));
    Run again;
    EXPECT_EQ(again.options(), "UCHU SIDOU BGM");
    EXPECT_EQ(again.game->state().opt.HAIKEI_CODE, HAIKEI_UCHU);
    EXPECT_EQ(again.game->state().opt.SIDOU_ON, 1);
    EXPECT_EQ(again.game->state().opt.SIDOU_IRO, 15);
    // BGM=ON starts the music on a later start.
    EXPECT_NE(std::find(again.snd.calls.begin(), again.snd.calls.end(),
                        "loop " + std::to_string(again.game->sounds().oto.OTO_BGM)),
              again.snd.calls.end());
}

TEST_F(Settings, EachBackgroundLineRoundTrips) {
    for (const char* item : {"MIDORI", "TATAMI", "TAKE", "UCHU", "RENGA"}) {
        {
            Run r;
            r.game->onMenu(item);
        }
        Run again;
        EXPECT_EQ(again.win.checkedList({"MIDORI", "TATAMI", "TAKE", "UCHU", "RENGA"}), item);
    }
}

TEST_F(Settings, AShortFileIsReplacedByTheDefaultsWhichAreThenInForce) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"guidance on in its second line", "背景画=竹\r\n移動指導=ON\r\n"},
        {"one line", "背景画=宇宙\r\n"},
        {"three lines, the first not ours", "背景画=green\r\n移動指導=ON\r\n経過時間=OFF\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterNewFolder(c.name);
        writeAll(kFile, cp932(c.bytes));
        Run r;
        EXPECT_EQ(readAll(kFile), cp932(kDefaults));
        const InForce defaults{HAIKEI_MIDORI, false, true, true, false, false};
        r.expectInForce(defaults);
        r.clickThrough(defaults, {"SIDOU", "SIDOU", "MIDORI", "TAKE"});
        EXPECT_TRUE(r.win.boxes.empty());
    }
}

TEST_F(Settings, AFirstLineNotOursLeavesNoBackgroundCheckedUntilOneIsChosen) {
    writeAll(kFile, cp932("背景画=green\r\n移動指導=ON\r\n経過時間=OFF\r\nBGM=ON\r\n"));
    Run r;
    r.expectInForce({0, true, false, true, true, false});
    // Any background takes effect when chosen, 緑 and 畳 included; the file says so after.
    r.clickThrough({0, true, false, true, true, false}, {"TATAMI", "MIDORI"});
    EXPECT_EQ(readAll(kFile), cp932("背景画=緑\r\n移動指導=ON\r\n経過時間=OFF\r\nBGM=ON\r\n"));
}

TEST_F(Settings, AnotherProgramsFileMatchesNothingAndIsLeftAlone) {
    // Four lines or more, none of them ours (one of them ours but in UTF-8).
    const std::string foreign = "[window]\r\nwidth=800\r\n経過時間=ON\r\nbgm=on\r\nmore=1\r\n";
    writeAll(kFile, foreign);
    Run r;
    EXPECT_EQ(readAll(kFile), foreign);
    EXPECT_EQ(r.options(), "");  // not even the window's own mark on 畳: no background is in force
    EXPECT_EQ(r.game->state().opt.HAIKEI_CODE, 0);
    EXPECT_TRUE(r.win.boxes.empty());
}

TEST_F(Settings, LinesAreComparedWhole) {
    writeAll(kFile, cp932("背景画=竹 \r\n移動指導=on\r\n経過時間=ON\r\nBGM=ON"));
    Run r;
    EXPECT_EQ(r.options(), "KEIKA BGM");  // a last line without CR LF still counts
    EXPECT_EQ(r.game->state().opt.SIDOU_ON, 0);
}

TEST_F(Settings, AHugeFileDoesNotHurt) {
    writeAll(kFile, std::string(8 * 1024 * 1024, 'x'));
    Run r;
    EXPECT_EQ(readAll(kFile), cp932(kDefaults));
    EXPECT_EQ(r.options(), "MIDORI KEIKA BGM");
}

// Ignores the signal and limits new file contents to nothing while it lives: no file can be
// written, for root as for anyone.
class NoRoomToWrite {
public:
    NoRoomToWrite() {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomToWrite() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(Settings, WhenTheFileCannotBeWrittenTheChoicesStayInForceWithOneMessage) {
    const std::string ours = "背景画=竹\r\n移動指導=ON\r\n経過時間=OFF\r\nBGM=OFF\r\n";
    const InForce defaults{HAIKEI_MIDORI, false, true, true, false, false};
    enum Place { FolderOfThatName, FolderNoOneMayAddTo, FolderGone, NoRoom };
    const struct {
        const char* name;
        Place place;
        InForce atStart;
        std::size_t boxesAtStart;
    } cases[] = {
        {"a folder named like the file", FolderOfThatName, defaults, 1},
        {"a working folder no one may add files to", FolderNoOneMayAddTo, defaults, 1},
        {"the working folder gone", FolderGone, defaults, 1},
        {"our file, with no room to write a new one", NoRoom, {HAIKEI_TAKE, true, false, false, false, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = enterNewFolder(c.name);
        std::unique_ptr<NoRoomToWrite> noRoom;
        switch (c.place) {
            case FolderOfThatName: ASSERT_EQ(mkdir(kFile, 0755), 0); break;
            case FolderNoOneMayAddTo: {
                // Process folders refuse new files whoever asks; a mode alone would not stop root.
                ASSERT_EQ(chdir("/proc/self"), 0);
                const int fd = open("probe", O_WRONLY | O_CREAT | O_EXCL, 0644);
                ASSERT_LT(fd, 0);
                break;
            }
            case FolderGone: ASSERT_EQ(rmdir(folder.c_str()), 0); break;
            case NoRoom:
                writeAll(kFile, cp932(ours));
                noRoom = std::make_unique<NoRoomToWrite>();
                break;
        }
        Run r;
        r.expectInForce(c.atStart);
        EXPECT_EQ(r.win.boxes.size(), c.boxesAtStart);
        // Every option both ways, each checked after every click.
        r.clickThrough(c.atStart, {"UCHU", "MIDORI", "TATAMI", "RENGA", "TAKE", "SIDOU", "SIDOU", "SIDOU",
                                   "KEIKA", "KEIKA", "KEIKA", "BGM", "BGM", "BGM"});
        ASSERT_EQ(r.win.boxes.size(), 1u);  // said once, the game goes on
        EXPECT_NE(r.win.boxes[0].find("Ravarozazu.ini"), std::string::npos);
        noRoom.reset();
        // What was there is left as it was, with nothing beside it.
        switch (c.place) {
            case FolderOfThatName: {
                struct stat st {};
                ASSERT_EQ(stat(kFile, &st), 0);
                EXPECT_TRUE(S_ISDIR(st.st_mode));
                EXPECT_EQ(entries(folder.c_str()), std::vector<std::string>{kFile});
                break;
            }
            case NoRoom:
                EXPECT_EQ(readAll(kFile), cp932(ours));
                EXPECT_EQ(entries(folder.c_str()), std::vector<std::string>{kFile});
                break;
            default: break;
        }
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
}

TEST_F(Settings, ChoosingTheCheckedBackgroundStillRewritesAndRedraws) {
    Run r;
    writeAll(kFile, "changed by hand");
    const int before = r.win.pictures;
    r.game->onMenu("MIDORI");
    EXPECT_EQ(readAll(kFile), cp932(kDefaults));
    EXPECT_GT(r.win.pictures - before, 400);  // the whole screen
}

TEST_F(Settings, TogglingTheMusicTwiceLeavesFileAndMusicAsTheyWere) {
    Run r;
    const std::string file = readAll(kFile);
    const auto bgm = std::to_string(r.game->sounds().oto.OTO_BGM);
    r.snd.calls.clear();
    r.game->onMenu("BGM");
    EXPECT_EQ(readAll(kFile), cp932("背景画=緑\r\n移動指導=OFF\r\n経過時間=ON\r\nBGM=OFF\r\n"));
    r.game->onMenu("BGM");
    EXPECT_EQ(readAll(kFile), file);
    EXPECT_EQ(r.snd.calls, (std::vector<std::string>{"stop " + bgm, "loop " + bgm}));
}

TEST_F(Settings, TheVersionItemPlaysTheChime) {
    Run r;
    r.snd.calls.clear();
    r.game->onMenu("VER");
    EXPECT_EQ(r.snd.calls, (std::vector<std::string>{"play " + std::to_string(r.game->sounds().oto.OTO_SONOTA)}));
}

