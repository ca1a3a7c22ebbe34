// The moves the legality test allows, produced directly from each piece's reach instead of by
// asking the test about every square.
//
// For an origin and a piece code the generator lists exactly the destinations for which
// 移動チェック answers 1, in the order a scan of the destinations by column (1..9) and, within a
// column, by row (1..8) meets them; for a drop the same for every square of the board. The
// search keeps the first of equal scores, so the order is part of the answer. The test stays the
// statement of the rules: a unit test holds the two to the same answers.
#pragma once

#include "rules/state.h"

namespace zazu {

// Up to eight destinations of one piece on the board (a king's eight steps; a lance at most
// seven squares).
struct Destinations {
    int n = 0;
    Square at[8];
};

// Every square of the board, for the drops of one kind.
struct DropSquares {
    int n = 0;
    Square at[72];
};

namespace movegen {

// One piece's steps (dx, dy), sorted by dx then dy: the order of the destination scan.
struct Steps {
    int n;
    signed char d[8][2];
};

constexpr Steps kNoSteps = {0, {}};
constexpr Steps kBottomPawn = {1, {{0, -1}}};
constexpr Steps kTopPawn = {1, {{0, 1}}};
constexpr Steps kBottomKnight = {2, {{-1, -2}, {1, -2}}};
constexpr Steps kTopKnight = {2, {{-1, 2}, {1, 2}}};
constexpr Steps kBottomSilver = {5, {{-1, -1}, {-1, 1}, {0, -1}, {1, -1}, {1, 1}}};
constexpr Steps kTopSilver = {5, {{-1, -1}, {-1, 1}, {0, 1}, {1, -1}, {1, 1}}};
constexpr Steps kBottomGold = {6, {{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}};
constexpr Steps kTopGold = {6, {{-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {1, 1}}};
constexpr Steps kKing = {8, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

// The step table of a code that moves by steps; kNoSteps for lances (rays) and for codes that
// are no piece.
inline const Steps& stepsOf(int piece) {
    switch (piece) {
        case -HU: return kBottomPawn;
        case HU: return kTopPawn;
        case -KEI: return kBottomKnight;
        case KEI: return kTopKnight;
        case -GIN: return kBottomSilver;
        case GIN: return kTopSilver;
        case -KIN:
        case -TO:
        case -NARIKYOU:
        case -NARIKEI:
        case -NARIGIN: return kBottomGold;
        case KIN:
        case TO:
        case NARIKYOU:
        case NARIKEI:
        case NARIGIN: return kTopGold;
        case -OU:
        case OU: return kKing;
        default: return kNoSteps;
    }
}

inline Square square(int x, int y) { return {static_cast<signed char>(x), static_cast<signed char>(y)}; }

}  // namespace movegen

// The destinations of `piece` standing on board square (x, y): exactly the squares for which
// 移動チェック(pos, x, y, tx, ty, piece) = 1, in destination-scan order. A piece of the top side
// (code ≥ 10) may not land on a code ≥ 10, any other on a code ≤ -10; a lance's ray stops at the
// first square that is not KARA and takes it unless it is its own side's.
inline Destinations destinationsOf(const Position& pos, int x, int y, int piece) {
    Destinations out;
    const bool top = piece >= 10;
    const auto& v = pos.BAN.v;
    auto open = [&](int tx, int ty) {
        const int d = v[tx][ty];
        return top ? d < 10 : d > -10;
    };
    if (piece == -KYOU) {
        // Destinations above the lance: the far end of the ray first.
        int ty = y - 1;
        while (ty >= 1 && v[x][ty] == KARA) --ty;
        if (ty < 1 || !open(x, ty)) ++ty;
        for (; ty < y; ++ty) out.at[out.n++] = movegen::square(x, ty);
        return out;
    }
    if (piece == KYOU) {
        for (int ty = y + 1; ty <= 8; ++ty) {
            const int d = v[x][ty];
            if (d != KARA && !open(x, ty)) break;
            out.at[out.n++] = movegen::square(x, ty);
            if (d != KARA) break;
        }
        return out;
    }
    const movegen::Steps& s = movegen::stepsOf(piece);
    for (int i = 0; i < s.n; ++i) {
        const int tx = x + s.d[i][0], ty = y + s.d[i][1];
        if (onBoard(tx, ty) && open(tx, ty)) out.at[out.n++] = movegen::square(tx, ty);
    }
    return out;
}

// The squares where `piece` may be dropped from stand column `stand` (11 bottom, -1 top):
// exactly those for which 移動チェック(pos, stand, any, tx, ty, piece) = 1, in scan order. Empty
// squares only; a pawn not on a column whose two-pawn flag is 1; pawns and lances not on the last
// row, knights not on the last two; a pawn, lance or knight only from its own side's stand.
inline DropSquares dropSquaresOf(const Position& pos, int stand, int piece) {
    DropSquares out;
    int lo = 1, hi = 8;  // the rows allowed
    int ownStand = 0;    // the only stand it may come from, 0 for any
    switch (piece) {
        case -HU:
        case -KYOU: lo = 2, ownStand = SITA_STAND_X; break;
        case -KEI: lo = 3, ownStand = SITA_STAND_X; break;
        case HU:
        case KYOU: hi = 7, ownStand = UE_STAND_X; break;
        case KEI: hi = 6, ownStand = UE_STAND_X; break;
        default: break;
    }
    if (ownStand != 0 && stand != ownStand) return out;
    const bool pawn = piece == HU || piece == -HU;
    const SmallArray<9>& flags = piece < 10 ? pos.SITA_NIFU : pos.UE_NIFU;
    for (int tx = 1; tx <= 9; ++tx) {
        if (pawn && flags.v[tx] == 1) continue;
        const i16* column = pos.BAN.v[tx];
        for (int ty = lo; ty <= hi; ++ty)
            if (column[ty] == KARA) out.at[out.n++] = movegen::square(tx, ty);
    }
    return out;
}

}  // namespace zazu
