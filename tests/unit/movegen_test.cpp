// The move generator against the legality test: on positions of perft lines from the start and on
// random positions with pieces in hand, every move it gives passes 移動チェック, every move that
// passes is given, and in the order of the scan over every destination.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core_fixtures.h"
#include "rules/movegen.h"
#include "rules/moves.h"
#include "rules/perft.h"
#include "rules/rules.h"

using namespace zazu;
using namespace zazu::fixtures;

namespace {

// A move as the legality test is asked about it: fx, fy (a drop: its stand column and row in the
// hand kind form), tx, ty, code after.
using Listed = std::tuple<int, int, int, int, int>;

std::string describe(const Listed& m) {
    return "(" + std::to_string(std::get<0>(m)) + "," + std::to_string(std::get<1>(m)) + ")->(" +
           std::to_string(std::get<2>(m)) + "," + std::to_string(std::get<3>(m)) + ") " +
           std::to_string(std::get<4>(m));
}

// What the legality test allows, asked about every destination in scan order.
std::vector<Listed> byTheTest(const Position& pos, int fx, int fy, int piece) {
    std::vector<Listed> out;
    for (int tx = 1; tx <= 9; ++tx)
        for (int ty = 1; ty <= 8; ++ty)
            if (移動チェック(pos, fx, fy, tx, ty, piece) == 1) out.emplace_back(fx, fy, tx, ty, piece);
    return out;
}

std::vector<Listed> byTheGenerator(const Position& pos, int fx, int fy, int piece) {
    std::vector<Listed> out;
    if (fx == SITA_STAND_X || fx == UE_STAND_X) {
        const DropSquares d = dropSquaresOf(pos, fx, piece);
        for (int i = 0; i < d.n; ++i) out.emplace_back(fx, fy, d.at[i].x, d.at[i].y, piece);
    } else {
        const Destinations d = destinationsOf(pos, fx, fy, piece);
        for (int i = 0; i < d.n; ++i) out.emplace_back(fx, fy, d.at[i].x, d.at[i].y, piece);
    }
    return out;
}

// Every side's moves of the old enumerator: each board piece asked about all 72 destinations,
// then each hand kind about all 72 squares.
std::vector<Listed> scanEveryDestination(const Position& pos, bool top) {
    std::vector<Listed> out;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (top ? c < 10 : c > -10) continue;
            for (const Listed& m : byTheTest(pos, x, y, c)) {
                const int tx = std::get<2>(m), ty = std::get<3>(m);
                i16 promoted = 0;
                if (調査_駒成(x, y, tx, ty, c, promoted)) {
                    if (移動後チェック(ty, c)) out.push_back(m);
                    out.emplace_back(x, y, tx, ty, promoted);
                } else {
                    out.push_back(m);
                }
            }
        }
    const int stand = top ? UE_STAND_X : SITA_STAND_X;
    for (int k = 1; k <= 5; ++k) {
        if ((top ? pos.UE_MOCHI(k) : pos.SITA_MOCHI(k)) <= 0) continue;
        const int code = top ? kHandKindCode[k] : -kHandKindCode[k];
        for (const Listed& m : byTheTest(pos, stand, top ? k : k + 3, code)) out.push_back(m);
    }
    return out;
}

std::vector<Listed> listed(const Position& pos, bool top) {
    std::vector<Listed> out;
    forEachMove(pos, top, [&](const zazu::Move& m) {
        out.emplace_back(originColumn(m), originRow(m, StandRows::Kinds), m.toX, m.toY, m.after);
    });
    return out;
}

// The generator and the test agree for every piece on the board (whatever its code), every code
// dropped from either stand, and the side's whole move list.
void expectSameAnswers(const Position& pos, const std::string& where) {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (c == KARA) continue;
            ASSERT_EQ(byTheGenerator(pos, x, y, c), byTheTest(pos, x, y, c))
                << where << ": piece " << c << " on (" << x << "," << y << ")";
        }
    for (int stand : {SITA_STAND_X, UE_STAND_X})
        for (int k = 1; k <= 5; ++k)
            for (int sign : {-1, 1}) {
                const int code = sign * kHandKindCode[k];
                ASSERT_EQ(byTheGenerator(pos, stand, 0, code), byTheTest(pos, stand, 0, code))
                    << where << ": drop of " << code << " from stand " << stand;
            }
    for (bool top : {false, true}) {
        const std::vector<Listed> got = listed(pos, top), want = scanEveryDestination(pos, top);
        ASSERT_EQ(got.size(), want.size()) << where << (top ? ", top" : ", bottom");
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], want[i]) << where << ": move " << i << " " << describe(got[i]) << " against "
                                       << describe(want[i]);
    }
}

// Every position on a perft line from `pos` up to `depth` moves.
void walk(const Position& pos, bool top, int depth, int& visited) {
    ++visited;
    expectSameAnswers(pos, "perft line at depth left " + std::to_string(depth));
    if (::testing::Test::HasFatalFailure() || depth == 0) return;
    for (const Listed& m : listed(pos, top)) {
        if (absolute(pos.BAN(std::get<2>(m), std::get<3>(m))) == OU) continue;
        Position next = pos;
        Sides sides;
        KingSquares kings;
        NoPaint none;
        駒移動(next, sides, kings, std::get<0>(m), std::get<1>(m), std::get<2>(m), std::get<3>(m), std::get<4>(m), none);
        調査_2歩フラグ設定(next);
        walk(next, !top, depth - 1, visited);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace

TEST(MoveGenerator, AgreesWithTheTestOnEveryPositionTwoMovesFromTheStart) {
    int visited = 0;
    walk(startPosition(), false, 2, visited);
    EXPECT_EQ(visited, 1 + 26 + 676);
}

TEST(MoveGenerator, AgreesWithTheTestOnRandomPlayWithCaptures) {
    // Games of random moves fill the hands and promote; each position on the way is checked.
    std::mt19937 rng(15);
    int checked = 0;
    for (int game = 0; game < 60; ++game) {
        Position pos = startPosition();
        bool top = game % 2 == 1;
        for (int ply = 0; ply < 150; ++ply) {
            調査_2歩フラグ設定(pos);
            expectSameAnswers(pos, "game " + std::to_string(game) + " ply " + std::to_string(ply));
            if (HasFatalFailure()) return;
            ++checked;
            const std::vector<Listed> moves = listed(pos, top);
            if (moves.empty()) break;
            const Listed& m = moves[rng() % moves.size()];
            if (absolute(pos.BAN(std::get<2>(m), std::get<3>(m))) == OU) break;
            Sides sides;
            KingSquares kings;
            NoPaint none;
            駒移動(pos, sides, kings, std::get<0>(m), std::get<1>(m), std::get<2>(m), std::get<3>(m), std::get<4>(m), none);
            top = !top;
        }
    }
    EXPECT_GT(checked, 3000);
}

TEST(MoveGenerator, AgreesWithTheTestOnRandomBoardsHandsAndStaleFlags) {
    // Any code anywhere, codes that are no piece among them, full and empty hands, and two-pawn
    // flags that may not match the board (the test and the generator both read them as they are).
    const int codes[] = {-HU,  -TO,  -KYOU, -NARIKYOU, -KEI, -NARIKEI, -GIN, -NARIGIN, -KIN, -OU, HU,  TO,  KYOU,
                         NARIKYOU, KEI, NARIKEI, GIN, NARIGIN, KIN, OU, 5, -5, 15, -15, 960, -9};
    std::mt19937 rng(1515);
    for (int round = 0; round < 3000; ++round) {
        Position pos;
        const int density = int(rng() % 70);
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y)
                if (int(rng() % 100) < density) pos.BAN.set(x, y, codes[rng() % (sizeof codes / sizeof *codes)]);
        for (int k = 1; k <= 5; ++k) {
            pos.SITA_MOCHI.set(k, int(rng() % 3));
            pos.UE_MOCHI.set(k, int(rng() % 3));
        }
        if (rng() % 2) {
            調査_2歩フラグ設定(pos);
        } else {
            for (int x = 0; x <= 9; ++x) {
                pos.SITA_NIFU.set(x, int(rng() % 3));
                pos.UE_NIFU.set(x, int(rng() % 3));
            }
        }
        expectSameAnswers(pos, "random board " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

TEST(MoveGenerator, LanceRaysAndDropRowsAtTheEdges) {
    // A bottom lance stops below its own pawn and takes an enemy one; a top lance on the last row
    // and a bottom one on the first have nowhere to go.
    const Position p = withPieces({{5, 8, -KYOU}, {5, 5, HU}, {3, 8, -KYOU}, {3, 4, -HU}, {7, 8, KYOU}, {8, 1, -KYOU}});
    auto squares = [](const Destinations& d) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < d.n; ++i) out.emplace_back(d.at[i].x, d.at[i].y);
        return out;
    };
    EXPECT_EQ(squares(destinationsOf(p, 5, 8, -KYOU)), (std::vector<std::pair<int, int>>{{5, 5}, {5, 6}, {5, 7}}));
    EXPECT_EQ(squares(destinationsOf(p, 3, 8, -KYOU)), (std::vector<std::pair<int, int>>{{3, 5}, {3, 6}, {3, 7}}));
    EXPECT_EQ(destinationsOf(p, 7, 8, KYOU).n, 0);
    EXPECT_EQ(destinationsOf(p, 8, 1, -KYOU).n, 0);
    // On an empty board: a pawn or lance drop misses one row, a knight two, a gold none; a pawn,
    // lance or knight offered from the other side's stand has no square at all.
    const Position empty;
    EXPECT_EQ(dropSquaresOf(empty, SITA_STAND_X, -HU).n, 63);
    EXPECT_EQ(dropSquaresOf(empty, UE_STAND_X, KEI).n, 54);
    EXPECT_EQ(dropSquaresOf(empty, UE_STAND_X, KIN).n, 72);
    EXPECT_EQ(dropSquaresOf(empty, UE_STAND_X, -KYOU).n, 0);
}
