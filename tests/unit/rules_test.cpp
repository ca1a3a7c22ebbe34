// Rules: start position, legality, promotion, making moves, two-pawn flags, perft.
#include <gtest/gtest.h>

#include <vector>

#include "core_fixtures.h"
#include "rules/logged_move.h"
#include "rules/perft.h"
#include "rules/rules.h"

using namespace zazu;
using namespace zazu::fixtures;

TEST(StartPosition, PiecesHandsAndOffBoardReads) {
    const Position p = startPosition();
    int pieces = 0;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) pieces += p.BAN(x, y) != KARA;
    EXPECT_EQ(pieces, 36);
    EXPECT_EQ(p.BAN(5, 8), -OU);
    EXPECT_EQ(p.BAN(5, 1), OU);
    for (int x = 1; x <= 9; ++x) {
        EXPECT_EQ(p.BAN(x, 6), -HU);
        EXPECT_EQ(p.BAN(x, 3), HU);
        EXPECT_EQ(p.BAN(x, 0), 0);
    }
    for (int y = 0; y <= 8; ++y) EXPECT_EQ(p.BAN(0, y), 0);
    // Reads far outside the table are defined too.
    EXPECT_EQ(p.BAN(-1, 3), 0);
    EXPECT_EQ(p.BAN(10, 3), 0);
    EXPECT_EQ(p.BAN(3, 9), 0);
    EXPECT_EQ(p.BAN(1000, -1000), 0);
    EXPECT_EQ(p.SITA_MOCHI_SU, 0);
    EXPECT_EQ(p.UE_MOCHI_SU, 0);
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(p.SITA_MOCHI(k) + p.UE_MOCHI(k), 0);
}

TEST(StartPosition, TotalsFollowTheHandsAfterReset) {
    Position p;
    p.SITA_MOCHI.set(1, 3);
    p.UE_MOCHI_SU = 7;
    初期配置(p);
    EXPECT_EQ(p.SITA_MOCHI(1), 0);
    EXPECT_EQ(p.UE_MOCHI_SU, 0);
}

struct LegalCase {
    const char* what;
    int fx, fy, tx, ty, piece, expected;
};

class LegalityTable : public ::testing::TestWithParam<LegalCase> {};

// A small fixed position: bottom lance on (5, 8), own pawn on (5, 5); bottom knight on (2, 5)
// with pieces all round in front of it; top pieces to capture.
static Position legalityFixture() {
    Position p = withPieces({{5, 8, -KYOU}, {5, 5, -HU}, {2, 5, -KEI}, {1, 4, -GIN}, {2, 4, HU},
                             {3, 4, -KIN}, {7, 8, -KYOU}, {7, 5, HU}, {9, 7, -GIN}, {8, 2, KYOU},
                             {8, 6, -HU}, {4, 1, -HU}});
    p.SITA_NIFU.set(6, 1);
    p.UE_NIFU.set(3, 1);
    return p;
}

TEST_P(LegalityTable, Answer) {
    const LegalCase& c = GetParam();
    const Position p = legalityFixture();
    EXPECT_EQ(移動チェック(p, c.fx, c.fy, c.tx, c.ty, c.piece), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LegalityTable,
    ::testing::Values(
        LegalCase{"lance one step", 5, 8, 5, 7, -KYOU, 1},
        LegalCase{"lance two steps", 5, 8, 5, 6, -KYOU, 1},
        LegalCase{"lance onto own pawn", 5, 8, 5, 5, -KYOU, 0},
        LegalCase{"lance through own pawn", 5, 8, 5, 4, -KYOU, 0},
        LegalCase{"lance captures the first enemy", 7, 8, 7, 5, -KYOU, 1},
        LegalCase{"lance cannot pass the enemy", 7, 8, 7, 4, -KYOU, 0},
        LegalCase{"lance never moves back", 7, 8, 7, 9, -KYOU, 0},
        LegalCase{"lance sideways", 5, 8, 4, 8, -KYOU, 0},
        LegalCase{"top lance down its file", 8, 2, 8, 5, KYOU, 1},
        LegalCase{"top lance captures", 8, 2, 8, 6, KYOU, 1},
        LegalCase{"knight jumps over pieces", 2, 5, 1, 3, -KEI, 1},
        LegalCase{"knight jumps right", 2, 5, 3, 3, -KEI, 1},
        LegalCase{"knight straight ahead", 2, 5, 2, 3, -KEI, 0},
        LegalCase{"silver back diagonal", 9, 7, 8, 8, -GIN, 1},
        LegalCase{"silver straight back", 9, 7, 9, 8, -GIN, 0},
        LegalCase{"silver sideways", 9, 7, 8, 7, -GIN, 0},
        LegalCase{"silver onto own pawn", 9, 7, 8, 6, -GIN, 0},
        LegalCase{"gold straight back", 3, 4, 3, 5, -KIN, 1},
        LegalCase{"gold back diagonal", 3, 4, 2, 5, -KIN, 0},
        LegalCase{"gold sideways onto enemy", 3, 4, 2, 4, -KIN, 1},
        LegalCase{"promoted pawn moves as gold", 5, 5, 6, 6, -TO, 0},
        LegalCase{"promoted silver moves as gold", 5, 5, 4, 5, -NARIGIN, 1},
        LegalCase{"top promoted knight moves as top gold", 5, 5, 4, 6, NARIKEI, 1},
        LegalCase{"top promoted knight back diagonal", 5, 5, 4, 4, NARIKEI, 0},
        LegalCase{"king next to anything", 5, 5, 6, 4, OU, 1},
        LegalCase{"king two steps", 5, 5, 5, 3, -OU, 0},
        LegalCase{"null move", 5, 5, 5, 5, -OU, 0},
        LegalCase{"destination column 0", 1, 4, 0, 3, -GIN, 0},
        LegalCase{"destination column 10", 9, 7, 10, 6, -GIN, 0},
        LegalCase{"destination row 0", 4, 1, 4, 0, -HU, 0},
        LegalCase{"destination row 9", 8, 2, 8, 9, KYOU, 0},
        LegalCase{"a code that is no piece", 5, 5, 5, 4, -111, 0},
        LegalCase{"pawn drop on row 1", 11, 4, 1, 1, -HU, 0},
        LegalCase{"pawn drop on row 2", 11, 4, 1, 2, -HU, 1},
        LegalCase{"pawn drop with the two-pawn flag", 11, 4, 6, 3, -HU, 0},
        LegalCase{"pawn drop beside the flagged column", 11, 4, 7, 3, -HU, 1},
        LegalCase{"the top flag does not bind the bottom", 11, 4, 3, 3, -HU, 1},
        LegalCase{"top pawn drop with its flag", -1, 5, 3, 3, HU, 0},
        LegalCase{"top pawn drop on row 8", -1, 5, 1, 8, HU, 0},
        LegalCase{"top pawn drop on row 7", -1, 5, 1, 7, HU, 1},
        LegalCase{"knight drop on row 2", 11, 6, 1, 2, -KEI, 0},
        LegalCase{"knight drop on row 3", 11, 6, 1, 3, -KEI, 1},
        LegalCase{"top knight drop on row 7", -1, 3, 1, 7, KEI, 0},
        LegalCase{"top knight drop on row 6", -1, 3, 1, 6, KEI, 1},
        LegalCase{"lance drop on row 1", 11, 5, 1, 1, -KYOU, 0},
        LegalCase{"pawn from the other side's stand", -1, 5, 1, 5, -HU, 0},
        LegalCase{"top knight from the bottom stand", 11, 6, 1, 5, KEI, 0},
        LegalCase{"silver drop on row 1", 11, 7, 1, 1, -GIN, 1},
        LegalCase{"gold drop on row 8", -1, 1, 1, 8, KIN, 1},
        LegalCase{"drop on an occupied square", 11, 8, 5, 5, -KIN, 0},
        LegalCase{"drop onto an enemy piece", 11, 8, 2, 4, -KIN, 0}));

TEST(Legality, StaleTwoPawnFlagStillDecides) {
    Position p = withPieces({{5, 6, -HU}});
    EXPECT_EQ(移動チェック(p, 11, 4, 5, 3, -HU), 1);  // flags never refreshed
    調査_2歩フラグ設定(p);
    EXPECT_EQ(移動チェック(p, 11, 4, 5, 3, -HU), 0);
    p.BAN.set(5, 6, KARA);
    EXPECT_EQ(移動チェック(p, 11, 4, 5, 3, -HU), 0);  // stale until the next refresh
}

TEST(Legality, WritesNothing) {
    Position p = legalityFixture();
    const Position before = p;
    for (int fx = -1; fx <= 11; ++fx)
        for (int fy = 0; fy <= 8; ++fy)
            for (int tx = 0; tx <= 10; ++tx)
                for (int ty = 0; ty <= 9; ++ty)
                    for (int piece : {-20, 20, -10, 10, -950, 110}) 移動チェック(p, fx, fy, tx, ty, piece);
    EXPECT_TRUE(p.BAN == before.BAN);
}

TEST(Promotion, MustPromoteTable) {
    struct C {
        int row, piece, mayStay;
    };
    const C cases[] = {{1, -HU, 0},  {2, -HU, 1},   {1, -KYOU, 0}, {2, -KEI, 0},  {1, -KEI, 0},
                       {3, -KEI, 1}, {8, HU, 0},    {7, KYOU, 1},  {8, KYOU, 0},  {7, KEI, 0},
                       {8, KEI, 0},  {6, KEI, 1},   {1, -GIN, 1},  {8, KIN, 1},   {1, -TO, 1},
                       {1, -OU, 1},  {8, NARIKEI, 1}};
    for (const auto& c : cases) EXPECT_EQ(移動後チェック(c.row, c.piece), c.mayStay) << c.piece << " row " << c.row;
}

TEST(Promotion, MayPromoteAndTheCode) {
    struct C {
        int fx, fy, ty, piece, may, promoted;
    };
    const C cases[] = {
        {5, 2, 1, -HU, 1, -TO},          // into the last row
        {3, 3, 2, -HU, 1, -TO},          // inside the zone
        {5, 5, 4, -HU, 0, 0},            // outside the zone
        {5, 5, 3, -KEI, 1, -NARIKEI}, // knight arriving
        {5, 4, 5, -GIN, 0, 0},           // silver from row 4 to row 5 may not
        {5, 3, 4, -GIN, 1, -NARIGIN},    // silver leaving the zone may
        {5, 6, 5, GIN, 1, NARIGIN},      // top silver leaving its zone
        {5, 5, 6, KYOU, 1, NARIKYOU},
        {5, 5, 5, KEI, 0, 0},
        {5, 2, 1, -KIN, 0, 0},           // gold never
        {5, 7, 8, OU, 0, 0},             // king never
        {5, 2, 1, -TO, 0, 0},            // already promoted
        {11, 4, 1, -HU, 0, 0},           // a drop never promotes
        {-1, 1, 8, HU, 0, 0},
    };
    for (const auto& c : cases) {
        i16 nari = 777;
        EXPECT_EQ(調査_駒成(c.fx, c.fy, 0, c.ty, c.piece, nari), c.may) << c.piece;
        EXPECT_EQ(nari, c.may ? c.promoted : 777) << "NARI_KOMA untouched when no promotion";
    }
}

TEST(MoveExecution, CapturesGoToTheCapturersHandUnpromoted) {
    struct C {
        int captured, kindUe, kindSita;
    };
    Position p;
    Sides s;
    for (const C& c : {C{101, 0, 4}, C{-31, 3, 0}, C{11, 0, 1}, C{-110, 5, 0}, C{21, 0, 2}}) {
        p = Position{};
        p.BAN.set(5, 5, c.captured);
        const int mover = c.captured > 0 ? -KIN : KIN;
        p.BAN.set(5, 6, mover);
        KingSquares k;
        NoPaint np;
        駒移動(p, s, k, 5, 6, 5, 5, mover, np);
        EXPECT_EQ(p.BAN(5, 5), mover);
        EXPECT_EQ(p.BAN(5, 6), KARA);
        if (c.kindUe) {
            EXPECT_EQ(p.UE_MOCHI(c.kindUe), 1) << c.captured;
            EXPECT_EQ(p.UE_MOCHI_SU, 1);
        } else {
            EXPECT_EQ(p.SITA_MOCHI(c.kindSita), 1) << c.captured;
            EXPECT_EQ(p.SITA_MOCHI_SU, 1);
        }
    }
}

TEST(MoveExecution, CapturingAKingNamesTheWinnerAndGrowsOnlyTheTotal) {
    Position p = withPieces({{5, 2, -KIN}, {5, 1, OU}});
    Sides s;
    s.SITA_TEBAN = -1;
    s.UE_TEBAN = +1;
    KingSquares k;
    NoPaint np;
    駒移動(p, s, k, 5, 2, 5, 1, -KIN, np);
    EXPECT_EQ(s.SHOUSHA, s.SITA_TEBAN);
    EXPECT_EQ(p.SITA_MOCHI_SU, 1);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(p.SITA_MOCHI(i), 0);

    Position q = withPieces({{5, 7, KIN}, {5, 8, -OU}});
    Sides t;
    t.SITA_TEBAN = +1;  // ids are labels: the top side may hold -1
    t.UE_TEBAN = -1;
    駒移動(q, t, k, 5, 7, 5, 8, KIN, np);
    EXPECT_EQ(t.SHOUSHA, -1);
}

TEST(MoveExecution, DropsTakeTheKindFromEachStandsOwnForm) {
    Position p;
    p.SITA_MOCHI.set(3, 2);
    p.SITA_MOCHI_SU = 2;
    p.UE_MOCHI.set(2, 1);
    p.UE_MOCHI_SU = 1;
    Sides s;
    KingSquares k;
    NoPaint np;
    駒移動(p, s, k, 11, 6, 4, 5, -KEI, np);  // bottom stand: row 6 is kind 3
    EXPECT_EQ(p.SITA_MOCHI(3), 1);
    EXPECT_EQ(p.SITA_MOCHI_SU, 1);
    EXPECT_EQ(p.BAN(4, 5), -KEI);
    駒移動(p, s, k, -1, 2, 6, 4, KYOU, np);  // top stand: from_y is the kind itself
    EXPECT_EQ(p.UE_MOCHI(2), 0);
    EXPECT_EQ(p.UE_MOCHI_SU, 0);
    EXPECT_EQ(p.BAN(6, 4), KYOU);
}

TEST(MoveExecution, OnlyTheBottomKingsSquareIsKept) {
    Position p = withPieces({{5, 8, -OU}, {5, 1, OU}});
    Sides s;
    KingSquares k{5, 8, 5, 1};
    NoPaint np;
    駒移動(p, s, k, 5, 8, 4, 7, -OU, np);
    EXPECT_EQ(k.SITA_OU_X, 4);
    EXPECT_EQ(k.SITA_OU_Y, 7);
    駒移動(p, s, k, 5, 1, 6, 2, OU, np);
    EXPECT_EQ(k.UE_OU_X, 5);
    EXPECT_EQ(k.UE_OU_Y, 1);
}

TEST(MoveExecution, PaintsInTheOrderOfTheMove) {
    struct Log {
        std::vector<std::string> events;
        void topStand() { events.push_back("top stand"); }
        void bottomStand() { events.push_back("bottom stand"); }
        void emptyCell(int x, int y) { events.push_back("empty " + std::to_string(x) + std::to_string(y)); }
        void pieceCell(int x, int y, int c) {
            events.push_back("piece " + std::to_string(x) + std::to_string(y) + " " + std::to_string(c));
        }
    } log;
    Position p = withPieces({{3, 3, -HU}, {3, 2, GIN}});
    Sides s;
    KingSquares k;
    駒移動(p, s, k, 3, 3, 3, 2, -TO, log);
    EXPECT_EQ(log.events, (std::vector<std::string>{"bottom stand", "empty 33", "piece 32 -11"}));
}

TEST(TwoPawnFlags, OnlyUnpromotedPawnsCount) {
    Position p = withPieces({{3, 6, -HU}, {4, 2, -TO}, {7, 4, HU}, {8, 5, TO}});
    p.SITA_NIFU.set(9, 1);  // stale flags are cleared
    調査_2歩フラグ設定(p);
    EXPECT_EQ(p.SITA_NIFU(3), 1);
    EXPECT_EQ(p.SITA_NIFU(4), 0);
    EXPECT_EQ(p.SITA_NIFU(9), 0);
    EXPECT_EQ(p.UE_NIFU(7), 1);
    EXPECT_EQ(p.UE_NIFU(8), 0);
    EXPECT_EQ(p.SITA_NIFU(0), 0);
}

// Counts from an outside engine for the start position, bottom side to move.
TEST(Perft, StartPositionMatchesAnOutsideEngine) {
    const Position p = startPosition();
    EXPECT_EQ(perft(p, false, 0), 1);
    EXPECT_EQ(perft(p, false, 1), 26);
    EXPECT_EQ(perft(p, false, 2), 676);
    EXPECT_EQ(perft(p, false, 3), 17108);
    EXPECT_EQ(perft(p, false, 4), 432957);
}

TEST(Perft, DepthFive) {
    EXPECT_EQ(perft(startPosition(), false, 5), 10804081);
}

TEST(Perft, HandBuiltPositionsPinPromotionAndDrops) {
    // A lone bottom lance on (1, 4): 2 unpromoted stops (rows 3 and 2) doubled by the optional
    // promotion, and row 1 only promoted.
    EXPECT_EQ(perft(withPieces({{1, 4, -KYOU}}), false, 1), 5);
    // A bottom knight on (5, 4) must promote on row 2: one move each way.
    EXPECT_EQ(perft(withPieces({{5, 4, -KEI}}), false, 1), 2);
    // A bottom knight on (5, 6) lands on row 4 outside the zone.
    EXPECT_EQ(perft(withPieces({{5, 6, -KEI}}), false, 1), 2);
    // A bottom knight on (5, 5) lands on row 3: promotion optional.
    EXPECT_EQ(perft(withPieces({{5, 5, -KEI}}), false, 1), 4);
    // A silver leaving the zone from row 3 to row 4 may promote: the back diagonals count twice,
    // and so do the three forward moves inside the zone.
    EXPECT_EQ(perft(withPieces({{5, 3, -GIN}}), false, 1), 10);
    // A silver from row 4 to row 5 may not promote; forward into row 3 may.
    EXPECT_EQ(perft(withPieces({{5, 4, -GIN}}), false, 1), 8);
    // A pawn in hand on an empty board: rows 2..8 of every column.
    Position hand;
    hand.SITA_MOCHI.set(1, 1);
    hand.SITA_MOCHI_SU = 1;
    EXPECT_EQ(perft(hand, false, 1), 63);
    // With a bottom pawn on column 5 that column is closed to the drop (and the pawn moves once).
    hand.BAN.set(5, 6, -HU);
    EXPECT_EQ(perft(hand, false, 1), 56 + 1);
    // A top pawn in hand, top to move: rows 1..7.
    Position top;
    top.UE_MOCHI.set(1, 1);
    top.UE_MOCHI_SU = 1;
    EXPECT_EQ(perft(top, true, 1), 63);
}

TEST(Perft, ACapturedKingEndsTheLine) {
    // The bottom gold may take the top king; the top side also has a pawn that could still move.
    const Position p = withPieces({{5, 2, -KIN}, {5, 1, OU}, {9, 3, HU}, {1, 8, -OU}});
    EXPECT_EQ(perft(p, false, 1), 9);  // six gold moves (one takes the king), three king moves
    // Each of the eight other moves leaves five king replies and one pawn reply; the capture none.
    EXPECT_EQ(perft(p, false, 2), 8 * 6);
}

// Making a logged move again and taking it back: each step agrees with making the move by the
// rules, and taking it back restores the position exactly, hands and totals included.
TEST(LoggedMoveSteps, MakeAgainMatchesTheRulesAndTakeBackRestores) {
    struct Case {
        const char* what;
        int fx, fy, tx, ty, before, after;
        int moverStandRow;  // for 駒移動: the stand row a drop is made from (0 on the board)
    };
    const Case cases[] = {
        {"step", 5, 7, 5, 6, -GIN, -GIN, 0},
        {"capture with promotion", 4, 4, 4, 3, -GIN, -NARIGIN, 0},
        {"top captures a promoted piece", 3, 5, 3, 6, KIN, KIN, 0},
        {"top drop", UE_STAND_X, 0, 6, 4, KEI, KEI, 3},
        {"bottom drop", SITA_STAND_X, 0, 7, 5, -KYOU, -KYOU, 2 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Position start;
        start.BAN.set(5, 7, -GIN);
        start.BAN.set(4, 4, -GIN);
        start.BAN.set(4, 3, HU);
        start.BAN.set(3, 5, KIN);
        start.BAN.set(3, 6, -TO);
        start.UE_MOCHI.set(handKindOf(KEI), 1);
        start.UE_MOCHI_SU = 1;
        start.SITA_MOCHI.set(handKindOf(-KYOU), 2);
        start.SITA_MOCHI_SU = 2;
        const Move m = c.fx == UE_STAND_X || c.fx == SITA_STAND_X
                           ? Move::drop(handKindOf(c.before), c.before > 0, c.tx, c.ty)
                           : Move::onBoard(c.fx, c.fy, c.tx, c.ty, c.before, c.after);
        const int taken = start.BAN(c.tx, c.ty);

        Position again = start;
        applyLoggedMove(again, m, taken);
        Position made = start;
        Sides sides;
        KingSquares kings;
        NoPaint none;
        駒移動(made, sides, kings, c.fx, c.moverStandRow ? c.moverStandRow : c.fy, c.tx, c.ty, c.after, none);
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) EXPECT_EQ(again.BAN(x, y), made.BAN(x, y)) << x << "," << y;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(again.SITA_MOCHI(k), made.SITA_MOCHI(k)) << k;
            EXPECT_EQ(again.UE_MOCHI(k), made.UE_MOCHI(k)) << k;
        }
        EXPECT_EQ(again.SITA_MOCHI_SU, made.SITA_MOCHI_SU);
        EXPECT_EQ(again.UE_MOCHI_SU, made.UE_MOCHI_SU);

        takeBackLoggedMove(again, m, taken);
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) EXPECT_EQ(again.BAN(x, y), start.BAN(x, y)) << x << "," << y;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(again.SITA_MOCHI(k), start.SITA_MOCHI(k)) << k;
            EXPECT_EQ(again.UE_MOCHI(k), start.UE_MOCHI(k)) << k;
        }
        EXPECT_EQ(again.SITA_MOCHI_SU, start.SITA_MOCHI_SU);
        EXPECT_EQ(again.UE_MOCHI_SU, start.UE_MOCHI_SU);
    }
}
