// Games kept as the game plays them, through the game: the file 書込 writes, the file following the
// log on the board, and the computer's move kept before its box or once it is on the screen.
#include <gtest/gtest.h>

#include <functional>

#include "folder_contents.h"
#include "game_fixture.h"
#include "records/kept_games.h"
#include "records/move_list.h"
#include "records/record_format.h"
#include "scratch_folder.h"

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

// A record file kept is the file 書込 writes of the same game, byte for byte.
TEST_F(GameKeeping, TheSameBytesAsWritingTheRecord) {
    zazu::testing::FakePlatform win;
    zazu::testing::RecordingSound snd;
    win.folder = dir_;
    Zazu game(win, snd);
    game.startWithoutSettings();
    game.onMenu("START");
    auto click = [&](int x, int y) { game.onMouseDown(1, BAN_X0 + (x + 0.5) * MASU_W, BAN_Y0 + (y + 0.5) * MASU_H); };
    click(7, 6), click(7, 5);
    click(3, 3), click(3, 4);
    click(7, 5), click(7, 4);
    click(7, 3), click(7, 4);
    ASSERT_EQ(game.model().log().TEJUN_NO, 4);
    win.text[1] = "書込";
    win.text[2] = "練習対局";
    win.text[3] = "先手の人";
    win.text[4] = "後手の人";
    game.onReturnClick();
    ASSERT_EQ(win.boxes.back(), "  |棋譜を書き込みました");

    GameRecord kept;
    kept.title = "練習対局", kept.sente = "先手の人", kept.gote = "後手の人";
    kept.topFirst = game.model().sides().TEBAN_SENTE == game.model().sides().UE_TEBAN;
    kept.moves = movesOfLog(game.model().log(), game.model().log().TEJUN_NO);
    KeptGames s = store();
    s.beginGame(kBegan);
    ASSERT_TRUE(s.keep(kept));
    EXPECT_EQ(contents(s.path()), contents(dir_ + "/書込.棋譜"));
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
