// The computer opponent: the probes, the danger sum, the evaluation and the one-move search.
//
// Expected scores are worked out by hand from the positions, square by square; positions are
// kept small so that only the terms under test fire.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "core_fixtures.h"
#include "influence/survey.h"
#include "opponent/danger.h"
#include "opponent/evaluation.h"
#include "opponent/probes.h"
#include "opponent/search.h"
#include "influence/mate.h"
#include "rules/rules.h"

using namespace zazu;
using namespace zazu::fixtures;

namespace {

// The records the search works on, with the trial steps it takes.
struct Table {
    Position pos;
    InfluenceMaps maps;
    KingSquares kings;
    SearchContext ctx;

    explicit Table(const Position& p) : pos(p) { 勢力調査(pos.BAN, maps, kings); }

    // The context, as the search takes it before its first trial.
    Table& begin() {
        fillSearchContext(pos, maps, kings, ctx);
        return *this;
    }
    // A board move put on BAN as the search tries it; returns the captured code.
    int move(int fx, int fy, int tx, int ty, int after) {
        ctx.KOHO_KOMA = pos.BAN(fx, fy);
        const int dx = std::abs(fx - kings.SITA_OU_X), dy = std::abs(fy - kings.SITA_OU_Y);
        ctx.MOTO_KYORI = i16(dx > dy ? dx : dy);
        const int t = pos.BAN(tx, ty);
        pos.BAN.set(fx, fy, KARA);
        pos.BAN.set(tx, ty, after);
        勢力調査(pos.BAN, maps, kings);
        return t;
    }
    void drop(int kind, int tx, int ty) {
        ctx.KOHO_KOMA = kHandKindCode[kind];
        pos.BAN.set(tx, ty, kHandKindCode[kind]);
        勢力調査(pos.BAN, maps, kings);
    }
    double danger(int a, int b) { return 盤評価_COM危険座標(pos, maps, kings, ctx, pos.BAN(a, b), a, b); }
    double eval(int level, int t, int x, int y, int a, int b) {
        const Move m = moveOfColumns(x, y, a, b, ctx.KOHO_KOMA, pos.BAN(a, b), StandRows::Kinds);
        return 盤評価(pos, maps, kings, ctx, level, m, t);
    }
};

int ticks = 0;
SearchResult search(Table& tb, int level) {
    ticks = 0;
    i16 nari = 0;
    return com_search(tb.pos, tb.maps, tb.kings, tb.ctx, level, nari, [] { ++ticks; });
}

constexpr double kEps = 1e-9;

}  // namespace

// --- probes ---------------------------------------------------------------------------------

TEST(PinSurvey, MarksOnlyTheSingleShieldOfTheKing) {
    struct Case {
        const char* name;
        std::vector<Placed> pieces;
        std::vector<Placed> marked;  // squares expected at 1 in SITA_IDOU_FUKA
        int topPinned;
    };
    const std::vector<Case> cases = {
        {"one bottom piece between a top lance and the king",
         {{1, 1, OU}, {5, 1, KYOU}, {5, 4, -HU}, {5, 8, -OU}},
         {{5, 4, 1}},
         0},
        {"two bottom pieces on the stretch: neither",
         {{1, 1, OU}, {5, 1, KYOU}, {5, 4, -HU}, {5, 6, -GIN}, {5, 8, -OU}},
         {},
         0},
        {"king already attacked by the lance: every bottom piece, the king too",
         {{1, 1, OU}, {5, 1, KYOU}, {2, 7, -KIN}, {7, 6, -HU}, {5, 8, -OU}},
         {{2, 7, 1}, {7, 6, 1}, {5, 8, 1}},
         0},
        {"no top lance: nothing", {{1, 1, OU}, {5, 1, KIN}, {5, 4, -HU}, {5, 8, -OU}}, {}, 0},
        {"a top piece shields the top king from a bottom lance",
         {{5, 1, OU}, {5, 3, KIN}, {5, 7, -KYOU}, {9, 8, -OU}},
         {},
         1},
        {"two top pieces on the stretch", {{5, 1, OU}, {5, 3, KIN}, {5, 4, HU}, {5, 7, -KYOU}, {9, 8, -OU}}, {}, 0},
        {"no bottom lance", {{5, 1, OU}, {5, 3, KIN}, {5, 7, -KIN}, {9, 8, -OU}}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table tb(makePosition(c.pieces));
        const BoardArray before = tb.pos.BAN;
        tb.ctx.SITA_IDOU_FUKA.fill(1);  // stale marks from an earlier move must all be rewritten
        tb.ctx.UE_IDOU_FUKA_ARI = 1;
        調査_移動不可駒(tb.pos, tb.kings, tb.ctx);
        BoardArray expected;
        for (const auto& m : c.marked) expected.set(m.x, m.y, 1);
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) EXPECT_EQ(tb.ctx.SITA_IDOU_FUKA(x, y), expected(x, y)) << x << "," << y;
        EXPECT_EQ(tb.ctx.UE_IDOU_FUKA_ARI, c.topPinned);
        EXPECT_TRUE(tb.pos.BAN == before);
    }
}

TEST(SafeMobility, CountsLegalSquaresTheOpponentDoesNotCover) {
    struct Case {
        const char* name;
        std::vector<Placed> pieces;
        int x, y;
        int expected;
    };
    const std::vector<Case> cases = {
        {"blocked by an own piece", {{5, 3, HU}, {5, 4, GIN}}, 5, 3, 0},
        {"its one square covered", {{5, 3, HU}, {5, 5, -HU}}, 5, 3, 0},
        {"its one square free", {{5, 3, HU}}, 5, 3, 1},
        {"bottom gold: the top pawn covers one of six", {{5, 5, -KIN}, {5, 3, HU}}, 5, 5, 5},
        {"top lance: ray up to the capture, one square covered", {{1, 1, KYOU}, {1, 6, -HU}}, 1, 1, 4},
        {"top lance on an open column", {{1, 1, KYOU}}, 1, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table tb(makePosition(c.pieces));
        EXPECT_EQ(調査_移動可場所数(tb.pos, tb.maps, c.x, c.y, tb.pos.BAN(c.x, c.y)), c.expected);
    }
}

TEST(LanceLine, FindsABottomLanceWithAClearLine) {
    struct Case {
        const char* name;
        std::vector<Placed> pieces;
        int x, y;
        int expected;
    };
    const std::vector<Case> cases = {
        {"clear line", {{3, 8, -KYOU}}, 3, 4, 1},
        {"the square itself is lifted", {{3, 4, -HU}, {3, 8, -KYOU}}, 3, 4, 1},
        {"bottom piece between", {{3, 6, -HU}, {3, 8, -KYOU}}, 3, 4, 0},
        {"top piece between ends the look", {{3, 6, HU}, {3, 8, -KYOU}}, 3, 4, 0},
        {"only the first lance counts", {{3, 5, -HU}, {3, 6, -KYOU}, {3, 7, -KYOU}}, 3, 4, 0},
        {"no lance", {{3, 8, -KIN}}, 3, 4, 0},
        {"row 8 has nothing below", {{3, 8, -KYOU}}, 3, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Position p = makePosition(c.pieces);
        EXPECT_EQ(調査_自守駒MAN_直進駒(p.BAN, c.x, c.y), c.expected);
    }
}

// The lance line test answers without touching the board; it must agree with lifting the
// square and asking the legality test, on any board.
TEST(LanceLine, AgreesWithLiftingTheSquareOnRandomBoards) {
    std::mt19937 rng(20240611);
    const int codes[] = {0, 0, 0, 0, -KYOU, -KYOU, -HU, -KIN, HU, KIN, KYOU};
    for (int round = 0; round < 300; ++round) {
        Position p;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) p.BAN.set(x, y, codes[rng() % std::size(codes)]);
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) {
                Position lifted = p;
                lifted.BAN.set(x, y, KARA);
                int reference = 0;
                for (int r = y + 1; r <= 8; ++r) {
                    const int c = lifted.BAN(x, r);
                    if (c >= 10) break;
                    if (c == -KYOU) {
                        reference = 移動チェック(lifted, x, r, x, y, -KYOU);
                        break;
                    }
                }
                ASSERT_EQ(調査_自守駒MAN_直進駒(p.BAN, x, y), reference) << round << ": " << x << "," << y;
            }
    }
}

// --- danger sum ------------------------------------------------------------------------------

TEST(Mate, EscapeSquareCount) {
    struct C {
        const char* what;
        std::vector<Placed> pieces;
        int expected;
    };
    const C cases[] = {
        {"lone king in the middle", {{5, 5, -OU}}, 8},
        {"bottom-left corner", {{1, 8, -OU}}, 3},
        {"top-right corner", {{9, 1, -OU}}, 3},
        {"edge", {{9, 4, -OU}}, 5},
        {"start position", {{5, 8, -OU}, {4, 8, -KIN}, {6, 8, -KIN}, {5, 1, OU}}, 3},
        {"a top gold covers the three", {{5, 8, -OU}, {4, 8, -KIN}, {6, 8, -KIN}, {5, 6, KIN}}, 0},
        {"pieces of either side take squares", {{5, 5, -OU}, {4, 4, KIN}, {6, 6, -HU}}, 4},
    };
    for (const auto& c : cases) {
        const Table g(withPieces(c.pieces));
        EXPECT_EQ(調査_自王逃道(g.pos.BAN, g.maps, g.kings), c.expected) << c.what;
    }
}

// Before any survey the bottom king's square is (0, 0), off the board: only real squares next
// to it are counted.
TEST(Mate, EscapeSquaresOffTheBoardNeverCount) {
    const Position p;
    const InfluenceMaps maps;
    EXPECT_EQ(調査_自王逃道(p.BAN, maps, KingSquares{}), 1);
    EXPECT_EQ(調査_自王逃道(p.BAN, maps, KingSquares{9, 9, 0, 0}), 2);
}

namespace {

struct DangerCase {
    const char* name;
    std::vector<Placed> pieces;  // the position the search starts from
    Hand sita;
    std::array<int, 4> trial;  // a board move tried on it (all 0: none, the position is the trial)
    int a, b;                  // the trial piece's square
    double expected;
};

}  // namespace

TEST(DangerSum, HandWorkedPositions) {
    const int TK = OU, BK = -OU;
    const std::vector<DangerCase> cases = {
        {"kings only", {{5, 1, TK}, {5, 8, BK}}, {}, {}, 5, 1, 0},
        // (5,2): -0.5 near the king, -30 pawn below; king on row 1: -50 - 250.
        {"king on row 1, square in front covered", {{5, 1, TK}, {5, 8, BK}, {5, 3, -HU}}, {}, {}, 5, 1, -330.5},
        // As above with a silver in hand: -10 more near the king, -700 for the king, and -0.1 on each
        // of the twenty uncovered empty squares of rows 1 to 3.
        {"the same with a silver in hand",
         {{5, 1, TK}, {5, 8, BK}, {5, 3, -HU}},
         {0, 0, 0, 1, 0},
         {},
         5,
         1,
         -1042.5},
        // The top side covers (5,2) twice: no -250, but the -700 for the silver in hand stays.
        {"king on row 1, front defended, silver in hand",
         {{5, 1, TK}, {6, 1, KIN}, {5, 8, BK}, {5, 3, -HU}},
         {0, 0, 0, 1, 0},
         {},
         5,
         1,
         -762.3},
        // The gold takes a knight and hangs to a pawn: -110 + 10, -110, +30 back for the knight.
        {"hanging piece that has just captured",
         {{1, 1, TK}, {9, 8, BK}, {5, 4, KIN}, {5, 5, -KEI}, {5, 6, -HU}},
         {},
         {5, 4, 5, 5},
         5,
         5,
         -180},
        // -100 + 10, -100, -10 on row 3, -20 attacked by a pawn.
        {"hanging piece in the camp", {{7, 1, TK}, {9, 8, BK}, {3, 3, GIN}, {3, 4, -HU}}, {}, {}, 3, 3, -220},
        // A lance dropped on (3,5) would hit the silver and through it the promoted knight:
        // -100 - 15.5; fourteen uncovered empty squares in rows 1 to 3.
        {"lance drop behind a valuable piece",
         {{7, 1, TK}, {9, 8, BK}, {3, 2, NARIKEI}, {3, 4, GIN}, {3, 6, -HU}},
         {0, 1, 0, 0, 0},
         {},
         3,
         4,
         -116.9},
        {"lance look stops at the first piece",
         {{7, 1, TK}, {9, 8, BK}, {3, 2, KIN}, {3, 3, HU}, {3, 4, GIN}, {3, 6, -HU}},
         {0, 1, 0, 0, 0},
         {},
         3,
         4,
         -1.4},
        // Knight fork drop on (7,5): -20; top knight on its start row above an uncovered square:
        // -5; twelve uncovered empty squares in rows 1 to 3.
        {"knight drop fork and knight on its start row",
         {{5, 1, TK}, {5, 8, BK}, {2, 1, KEI}, {6, 3, KIN}, {8, 3, KIN}},
         {0, 0, 1, 0, 0},
         {},
         6,
         3,
         -26.2},
        // Silver fork drop on (3,5) between two undefended pieces: -20; twenty-one squares.
        {"silver drop fork on a diagonal",
         {{5, 1, TK}, {5, 8, BK}, {2, 4, KEI}, {4, 6, HU}},
         {0, 0, 0, 1, 0},
         {},
         4,
         6,
         -22.1},
        // (5,2): -0.5; king on row 1: -50; the silver's first attack on the knight under it: +1;
        // the silver could take the knight: a single fork target, +0.1.
        {"new attack on a knight below a silver",
         {{5, 1, TK}, {9, 8, BK}, {3, 2, GIN}, {4, 4, -KEI}},
         {},
         {3, 2, 4, 3},
         4,
         3,
         -49.4},
        // Knight approach under a silver: -1 twice; bottom lance on the king's column: -1.
        {"knight approach and lance on the king's column",
         {{5, 1, TK}, {9, 8, BK}, {4, 2, GIN}, {4, 6, -KEI}, {5, 6, -HU}, {5, 7, -KYOU}},
         {},
         {},
         4,
         2,
         -3},
        // (6,2): -0.5; the gold's first attack on the pawn near the king: +15; single fork: +0.1.
        {"new attack near the top king",
         {{5, 1, TK}, {9, 8, BK}, {7, 1, KIN}, {6, 3, -HU}},
         {},
         {7, 1, 7, 2},
         7,
         2,
         14.6},
        // The gold is defended only by the king: -100; its cheaper attacker may take it: -110 + 10.
        {"piece defended only by the king", {{4, 1, TK}, {5, 8, BK}, {5, 2, KIN}, {5, 3, -HU}}, {}, {}, 5, 2, -200},
        // (4,2) near the king, covered twice by the bottom side and once by the king: -1, -10, and
        // -30 for the pawn below; (2,2) and (3,2) uncovered by the top side: -0.1 each.
        {"empty square near the king, outnumbered",
         {{5, 1, TK}, {5, 8, BK}, {4, 3, -HU}, {3, 3, -GIN}},
         {},
         {},
         5,
         1,
         -41.2},
        {"single fork target", {{5, 1, TK}, {4, 7, BK}, {5, 5, KEI}}, {}, {}, 5, 5, 0.1},
        // The defended king and the gold: 0.1 each plus the cheaper target, 110.
        {"double fork, the king defended",
         {{5, 1, TK}, {4, 7, BK}, {5, 5, KEI}, {6, 7, -KIN}, {4, 8, -KIN}},
         {},
         {},
         5,
         5,
         110.2},
        // The knight's square is covered: no fork terms; the knight hangs: -30 + 10, -30.
        {"fork skipped on a covered square",
         {{5, 1, TK}, {4, 7, BK}, {5, 5, KEI}, {6, 7, -KIN}, {5, 6, -HU}},
         {},
         {},
         5,
         5,
         -50},
        // The gold on (5,4) is attacked by a silver and a gold and covered once; its cheapest
        // attacker, the silver, shields its king from the lance on (6,1).
        {"attacked by a pinned piece and covered",
         {{1, 1, TK}, {6, 8, BK}, {6, 1, KYOU}, {5, 4, KIN}, {5, 3, KIN}, {6, 5, -GIN}, {4, 5, -KIN}},
         {},
         {},
         5,
         3,
         0},
        // Not pinned: -110 + 100 for the exchange, -110 for being outnumbered.
        {"the same attacker not pinned",
         {{1, 1, TK}, {6, 8, BK}, {7, 1, KYOU}, {5, 4, KIN}, {5, 3, KIN}, {6, 5, -GIN}, {4, 5, -KIN}},
         {},
         {},
         5,
         3,
         -120},
        // Rows 1 to 3 of column 3, uncovered by the top side, on the line of a bottom lance: -10.1 each.
        {"empty squares on a bottom lance's line", {{7, 1, TK}, {9, 8, BK}, {3, 8, -KYOU}}, {}, {}, 7, 1, -30.3},
        // (3,2): -0.1; pawn below: -30, with a lance behind it: -70.
        {"pawn below in the camp, lance behind",
         {{7, 1, TK}, {9, 8, BK}, {3, 3, -HU}, {3, 8, -KYOU}},
         {},
         {},
         7,
         1,
         -100.1},
        // The silver: -100 + 10; equal cover with a pawn on a lance's line under it: -100 - 999.
        {"covered piece over a pawn on a lance's line",
         {{7, 1, TK}, {9, 8, BK}, {4, 2, KIN}, {3, 3, GIN}, {3, 4, -HU}, {3, 8, -KYOU}},
         {},
         {},
         4,
         2,
         -1189},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table tb(makePosition(c.pieces, c.sita));
        tb.begin();
        if (c.trial[0] != 0) tb.move(c.trial[0], c.trial[1], c.trial[2], c.trial[3], tb.pos.BAN(c.trial[0], c.trial[1]));
        const BoardArray before = tb.pos.BAN;
        EXPECT_NEAR(tb.danger(c.a, c.b), c.expected, kEps);
        EXPECT_TRUE(tb.pos.BAN == before);
    }
}

// --- evaluation ------------------------------------------------------------------------------

TEST(Evaluation, FixedOutcomes) {
    const int TK = OU, BK = -OU;
    {
        SCOPED_TRACE("taking the king wins even with the own king attacked");
        Table tb(makePosition({{5, 1, TK}, {5, 2, -KIN}, {5, 8, BK}, {4, 7, KIN}}));
        tb.begin();
        const int t = tb.move(4, 7, 5, 8, KIN);
        EXPECT_EQ(tb.eval(3, t, 4, 7, 5, 8), 9999);
    }
    const std::vector<Placed> mateNet = {{5, 1, TK}, {1, 8, BK}, {3, 7, GIN}, {2, 6, KIN}};
    {
        SCOPED_TRACE("mate by a gold");
        auto pieces = mateNet;
        pieces.push_back({1, 6, HU});
        Table tb(makePosition(pieces));
        tb.begin();
        tb.move(2, 6, 1, 7, KIN);
        EXPECT_EQ(tb.eval(1, 0, 2, 6, 1, 7), 9998);
    }
    {
        SCOPED_TRACE("the same mate with the own king covered");
        auto pieces = mateNet;
        pieces.push_back({1, 6, HU});
        pieces.push_back({5, 2, -HU});
        Table tb(makePosition(pieces));
        tb.begin();
        tb.move(2, 6, 1, 7, KIN);
        EXPECT_EQ(tb.eval(3, 0, 2, 6, 1, 7), -9998);
    }
    {
        SCOPED_TRACE("mate by a dropped pawn");
        Table tb(makePosition(mateNet, {}, {1, 0, 0, 0, 0}));
        tb.begin();
        tb.drop(1, 1, 7);
        EXPECT_EQ(tb.eval(3, 0, -1, 1, 1, 7), -9998);
    }
    {
        SCOPED_TRACE("mate by a pawn moved on the board, unpromoted and promoted");
        auto pieces = mateNet;
        pieces.push_back({1, 6, HU});
        Table tb(makePosition(pieces));
        tb.begin();
        tb.move(1, 6, 1, 7, HU);
        EXPECT_EQ(tb.eval(2, 0, 1, 6, 1, 7), -9998);
        tb.pos.BAN.set(1, 7, TO);
        勢力調査(tb.pos.BAN, tb.maps, tb.kings);
        EXPECT_EQ(tb.eval(2, 0, 1, 6, 1, 7), 9998);
    }
}

TEST(Evaluation, TermsByLevel) {
    const int TK = OU, BK = -OU;
    struct Case {
        const char* name;
        std::vector<Placed> pieces;
        Hand ue;
        std::array<int, 5> trial;  // board move fx fy tx ty after; or a drop: -1 kind tx ty 0
        std::array<double, 3> expected;  // levels 1, 2, 3
    };
    const std::vector<Case> cases = {
        // Level 2: closer to the king than the origin was (distance 6 to 4): +0.1. Level 3: a lance
        // move that takes nothing, -0.9.
        {"lance move", {{1, 1, TK}, {9, 8, BK}, {5, 2, KYOU}}, {}, {5, 2, 5, 4, KYOU}, {0, 0.1, 0.1 - 0.9}},
        // Danger: the silver hangs to the pawn, -190. Drop -5; dropped onto an attacked and
        // uncovered square: -100 - 50.
        {"silver dropped where it hangs",
         {{1, 1, TK}, {5, 8, BK}, {5, 6, -HU}},
         {0, 0, 0, 1, 0},
         {-1, 4, 5, 5, 0},
         {-195, -345, -345}},
        // Capture on an uncovered square: +11, and +50 for a promoted pawn; approach +0.1.
        {"capture of a promoted pawn", {{1, 1, TK}, {9, 8, BK}, {5, 3, KIN}, {5, 4, -TO}}, {}, {5, 3, 5, 4, KIN},
         {0, 61.1, 61.1}},
        // Danger: the dropped gold hangs, -110 (its attacker is pinned, so no exchange term).
        // Drop -5. Level 2: the silver that attacks the gold is pinned to its king: +100; the drop
        // is attacked and uncovered: -110 - 50.
        {"attacker pinned to its king",
         {{1, 1, TK}, {5, 8, BK}, {5, 2, KYOU}, {5, 6, -GIN}, {6, 7, -KIN}},
         {0, 0, 0, 0, 1},
         {-1, 5, 4, 5, 0},
         {-115, -175, -175}},
        // Check by a covered gold that only the king attacks: +100; drop -5. Level 2: +110 for a
        // checker only the king attacks, in front of it. Level 3: a gold dropped on rows 6 to 8, -0.5.
        {"check by a gold only the king attacks",
         {{1, 1, TK}, {5, 8, BK}, {4, 6, HU}},
         {0, 0, 0, 0, 1},
         {-1, 5, 4, 7, 0},
         {95, 205, 204.5}},
        // Drop -5. Level 2: the silver takes two of the king's three escape squares: +2.
        {"escape squares taken", {{1, 1, TK}, {9, 8, BK}}, {0, 0, 0, 1, 0}, {-1, 4, 8, 6, 0}, {-5, -3, -3}},
        // A lance counts wherever it lands: from (8,2) it takes two escape squares: +2.
        {"escape squares taken by a distant lance", {{1, 1, TK}, {9, 8, BK}}, {0, 1, 0, 0, 0}, {-1, 2, 8, 2, 0},
         {-5, -3, -3}},
        // Check from a square the bottom side does not reach: +10; a single fork on the king:
        // +0.1. Level 2: approach +0.1. Level 3: -0.1, and the square ahead is covered: -1.
        {"knight check, unpromoted", {{1, 1, TK}, {4, 8, BK}, {4, 4, KEI}}, {}, {4, 4, 5, 6, KEI}, {10.1, 10.2, 9.1}},
        // Promotion: +10. Level 2: approach +0.1; two of the king's five escape squares taken: +2.
        // No piece terms for a promoted knight.
        {"knight promotes instead", {{1, 1, TK}, {4, 8, BK}, {4, 4, KEI}}, {}, {4, 4, 5, 6, NARIKEI}, {10, 12.1, 12.1}},
        // Level 2: the pawn is cheaper than the silver that attacks it on a covered square: +110.
        // Level 3: covered +0.5, board move -0.1, defended by a gold +0.6.
        {"pawn takes a gold where a silver attacks it",
         {{1, 1, TK}, {9, 8, BK}, {5, 4, HU}, {5, 5, -KIN}, {4, 6, -GIN}, {4, 4, KIN}},
         {},
         {5, 4, 5, 5, HU},
         {0, 110, 111}},
        // Level 2: approach +0.1. Level 3: +0.5 (covered), -0.1 (board move), +0.6 (a gold defends
        // it), -5 (it faces an unpromoted pawn that the bottom side does not out-cover).
        {"pawn push against a pawn",
         {{1, 1, TK}, {9, 8, BK}, {5, 3, HU}, {4, 3, KIN}, {5, 5, -HU}},
         {},
         {5, 3, 5, 4, HU},
         {0, 0.1, -3.9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(level);
            Table tb(makePosition(c.pieces, {}, c.ue));
            tb.begin();
            int t = 0;
            const auto& m = c.trial;
            if (m[0] == -1) {
                tb.ctx.MOTO_KYORI = 0;
                tb.drop(m[1], m[2], m[3]);
            } else {
                t = tb.move(m[0], m[1], m[2], m[3], m[4]);
            }
            EXPECT_NEAR(tb.eval(level, t, m[0], m[1], m[2], m[3]), c.expected[size_t(level - 1)], kEps);
        }
    }
}

// What one group of terms adds: the score at one level minus the score at the level below.
TEST(Evaluation, TermsAddedByALevel) {
    const int TK = OU, BK = -OU;
    struct Case {
        const char* name;
        std::vector<Placed> pieces;
        Hand sita, ue;
        std::array<int, 5> trial;  // board move fx fy tx ty after; or a drop: -1 kind tx ty 0
        int level;                 // the difference is taken between this level and the one below
        double expected;
    };
    const std::vector<Case> cases = {
        // Level 2: the silver on (5,4) had no safe square left and was attacked: taking the pawn
        // counts although the silver hangs on (5,5).
        {"capture by a trapped piece",
         {{1, 1, TK}, {9, 8, BK}, {5, 4, GIN}, {5, 5, -HU}, {5, 6, -KIN}, {4, 4, -HU}, {6, 4, -HU}},
         {},
         {},
         {5, 4, 5, 5, GIN},
         2,
         10},
        {"promoted lance: no piece terms", {{1, 1, TK}, {9, 8, BK}, {5, 2, NARIKYOU}}, {}, {}, {5, 2, 5, 3, NARIKYOU}, 3, 0},
        {"promoted pawn covered as well as attacked", {{1, 1, TK}, {9, 8, BK}, {5, 2, TO}}, {}, {}, {5, 2, 5, 3, TO}, 3, 1},
        // Covered (+0.5) and dropped below a silver with a pawn in the bottom hand (+6).
        {"pawn dropped under a silver", {{1, 1, TK}, {9, 8, BK}, {5, 3, GIN}}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0},
         {-1, 1, 5, 4, 0}, 3, 6.5},
        // Covered (+0.5), and the covered pawn stops the bottom lance below it (+120).
        {"pawn dropped in front of a bottom lance", {{1, 1, TK}, {9, 8, BK}, {4, 3, KIN}, {5, 8, -KYOU}}, {},
         {1, 0, 0, 0, 0}, {-1, 1, 5, 4, 0}, 3, 120.5},
        // With a pawn in the bottom hand, under a square the bottom side covers: -10.
        {"lance dropped above a covered square", {{1, 1, TK}, {9, 8, BK}, {5, 5, -HU}}, {1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0}, {-1, 2, 5, 3, 0}, 3, -10},
        // Through the gold in front, the lance would reach the silver: +100.
        {"lance dropped on a gold with a silver behind",
         {{1, 1, TK}, {9, 8, BK}, {4, 2, KIN}, {5, 4, -KIN}, {5, 7, -GIN}},
         {},
         {0, 1, 0, 0, 0},
         {-1, 2, 5, 3, 0},
         3,
         100},
        // -0.1; the square ahead is covered: -1; both squares of a pawn fork are covered: -1.
        {"knight jumps into the bottom side's reach",
         {{1, 1, TK}, {9, 8, BK}, {5, 2, KEI}, {4, 6, -HU}, {3, 7, -HU}, {5, 7, -HU}},
         {},
         {},
         {5, 2, 4, 4, KEI},
         3,
         -2.1},
        {"silver steps straight forward", {{1, 1, TK}, {9, 8, BK}, {5, 2, GIN}}, {}, {}, {5, 2, 5, 3, GIN}, 3, -0.1},
        {"silver ends in front of a knight", {{1, 1, TK}, {9, 8, BK}, {4, 2, GIN}, {5, 2, KEI}}, {}, {},
         {4, 2, 5, 3, GIN}, 3, -0.5},
        {"silver to (7,3) beside a pawn facing a pawn", {{1, 1, TK}, {9, 8, BK}, {6, 2, GIN}, {8, 3, HU}, {8, 5, -HU}},
         {}, {}, {6, 2, 7, 3, GIN}, 3, 115},
        // A diagonal step forward (-0.5) off row 1 with the square ahead empty (+0.6).
        {"gold leaves row 1", {{1, 1, TK}, {9, 8, BK}, {4, 1, KIN}}, {}, {}, {4, 1, 5, 2, KIN}, 3, -0.5 + 0.6},
        // A top piece shields the king from a bottom lance: +10.
        {"king moves while shielded", {{1, 1, TK}, {1, 3, KIN}, {1, 8, -KYOU}, {9, 8, BK}}, {}, {}, {1, 1, 2, 1, TK}, 3,
         10},
        // In the corner with one free square: -20.
        {"king walks into the corner", {{2, 1, TK}, {1, 2, KIN}, {2, 2, KIN}, {9, 8, BK}}, {}, {}, {2, 1, 1, 1, TK}, 3,
         -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table tb(makePosition(c.pieces, c.sita, c.ue));
        tb.begin();
        const auto& m = c.trial;
        int t = 0;
        if (m[0] == -1) {
            tb.ctx.MOTO_KYORI = 0;
            tb.drop(m[1], m[2], m[3]);
        } else {
            t = tb.move(m[0], m[1], m[2], m[3], m[4]);
        }
        const double hi = tb.eval(c.level, t, m[0], m[1], m[2], m[3]);
        const double lo = tb.eval(c.level - 1, t, m[0], m[1], m[2], m[3]);
        EXPECT_NEAR(hi - lo, c.expected, kEps);
    }
}

TEST(Evaluation, LeavesBoardAndMapsAsTheyWere) {
    // A check that is not mate runs the mate test, which places trial defences on the board.
    Table tb(makePosition({{1, 1, OU}, {5, 8, -OU}, {4, 6, HU}, {3, 8, -KIN}}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}));
    tb.begin();
    tb.drop(5, 4, 7);
    const BoardArray ban = tb.pos.BAN;
    const BoardArray cover = tb.maps.UE_SEIRYOKU;
    tb.eval(3, 0, -1, 5, 4, 7);
    EXPECT_TRUE(tb.pos.BAN == ban);
    EXPECT_TRUE(tb.maps.UE_SEIRYOKU == cover);
}

// --- the search ------------------------------------------------------------------------------

namespace {

// Rows 7 and 8 full of top pieces: no top piece on the board can move.
const char* kBlocked =
    "0 0 0 0 -950 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n"
    "10 10 10 10 10 10 10 10 10\n"
    "950 110 110 101 101 21 21 31 31\n";

// The move found, its origin as the design's steps write it (a drop: (-1, hand kind)).
void expectMove(const SearchResult& r, int fx, int fy, int tx, int ty, int after, int before) {
    EXPECT_TRUE(r.found);
    EXPECT_EQ(originColumn(r.move), fx);
    EXPECT_EQ(originRow(r.move, StandRows::Kinds), fy);
    EXPECT_EQ(r.move.toX, tx);
    EXPECT_EQ(r.move.toY, ty);
    EXPECT_EQ(r.move.after, after);
    EXPECT_EQ(r.move.before, before);
}

}  // namespace

TEST(Search, TiesGoToTheFirstMoveTried) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        Table tb(makePosition({{5, 1, OU}, {5, 8, -OU}}));
        const SearchResult m = search(tb, level);
        // Level 1: every king move scores 0, and (4, 1) comes first. From level 2 the steps toward
        // the bottom king earn 0.1, and (4, 2) is the first of them.
        if (level == 1) expectMove(m, 5, 1, 4, 1, OU, OU);
        else expectMove(m, 5, 1, 4, 2, OU, OU);
        EXPECT_EQ(ticks, 9);  // one per origin column, no drops with an empty hand
    }
}

TEST(Search, TakingTheKingEndsTheSearch) {
    Table tb(makePosition({{9, 1, OU}, {3, 8, -OU}, {2, 7, KIN}, {4, 7, KIN}}, {}, {1, 0, 0, 0, 0}));
    const SearchResult m = search(tb, 3);
    expectMove(m, 2, 7, 3, 8, KIN, KIN);
    EXPECT_EQ(m.best, 9999);
    EXPECT_EQ(ticks, 2);  // columns 1 and 2; no later column and no drop was tried
}

TEST(Search, AMateAmongBoardMovesDoesNotStopTheSearch) {
    // The pawn on (1,6) mates on (1,7), promoted (unpromoted it would be a pawn mate, -9998); the
    // gold's mate on (1,7) later scores the same and does not replace it.
    Table tb(makePosition({{5, 1, OU}, {1, 8, -OU}, {1, 6, HU}, {3, 7, GIN}, {2, 6, KIN}}, {}, {0, 0, 0, 1, 0}));
    const SearchResult m = search(tb, 3);
    expectMove(m, 1, 6, 1, 7, TO, HU);
    EXPECT_EQ(m.best, 9998);
    EXPECT_EQ(ticks, 9 + 5);  // every column, then every hand kind
}

TEST(Search, AMateByADropEndsTheSearch) {
    // A silver dropped on (1,7) mates; the gold in hand is never tried.
    Table tb(makePosition({{5, 1, OU}, {1, 8, -OU}, {2, 6, KIN}}, {}, {0, 0, 0, 1, 1}));
    const SearchResult m = search(tb, 3);
    expectMove(m, -1, 4, 1, 7, GIN, GIN);
    EXPECT_EQ(m.best, 9998);
    EXPECT_EQ(ticks, 9 + 4);
}

TEST(Search, APawnThatMayPromoteAlwaysDoes) {
    // Unpromoted on (5,6) the pawn would hold the bottom gold, which then has no safe square
    // (+110 at level 3); promoted it scores less. The pawn promotes anyway, with the better score.
    const Position p = makePosition({{1, 1, OU},
                                     {5, 8, -OU},
                                     {4, 7, -HU},
                                     {6, 7, -HU},
                                     {5, 7, -KIN},
                                     {5, 5, HU},
                                     {4, 5, KIN},
                                     {7, 5, GIN}});
    Table probe(p);
    probe.begin();
    const int t = probe.move(5, 5, 5, 6, HU);
    const double plain = probe.eval(3, t, 5, 5, 5, 6);
    probe.pos.BAN.set(5, 6, TO);
    勢力調査(probe.pos.BAN, probe.maps, probe.kings);
    const double promoted = probe.eval(3, t, 5, 5, 5, 6);
    ASSERT_GT(plain, promoted);

    Table tb(p);
    const SearchResult m = search(tb, 3);
    expectMove(m, 5, 5, 5, 6, TO, HU);
    EXPECT_EQ(m.best, plain);
}

TEST(Search, NoLegalMove) {
    Table tb(rowsPosition(kBlocked));
    const BoardArray ban = tb.pos.BAN;
    const SearchResult m = search(tb, 3);
    EXPECT_FALSE(m.found);
    EXPECT_EQ(ticks, 9);
    EXPECT_TRUE(tb.pos.BAN == ban);
}

TEST(Search, RestoresTheBoardAndLeavesTheMapsOfTheLastTrial) {
    const Position p = rowsPosition(kBlocked, {}, {0, 0, 0, 0, 1});
    Table tb(p);
    const SearchResult m = search(tb, 3);
    EXPECT_TRUE(m.found);
    EXPECT_TRUE(m.move.isDrop());
    EXPECT_TRUE(tb.pos.BAN == p.BAN);
    // The last drop tried is the gold on (9,6), the last empty square in scan order.
    Table last(p);
    last.pos.BAN.set(9, 6, KIN);
    勢力調査(last.pos.BAN, last.maps, last.kings);
    EXPECT_TRUE(tb.maps.SITA_SEIRYOKU == last.maps.SITA_SEIRYOKU);
    EXPECT_TRUE(tb.maps.UE_SEIRYOKU == last.maps.UE_SEIRYOKU);
    EXPECT_EQ(ticks, 9 + 5);
}

TEST(Search, DropsUseTheKingDistanceOfTheLastBoardMove) {
    // Within one search: the last board move tried is the top king's, from distance 7.
    {
        Table tb(makePosition({{9, 1, OU}, {1, 3, HU}, {5, 8, -OU}}, {}, {0, 0, 0, 0, 1}));
        search(tb, 2);
        EXPECT_EQ(tb.ctx.MOTO_KYORI, 7);
    }
    // From one search to the next: with no board move the drops keep the distance the previous
    // search left, and the approach term then changes the score.
    auto blockedBest = [](int motoKyori) {
        Table tb(rowsPosition(kBlocked, {}, {0, 0, 0, 0, 1}));
        tb.ctx.MOTO_KYORI = i16(motoKyori);
        const SearchResult m = search(tb, 2);
        EXPECT_EQ(tb.ctx.MOTO_KYORI, motoKyori);
        return m.best;
    };
    Table first(makePosition({{5, 1, OU}, {5, 8, -OU}}));
    search(first, 2);
    ASSERT_EQ(first.ctx.MOTO_KYORI, 7);
    Table second(rowsPosition(kBlocked, {}, {0, 0, 0, 0, 1}));
    second.ctx = first.ctx;
    const SearchResult carried = search(second, 2);
    EXPECT_EQ(carried.best, blockedBest(7));
    EXPECT_NE(carried.best, blockedBest(0));
}

TEST(Search, EscapeCountComesFromTheMapsAsTheyStand) {
    // The maps describe the board before a top gold arrived next to the bottom king; the count
    // is taken from them, before the search's own survey.
    Table tb(makePosition({{1, 1, OU}, {9, 8, -OU}}));
    tb.pos.BAN.set(8, 6, KIN);  // covers (8,7) and (9,7)
    fillSearchContext(tb.pos, tb.maps, tb.kings, tb.ctx);
    EXPECT_EQ(tb.ctx.NIGEMICHI_MAE, 3);
    EXPECT_EQ(調査_自王逃道(tb.pos.BAN, tb.maps, tb.kings), 1);  // after the search's survey
}

// --- whole computer moves from recorded games ----------------------------------------------

namespace {

struct RecordedMove {
    const char* name;
    const char* board;
    Hand sita, ue;
    int level;
    bool mateTestFirst;  // the person's move was followed by the computer's mate test
    std::array<int, 6> expected;  // fx fy tx ty after before
};

const std::vector<RecordedMove> kRecorded = {
    {"level 1, middle game",
     "0 30 100 0 0 110 0 30 0\n0 110 0 0 0 0 0 0 20\n0 10 10 10 950 0 0 10 10\n10 0 0 0 0 -10 0 0 0\n"
     "0 0 0 0 0 0 -10 -10 -10\n0 -10 -10 -10 -10 0 0 0 -20\n0 -100 0 0 -110 0 -100 0 0\n"
     "-10 -30 0 0 -950 0 -110 -30 0\n",
     {3, 0, 0, 1, 0},
     {0, 2, 0, 0, 0},
     1,
     false,
     {6, 1, 7, 2, 110, 110}},
    {"level 3, ending with pieces in hand",
     "0 0 0 950 0 0 0 0 0\n0 -101 0 0 0 0 110 0 10\n0 0 110 10 10 0 0 0 0\n-10 10 0 -100 0 -30 10 20 0\n"
     "10 0 -100 -10 0 0 0 0 -10\n0 -10 10 -110 -10 -110 -10 0 0\n0 0 0 0 -20 0 0 10 -20\n"
     "-30 -30 0 0 -950 0 0 0 100\n",
     {2, 0, 0, 0, 0},
     {2, 1, 1, 0, 0},
     3,
     false,
     {7, 2, 6, 2, 110, 110}},
    {"level 3 after the mate test",
     "0 -110 0 110 20 0 0 30 20\n-31 0 0 0 0 0 0 0 0\n10 0 -10 0 950 0 100 10 0\n0 0 0 10 0 -10 0 0 10\n"
     "0 0 0 0 0 0 -10 0 0\n-10 -10 0 -10 0 -950 0 -10 -10\n0 0 0 -110 -10 0 0 0 -20\n"
     "0 0 -100 0 0 -110 -100 -30 0\n",
     {2, 0, 0, 1, 0},
     {3, 0, 1, 0, 0},
     3,
     true,
     {7, 3, 6, 4, 100, 100}},
    {"level 1, the computer's king in check",
     "0 0 0 110 950 20 0 0 0\n20 -11 0 10 30 100 0 0 0\n0 0 10 -30 100 10 0 0 0\n-10 0 0 0 0 0 0 0 0\n"
     "0 0 0 0 -950 0 10 0 0\n0 0 0 -10 0 -10 -10 0 0\n0 0 0 0 -110 0 0 0 11\n"
     "-20 0 -100 0 0 0 -100 -10 0\n",
     {3, 1, 1, 0, 1},
     {4, 0, 1, 0, 1},
     1,
     true,
     {4, 2, 4, 3, 10, 10}},
    {"level 2, every move leaves the king attacked: the first is played",
     "0 100 0 0 950 110 0 0 0\n0 110 0 -110 -11 0 0 0 0\n20 0 -110 0 -10 0 0 0 20\n0 0 0 0 0 0 -10 -10 10\n"
     "10 0 0 0 0 -10 0 0 0\n0 0 -950 0 0 0 0 0 -10\n0 0 0 0 0 0 0 11 0\n0 0 0 0 0 0 0 0 0\n",
     {6, 0, 2, 1, 0},
     {3, 0, 0, 0, 0},
     2,
     true,
     {1, 3, 1, 4, 20, 20}},
};

}  // namespace

TEST(Search, RecordedComputerMoves) {
    for (const auto& r : kRecorded) {
        SCOPED_TRACE(r.name);
        Table tb(rowsPosition(r.board, r.sita, r.ue));
        if (r.mateTestFirst) 詰めかCOM(tb.pos, tb.maps, tb.kings);
        const SearchResult m = search(tb, r.level);
        const auto& e = r.expected;
        expectMove(m, e[0], e[1], e[2], e[3], e[4], e[5]);
    }
}

TEST(Search, TwoComputerMovesInARow) {
    // The first move is made and surveyed; then a new position where no top piece on the board
    // can move, so the drops are judged with the king distance the first search left.
    Table tb(rowsPosition("20 30 100 110 950 110 100 30 20\n0 0 0 0 0 0 0 0 0\n10 0 10 10 10 10 10 10 10\n"
                          "0 10 0 0 0 0 0 0 0\n0 0 0 -10 0 0 0 0 0\n-10 -10 -10 0 -10 -10 -10 -10 -10\n"
                          "0 0 0 0 0 0 0 0 0\n-20 -30 -100 -110 -950 -110 -100 -30 -20\n"));
    SearchResult m = search(tb, 3);
    expectMove(m, 1, 3, 1, 4, HU, HU);
    Sides sides;
    NoPaint paint;
    makeMove(tb.pos, sides, tb.kings, m.move, paint);
    勢力調査(tb.pos.BAN, tb.maps, tb.kings);

    tb.pos = rowsPosition("0 0 0 -110 0 0 0 0 0\n0 0 0 0 0 0 0 -110 0\n0 -10 0 0 0 -10 0 0 0\n"
                          "0 0 0 0 0 -110 -10 0 0\n-950 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 -10 0\n"
                          "10 10 10 10 10 10 10 10 10\n31 31 110 110 101 101 21 21 950\n",
                          {}, {5, 1, 2, 2, 0});
    勢力調査(tb.pos.BAN, tb.maps, tb.kings);
    m = search(tb, 3);
    expectMove(m, -1, 4, 7, 5, GIN, GIN);
}
