// The settings file: defaults on a first run, the round trip, recovery from files that are not
// ours, and the option handlers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fake_platform.h"
#include "flow/zazu.h"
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

// Each test runs in a fresh working folder, as the game does in its own.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        char buf[PATH_MAX];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldDir_ = buf;
        char tmpl[] = "/tmp/zazu-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(oldDir_.c_str()), 0);
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    // A window as created: 畳 checked by its design; then the program's load.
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
    };

    std::string oldDir_, dir_;
};

const std::string kDefaults = "背景画=緑\r\n移動指導=OFF\r\n経過時間=ON\r\nBGM=ON\r\n";

}  // namespace

TEST_F(Settings, FirstRunWritesTheDefaultsAndKeepsTheMusicSilent) {
    Run r;
    EXPECT_EQ(readAll(kFile), cp932(kDefaults));
    EXPECT_EQ(r.options(), "MIDORI KEIKA BGM");
    EXPECT_EQ(r.game->g.opt.HAIKEI_CODE, HAIKEI_MIDORI);
    EXPECT_EQ(r.game->g.opt.SIDOU_ON, 0);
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
    EXPECT_EQ(again.game->g.opt.HAIKEI_CODE, HAIKEI_UCHU);
    EXPECT_EQ(again.game->g.opt.SIDOU_ON, 1);
    EXPECT_EQ(again.game->g.opt.SIDOU_IRO, 15);
    // BGM=ON starts the music on a later start.
    EXPECT_NE(std::find(again.snd.calls.begin(), again.snd.calls.end(),
                        "loop " + std::to_string(again.game->oto.OTO_BGM)),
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

TEST_F(Settings, AShortFileKeepsWhatItSaidAndIsReplacedByTheDefaults) {
    writeAll(kFile, cp932("背景画=竹\r\n移動指導=ON\r\n"));
    Run r;
    EXPECT_EQ(readAll(kFile), cp932(kDefaults));
    // The recovery sets the menus to the defaults; guidance as read stays on in the state.
    EXPECT_EQ(r.options(), "MIDORI KEIKA BGM");
    EXPECT_EQ(r.game->g.opt.HAIKEI_CODE, HAIKEI_MIDORI);
    EXPECT_EQ(r.game->g.opt.SIDOU_ON, 1);
}

TEST_F(Settings, AnotherProgramsFileMatchesNothingAndIsLeftAlone) {
    // Four lines or more, none of them ours (one of them ours but in UTF-8).
    const std::string foreign = "[window]\r\nwidth=800\r\n経過時間=ON\r\nbgm=on\r\nmore=1\r\n";
    writeAll(kFile, foreign);
    Run r;
    EXPECT_EQ(readAll(kFile), foreign);
    EXPECT_EQ(r.options(), "TATAMI");  // only the window's own check mark
    EXPECT_EQ(r.game->g.opt.HAIKEI_CODE, 0);
    EXPECT_TRUE(r.win.boxes.empty());
}

TEST_F(Settings, LinesAreComparedWhole) {
    writeAll(kFile, cp932("背景画=竹 \r\n移動指導=on\r\n経過時間=ON\r\nBGM=ON"));
    Run r;
    EXPECT_EQ(r.options(), "TATAMI KEIKA BGM");  // a last line without CR LF still counts
    EXPECT_EQ(r.game->g.opt.SIDOU_ON, 0);
}

TEST_F(Settings, AHugeFileDoesNotHurt) {
    writeAll(kFile, std::string(8 * 1024 * 1024, 'x'));
    Run r;
    EXPECT_EQ(readAll(kFile), cp932(kDefaults));
    EXPECT_EQ(r.options(), "MIDORI KEIKA BGM");
}

TEST_F(Settings, AFolderOfThatNameKeepsTheDefaultsInMemoryWithOneMessage) {
    ASSERT_EQ(mkdir(kFile, 0755), 0);
    Run r;
    EXPECT_EQ(r.options(), "MIDORI KEIKA BGM");
    ASSERT_EQ(r.win.boxes.size(), 1u);
    EXPECT_NE(r.win.boxes[0].find("Ravarozazu.ini"), std::string::npos);
    r.game->onMenu("TAKE");
    r.game->onMenu("BGM");
    EXPECT_EQ(r.win.boxes.size(), 1u);  // said once, the game goes on
    struct stat st {};
    ASSERT_EQ(stat(kFile, &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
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
    const auto bgm = std::to_string(r.game->oto.OTO_BGM);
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
    EXPECT_EQ(r.snd.calls, (std::vector<std::string>{"play " + std::to_string(r.game->oto.OTO_SONOTA)}));
}

TEST(TextFiles, Cp932BothWays) {
    std::string bytes;
    ASSERT_TRUE(toCp932("背景画=緑ﾊﾝﾃﾞｨ", bytes));
    EXPECT_EQ(bytes.size(), 14u);  // four kanji of two bytes, "=", five half-width kana of one
    EXPECT_EQ(fromCp932(bytes), "背景画=緑ﾊﾝﾃﾞｨ");
    std::string untouched = "keep";
    EXPECT_FALSE(toCp932("emoji 😀", untouched));
    EXPECT_EQ(untouched, "keep");
    // Undecodable bytes become replacement characters, the rest survives.
    EXPECT_EQ(fromCp932(std::string("a\x80\xff" "b", 4)), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}
