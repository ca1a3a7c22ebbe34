// Games kept as the game plays them, through the game: the file 書込 writes, the file following the
// log on the board, the computer's move kept before its box or once it is on the screen, a kept
// file cut off read back, and the quit waiting for the disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "folder_contents.h"
#include "game_fixture.h"
#include "records/kept_games.h"
#include "records/move_list.h"
#include "records/record_format.h"
#include "scratch_folder.h"
#include "sync_spy.h"

using namespace zazu;
using zazu::testing::contents;
using zazu::testing::namesIn;

namespace {

class GameKeeping : public ::testing::Test {
protected:
    KeptGames store() {
        return KeptGames(folder_, [this](const std::string& m) { reports_.push_back(m); });
    }
    zazu::testing::ScratchFolder scratch_{"kept"};
    const std::string dir_ = scratch_.path();
    const std::string folder_ = dir_ + "/対局記録";
    std::vector<std::string> reports_;
};

const DateTime kBegan{2024, 6, 1, 10, 20, 30};

}  // namespace

namespace {

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

}  // namespace

// The kept file is the file 書込 writes of the same game, byte for byte, after moves added at its
// end, after 戻 and another move (the file cut back, in place), and after the names typed with
// 書込 (the file written whole again, once it is on the disk).
TEST_F(GameKeeping, AddedCutBackOrWrittenAgainTheFileIsWhat書込Writes) {
    zazu::testing::FakePlatform win;
    zazu::testing::RecordingSound snd;
    win.folder = dir_;
    win.keptFolder = folder_;
    auto game = std::make_unique<Zazu>(win, snd);
    game->startWithoutSettings();
    game->onMenu("START");
    auto click = [&](int x, int y) { zazu::testing::clickCell(*game, x, y); };
    const std::string kept = folder_ + "/20240601-100000.棋譜";
    auto written = [&](const std::string& name, const std::string& title, const std::string& sente,
                       const std::string& gote) {
        win.text[1] = name, win.text[2] = title, win.text[3] = sente, win.text[4] = gote;
        game->onReturnClick();
        EXPECT_EQ(win.boxes.back(), "  |棋譜を書き込みました");
        return contents(dir_ + "/" + name + ".棋譜");
    };
    click(7, 6), click(7, 5);
    const ino_t first = inodeOf(kept);
    click(3, 3), click(3, 4);
    click(7, 5), click(7, 4);
    click(7, 3), click(7, 4);
    ASSERT_EQ(game->model().log().TEJUN_NO, 4);
    EXPECT_EQ(contents(kept), written("four", "", "", ""));
    EXPECT_EQ(inodeOf(kept), first) << "moves are added to the file, not written whole";

    game->onMenu("REPLAY"), game->onMenu("REPLAY");
    click(5, 6), click(5, 5);
    ASSERT_EQ(game->model().log().TEJUN_NO, 3);
    EXPECT_EQ(contents(kept), written("again", "", "", ""));
    EXPECT_EQ(inodeOf(kept), first);

    const std::string named = written("named", "練習対局", "先手の人", "後手の人");
    click(5, 3), click(5, 4);
    const std::string withNames = written("named4", "練習対局", "先手の人", "後手の人");
    ASSERT_NE(named, withNames);
    game.reset();  // the program ends: every kept file is in place
    EXPECT_EQ(contents(kept), withNames);
    EXPECT_NE(inodeOf(kept), first);
    for (const std::string& box : win.boxes) EXPECT_EQ(box.find("対局記録|"), std::string::npos) << box;
}

// 読込 and KIF読込 of a file cut off in its last line (as a crash leaves a kept file) say where it
// was cut, and load the moves before it.
TEST_F(GameKeeping, ReadingACutFileSaysWhereItWasCut) {
    zazu::testing::GameFixture f;
    f.win.folder = dir_;
    f.game->onMenu("START");
    f.click(7, 6), f.click(7, 5);
    f.click(3, 3), f.click(3, 4);
    f.click(7, 5), f.click(7, 4);
    ASSERT_EQ(f.model().log().TEJUN_NO, 3);
    f.win.text[1] = "cut";
    f.game->onReturnClick();
    f.win.kifFile = dir_ + "/cut.kif";
    f.game->onMenu("KIF_WRITE");
    ASSERT_EQ(f.lastBox(), "KIF書出|KIFﾌｧｲﾙを書き込みました");
    for (const char* name : {"cut.棋譜", "cut.kif"}) {
        const std::string path = dir_ + "/" + name;
        const std::string bytes = contents(path);
        ASSERT_EQ(truncate(path.c_str(), off_t(bytes.size() - 9)), 0);
    }
    const std::string cutKif = contents(dir_ + "/cut.kif");
    const int kifLines = int(std::count(cutKif.begin(), cutKif.end(), '\n')) + 1;  // the line cut
    f.game->onFileClick("cut.棋譜");
    EXPECT_EQ(f.model().log().TEJUN_SU, 2);
    ASSERT_GE(f.win.boxes.size(), 3u);
    EXPECT_EQ(f.win.boxes[f.win.boxes.size() - 3], "棋譜|棋譜ﾌｧｲﾙの 6 行目は途中で切れていました。その前の行までを読み込みます");
    EXPECT_EQ(f.win.boxes[f.win.boxes.size() - 2], "棋譜| 読み込みました");
    f.game->onMenu("KIF_READ");
    EXPECT_EQ(f.model().log().TEJUN_SU, 2);
    EXPECT_NE(std::find(f.win.boxes.begin(), f.win.boxes.end(),
                        "棋譜|KIFﾌｧｲﾙの " + std::to_string(kifLines) +
                            " 行目は途中で切れていました。その前の行までを読み込みます"),
              f.win.boxes.end());
}

// The game's quit: the move just made is on the disk before the program ends, however slow the
// disk.
TEST_F(GameKeeping, TheQuitWaitsForTheDisk) {
    zazu::testing::FakePlatform win;
    zazu::testing::RecordingSound snd;
    win.keptFolder = folder_;
    win.quitThrows = true;
    Zazu game(win, snd);
    game.startWithoutSettings();
    game.onMenu("START");
    zazu::testing::clickCell(game, 7, 6), zazu::testing::clickCell(game, 7, 5);
    ASSERT_EQ(game.model().log().TEJUN_NO, 1);
    zazu::testing::gSyncMilliseconds = 100;
    zazu::testing::forgetSyncs();
    zazu::testing::clickCell(game, 3, 3), zazu::testing::clickCell(game, 3, 4);
    ASSERT_EQ(game.model().log().TEJUN_NO, 2);
    EXPECT_THROW(game.onMenu("OWARI"), zazu::testing::FakePlatform::Quitted);
    EXPECT_TRUE(zazu::testing::synced(folder_ + "/20240601-100000.棋譜"))
        << "the quit did not wait for the last move's sync";
    zazu::testing::gSyncMilliseconds = 0;
}

// Through the game: the kept file follows the log on the board (a move made again after 戻 replaces
// the later ones in the same file), a new first move after 戻 to the start begins a file of its
// own, and the move list, made again only from the first entry written, always reads as the
// whole log's rows would.
TEST_F(GameKeeping, TheGameKeepsItsFileAndTheMoveListFollowsTheLog) {
    zazu::testing::FakePlatform win;
    zazu::testing::RecordingSound snd;
    win.folder = dir_;
    win.keptFolder = folder_;
    Zazu game(win, snd);
    game.startWithoutSettings();
    auto click = [&](int x, int y) { game.onMouseDown(1, BAN_X0 + (x + 0.5) * MASU_W, BAN_Y0 + (y + 0.5) * MASU_H); };
    auto rowsOfLog = [&] {
        std::vector<std::string> rows;
        for (const MoveRow& r : moveListRows(game.model().record(game.model().log().TEJUN_SU))) rows.push_back(r.text);
        return rows;
    };
    auto keptMoves = [&](const std::string& name) {
        const ParsedRecord r = parseRecord(contents(folder_ + "/" + name));
        EXPECT_EQ(r.badLine, 0) << r.why;
        return r.moves.size();
    };
    game.onMenu("START");
    click(7, 6), click(7, 5);
    click(3, 3), click(3, 4);
    click(7, 5), click(7, 4);
    click(7, 3), click(7, 4);
    EXPECT_EQ(win.moveList, rowsOfLog());
    EXPECT_EQ(win.moveListCurrent, 4);
    EXPECT_EQ(keptMoves("20240601-100000.棋譜"), 4u);

    game.onMenu("REPLAY"), game.onMenu("REPLAY");
    EXPECT_EQ(win.moveListCurrent, 2);
    EXPECT_EQ(win.moveList.size(), 4u);
    click(5, 6), click(5, 5);
    EXPECT_EQ(win.moveList, rowsOfLog());
    EXPECT_EQ(win.moveList.size(), 3u);
    EXPECT_EQ(keptMoves("20240601-100000.棋譜"), 3u);

    game.onMenu("REPLAY"), game.onMenu("REPLAY"), game.onMenu("REPLAY");
    win.now.second = 9;
    click(1, 6), click(1, 5);
    EXPECT_EQ(win.moveList, rowsOfLog());
    EXPECT_EQ(keptMoves("20240601-100000.棋譜"), 3u);
    EXPECT_EQ(keptMoves("20240601-100009.棋譜"), 1u);
    for (const std::string& box : win.boxes) EXPECT_EQ(box.find("対局記録|"), std::string::npos) << box;
}

// The computer's move is on the screen before it is written to its kept file, unless a box is to
// say something about it: then it is kept before the box waits for the person.
TEST_F(GameKeeping, TheComputersMoveIsKeptBeforeItsBoxOrOnceItIsOnTheScreen) {
    struct Watched : zazu::testing::FakePlatform {
        std::function<void()> atRepaint, atBox;
        void repaintNow() override {
            if (atRepaint) atRepaint();
        }
        Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override {
            if (atBox) atBox();
            return FakePlatform::messageBox(text, title, kind);
        }
    };
    auto keptMoves = [&] {
        const std::vector<std::string> files = namesIn(folder_);
        if (files.size() != 1) return -1;
        const ParsedRecord r = parseRecord(contents(folder_ + "/" + files[0]));
        return r.badLine == 0 ? int(r.moves.size()) : -2;
    };
    {
        // A reply with nothing to say: kept after the last paint of the turn.
        Watched win;
        zazu::testing::RecordingSound snd;
        win.keptFolder = folder_;
        Zazu game(win, snd);
        game.startWithoutSettings();
        game.onMenu("SENTE");
        std::vector<int> atPaints;
        win.atRepaint = [&] { atPaints.push_back(keptMoves()); };
        game.onMouseDown(1, BAN_X0 + 7.5 * MASU_W, BAN_Y0 + 6.5 * MASU_H);
        game.onMouseDown(1, BAN_X0 + 7.5 * MASU_W, BAN_Y0 + 5.5 * MASU_H);
        ASSERT_EQ(game.model().log().TEJUN_NO, 2);
        ASSERT_FALSE(atPaints.empty());
        EXPECT_EQ(atPaints.back(), 1);
        EXPECT_EQ(keptMoves(), 2);
    }
    {
        // The computer checks with a drop, its pieces on the board unable to move: kept before
        // the box.
        zazu::testing::ScratchFolder other{"kept-check"};
        Watched win;
        zazu::testing::RecordingSound snd;
        win.keptFolder = other.path() + "/対局記録";
        Zazu game(win, snd);
        game.startWithoutSettings();
        game.onMenu("LEVEL3");
        const int rows[8][9] = {{0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {0, -100, 0, 0, 0, 0, 0, 0, 0},
                                {0, 0, -10, 0, 0, 0, 0, 0, -950},
                                {0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0, -10, 0, 0},
                                {0, 0, 0, 0, 0, 0, 0, -110, -10},
                                {10, 10, 10, 10, 10, 10, 10, 10, 10},
                                {110, 21, 101, 21, 101, 110, 31, 31, 950}};
        Position p;
        for (int y = 1; y <= 8; ++y)
            for (int x = 1; x <= 9; ++x) p.BAN.set(x, y, i16(rows[y - 1][x - 1]));
        const int hand[5] = {6, 2, 2, 1, 1};
        for (int k = 1; k <= 5; ++k) p.UE_MOCHI.set(k, hand[k - 1]);
        p.UE_MOCHI_SU = 12;
        // The computer opens the game from this position.
        game.model().load(zazu::testing::startingFrom(p));
        std::vector<std::size_t> filesAtBox;
        win.atBox = [&] { filesAtBox.push_back(namesIn(win.keptFolder).size()); };
        ASSERT_TRUE(namesIn(win.keptFolder).empty());
        game.onMenu("GOTE");
        ASSERT_EQ(win.boxes, std::vector<std::string>{"|   ** 王手 **"});
        EXPECT_EQ(filesAtBox, std::vector<std::size_t>{1});
    }
}
