// The one road of a move through the game, for the person and the computer alike: a drop's
// origin through every form the program writes it in, the two roads giving the same game, and
// the move list never showing an old log.
#include <dirent.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "opponent/engine_notation.h"
#include "records/kif.h"
#include "records/move_list.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "rules/logged_move.h"
#include "scratch_folder.h"

using namespace zazu;
using namespace zazu::testing;

namespace {

// A stand-in for the computer: plays the moves it is given, one a turn.
class StandIn : public Player {
public:
    explicit StandIn(std::deque<Move> moves) : moves_(std::move(moves)) {}
    PlayerKind kind() const override { return PlayerKind::BuiltIn; }
    PlayerAnswer play(Turn&) override {
        PlayerAnswer a;
        if (moves_.empty()) return a;
        a.status = PlayerAnswer::Moved;
        a.move = moves_.front();
        moves_.pop_front();
        return a;
    }

private:
    std::deque<Move> moves_;
};

// Kings on their squares and one piece of every kind in each hand.
Position kingsAndFullHands() {
    Position p;
    p.BAN.set(5, 8, -OU);
    p.BAN.set(5, 1, OU);
    for (int k = 1; k <= 5; ++k) p.SITA_MOCHI.set(k, 1), p.UE_MOCHI.set(k, 1);
    p.SITA_MOCHI_SU = p.UE_MOCHI_SU = 5;
    return p;
}

// The contents of the one file kept in `folder`.
std::string keptFile(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    EXPECT_EQ(names.size(), 1u) << folder;
    if (names.size() != 1) return "";
    std::ifstream in(folder + "/" + names[0], std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void expectSameHands(const Position& a, const Position& b) {
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(a.SITA_MOCHI(k), b.SITA_MOCHI(k)) << k;
        EXPECT_EQ(a.UE_MOCHI(k), b.UE_MOCHI(k)) << k;
    }
    EXPECT_EQ(a.SITA_MOCHI_SU, b.SITA_MOCHI_SU);
    EXPECT_EQ(a.UE_MOCHI_SU, b.UE_MOCHI_SU);
}

}  // namespace

// Both sides' drops of each kind, picked on the stand and set down on 5五: the log entry keeps
// the stand row clicked, the record line and the KIF file write it and read it back, and the
// engine's text names the same move. The computer's drop (of the top side) keeps the hand kind
// instead, and needs no note in the KIF file.
TEST(DropForms, StandClickLogEntryRecordLineKifLineEngineTextAndBack) {
    struct Case {
        bool top;
        int kind;
        const char* line;    // the record line of the person's drop
        const char* kif;     // its KIF move
        const char* engine;  // its engine text
    };
    const Case cases[] = {
        {false, 1, "11455 -10 -10   0    0    0    0    0", "５五歩打", "P@e4"},
        {false, 2, "11555 -20 -20   0    0    0    0    0", "５五香打", "L@e4"},
        {false, 3, "11655 -30 -30   0    0    0    0    0", "５五桂打", "N@e4"},
        {false, 4, "11755-100-100   0    0    0    0    0", "５五銀打", "S@e4"},
        {false, 5, "11855-110-110   0    0    0    0    0", "５五金打", "G@e4"},
        {true, 1, "-1555  10  10   0    0    0    0    0", "５五歩打", "P@e4"},
        {true, 2, "-1455  20  20   0    0    0    0    0", "５五香打", "L@e4"},
        {true, 3, "-1355  30  30   0    0    0    0    0", "５五桂打", "N@e4"},
        {true, 4, "-1255 100 100   0    0    0    0    0", "５五銀打", "S@e4"},
        {true, 5, "-1155 110 110   0    0    0    0    0", "５五金打", "G@e4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top ? "top " : "bottom ") + c.kif);
        GameFixture f;
        f.game->model().load(startingFrom(kingsAndFullHands()));
        f.game->onMenu("START");
        if (c.top) f.click(5, 8), f.click(4, 8);  // the bottom king steps aside: the top side moves
        const int n = c.top ? 2 : 1;
        const int row = standRow(c.kind, c.top, StandRows::Clicked);
        f.click(standColumn(c.top), row);
        f.click(5, 5);
        const MoveLog& log = f.model().log();
        ASSERT_EQ(log.TEJUN_NO, n) << f.lastBox();
        const MoveEntry e = log.entry(std::size_t(n));
        const int code = c.top ? kHandKindCode[c.kind] : -kHandKindCode[c.kind];
        EXPECT_EQ(e.TEJUN_MOTO_X, standColumn(c.top));
        EXPECT_EQ(e.TEJUN_MOTO_Y, row);
        EXPECT_EQ(e.move(), Move::drop(c.kind, c.top, 5, 5));
        EXPECT_EQ(e.TEJUN_MAE_KOMA, code);

        EXPECT_EQ(formatMoveLine(e), c.line);
        EXPECT_EQ(parseMoveLine(c.line), e);

        std::string text, why;
        const GameRecord game = f.model().record(n);
        ASSERT_TRUE(kifText(game, text, why)) << why;
        EXPECT_NE(text.find(std::to_string(n) + " " + c.kif), std::string::npos) << text;
        // The KIF notation has no stand row: a row other than the hand kind form's is noted.
        const bool noted = row != standRow(c.kind, c.top, StandRows::Kinds);
        EXPECT_EQ(text.find("#zazu:打 " + std::to_string(n) + " -1 " + std::to_string(row)) != std::string::npos, noted);
        const KifReading back = readKif(text, KifEncoding::Utf8);
        ASSERT_EQ(back.badLine, 0) << back.why << "\n" << text;
        EXPECT_EQ(back.game.moves, game.moves);

        EXPECT_EQ(engineMoveText(e.move()), c.engine);
        Position before = f.model().position();
        takeBackLoggedMove(before, e.move(), e.TEJUN_TORI_KOMA);
        EXPECT_EQ(parseEngineMove(c.engine, before, c.top), e.move());

        if (!c.top) continue;
        // The computer's drop of the same kind, as its first move.
        GameFixture com;
        StandIn standIn({Move::drop(c.kind, true, 5, 5)});
        com.game->useComputer(&standIn);
        com.game->model().load(startingFrom(kingsAndFullHands()));
        com.game->onMenu("GOTE");
        const MoveEntry ce = com.model().log().entry(1);
        ASSERT_EQ(com.model().log().TEJUN_NO, 1) << com.lastBox();
        EXPECT_EQ(ce.TEJUN_MOTO_X, UE_STAND_X);
        EXPECT_EQ(ce.TEJUN_MOTO_Y, c.kind);
        EXPECT_EQ(ce.move(), e.move());
        EXPECT_EQ(parseMoveLine(formatMoveLine(ce)), ce);
        const GameRecord comGame = com.model().record(1);
        ASSERT_TRUE(kifText(comGame, text, why)) << why;
        EXPECT_EQ(text.find("#zazu:打"), std::string::npos) << text;
        EXPECT_EQ(readKif(text, KifEncoding::Utf8).game.moves, comGame.moves);
        EXPECT_EQ(engineMoveText(ce.move()), c.engine);
    }
}

// The same move made by a click and by the computer (a stand-in) gives the same game: log
// entry, hands, move number, kept file and move list row. A drop differs only in the stand row
// the log keeps: the one clicked, or the hand kind.
TEST(TwoRoads, AClickAndTheComputerGiveTheSameGame) {
    struct Played {
        MoveEntry entry;
        Position pos;
        int moveNumber;
        std::string kept, row;
    };
    // The bottom side plays 7六→7五, then the top side `second`, by a click or by the computer.
    auto play = [](const Position* start, const Move& second, bool byComputer) {
        ScratchFolder folder{"two-roads"};
        GameFixture f;
        f.win.keptFolder = folder.path() + "/対局記録";
        f.restart();
        StandIn standIn({second});
        if (start) f.game->model().load(startingFrom(*start));
        if (byComputer) {
            f.game->useComputer(&standIn);
            f.game->onMenu("SENTE");
        } else {
            f.game->onMenu("START");
        }
        f.click(7, 6), f.click(7, 5);
        if (!byComputer) {
            f.click(originColumn(second), originRow(second, StandRows::Clicked));
            f.click(second.toX, second.toY, second.promotes() ? 2 : 1);
        }
        EXPECT_EQ(f.model().log().TEJUN_NO, 2) << f.lastBox();
        EXPECT_EQ(f.win.moveList.size(), 2u);
        Played p{f.model().log().entry(2), f.model().position(), f.model().moveNumber(), keptFile(f.win.keptFolder),
                 f.win.moveList.size() == 2 ? f.win.moveList[1] : ""};
        return p;
    };

    const Move step = Move::onBoard(3, 3, 3, 4, HU, HU);
    const Played clicked = play(nullptr, step, false), computer = play(nullptr, step, true);
    EXPECT_EQ(clicked.entry, computer.entry);
    expectSameHands(clicked.pos, computer.pos);
    EXPECT_TRUE(clicked.pos.BAN == computer.pos.BAN);
    EXPECT_EQ(clicked.moveNumber, computer.moveNumber);
    EXPECT_EQ(clicked.kept, computer.kept);
    EXPECT_FALSE(clicked.kept.empty());
    EXPECT_EQ(clicked.row, computer.row);
    EXPECT_EQ(clicked.row, "2 ７四歩(73) 0:00");

    // A pawn in the top side's hand and its file free for a drop.
    Position start = initialStart();
    start.BAN.set(5, 3, KARA);
    start.UE_MOCHI.set(1, 1);
    start.UE_MOCHI_SU = 1;
    const Move drop = Move::drop(1, true, 5, 4);
    const Played clickedDrop = play(&start, drop, false), computerDrop = play(&start, drop, true);
    EXPECT_EQ(clickedDrop.entry.TEJUN_MOTO_Y, 5);
    EXPECT_EQ(computerDrop.entry.TEJUN_MOTO_Y, 1);
    MoveEntry same = clickedDrop.entry;
    same.TEJUN_MOTO_Y = computerDrop.entry.TEJUN_MOTO_Y;
    EXPECT_EQ(same, computerDrop.entry);
    EXPECT_EQ(clickedDrop.entry.move(), computerDrop.entry.move());
    expectSameHands(clickedDrop.pos, computerDrop.pos);
    EXPECT_TRUE(clickedDrop.pos.BAN == computerDrop.pos.BAN);
    EXPECT_EQ(clickedDrop.moveNumber, computerDrop.moveNumber);
    EXPECT_EQ(clickedDrop.row, computerDrop.row);
    EXPECT_EQ(clickedDrop.row, "2 ５四歩打 0:00");
}

// After every way the log changes, the move list's rows are the rows made afresh from the log,
// and the move on the board is the one highlighted.
TEST(MoveList, NeverShowsAnOldLog) {
    ScratchFolder folder{"move-list"};
    GameFixture f;
    f.win.folder = folder.path();
    StandIn standIn({Move::onBoard(1, 3, 1, 4, HU, HU), Move::onBoard(9, 3, 9, 4, HU, HU)});
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        const MoveLog& log = f.model().log();
        // The game on the board: none once the board is cleared, whatever the log keeps.
        const bool onBoard = f.model().sides().TEBAN != NASHI;
        std::vector<std::string> rows;
        if (onBoard)
            for (const MoveRow& r : moveListRows(f.model().record(log.TEJUN_SU))) rows.push_back(r.text);
        EXPECT_EQ(f.win.moveList, rows);
        EXPECT_EQ(f.win.moveListCurrent, onBoard ? log.TEJUN_NO : 0);
    };
    f.game->onMenu("START");
    f.click(7, 6), f.click(7, 5);
    f.click(3, 3), f.click(3, 4);
    f.click(7, 5), f.click(7, 4);
    f.click(7, 3), f.click(7, 4);
    expectFresh("four moves");
    ASSERT_EQ(f.model().log().TEJUN_SU, 4);
    f.game->onMenu("REPLAY"), f.game->onMenu("REPLAY");
    expectFresh("two steps back");
    f.click(5, 6), f.click(5, 5);
    expectFresh("another move after stepping back");
    f.game->onMoveListClick(1);
    expectFresh("a click on the list");
    f.game->onMenu("AFTER");
    expectFresh("a step forward");
    f.win.text[1] = "対局";
    f.game->onReturnClick();
    expectFresh("the record written");
    // Files read over a log of other moves.
    f.win.kifFile = folder.path() + "/対局.kif";
    f.game->onMenu("KIF_WRITE");
    f.game->onMenu("REPLAY"), f.game->onMenu("REPLAY");
    f.click(2, 6), f.click(2, 5);
    expectFresh("another first move");
    f.game->onFileClick("対局.棋譜");
    expectFresh("the record read");
    f.game->onMenu("START");
    f.game->onMenu("AFTER");
    expectFresh("the record's first move made again");
    f.click(1, 3), f.click(1, 4);
    f.game->onMenu("KIF_READ");
    expectFresh("a KIF file read");
    f.game->onMenu("CANCEL");
    expectFresh("back at the start");
    f.game->useComputer(&standIn);
    f.game->onMenu("START");
    f.game->onMenu("AFTER");
    f.game->onMenu("SENTE");
    expectFresh("a game against the computer after the first move");
    f.click(2, 6), f.click(2, 5);
    expectFresh("the person's move and the computer's");
    f.game->onMenu("REVERSE");
    expectFresh("the board turned round");
    f.game->onMenu("CANCEL");
    f.game->onMenu("LBEL_UP");
    expectFresh("a handicap");
}
