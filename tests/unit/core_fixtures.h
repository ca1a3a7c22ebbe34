// Positions the core's tests are built from: the start position, a few pieces on an empty board,
// and the same with pieces in hand or written as rows the way the script driver takes a board.
#pragma once

#include <array>
#include <cstdlib>
#include <vector>

#include "rules/rules.h"

namespace zazu::fixtures {

// One piece on one square.
struct Placed {
    int x, y, code;
};

// Counts by hand kind: pawn, lance, knight, silver, gold.
using Hand = std::array<int, 5>;

inline Position startPosition() {
    Position p;
    初期配置(p);
    return p;
}

// The pieces on an empty board, hands empty; the two-pawn flags are left clear.
inline Position withPieces(const std::vector<Placed>& pieces) {
    Position p;
    for (const auto& q : pieces) p.BAN.set(q.x, q.y, q.code);
    return p;
}

// The pieces with the hands given (totals to match) and the two-pawn flags refreshed.
inline Position makePosition(const std::vector<Placed>& pieces, Hand sita = {}, Hand ue = {}) {
    Position p = withPieces(pieces);
    for (int k = 1; k <= 5; ++k) {
        p.SITA_MOCHI.set(k, sita[size_t(k - 1)]);
        p.UE_MOCHI.set(k, ue[size_t(k - 1)]);
        p.SITA_MOCHI_SU = i16(p.SITA_MOCHI_SU + sita[size_t(k - 1)]);
        p.UE_MOCHI_SU = i16(p.UE_MOCHI_SU + ue[size_t(k - 1)]);
    }
    調査_2歩フラグ設定(p);
    return p;
}

// Rows 1 to 8, nine codes each, as the script driver's `board` command takes them.
inline Position rowsPosition(const char* text, Hand sita = {}, Hand ue = {}) {
    std::vector<Placed> pieces;
    const char* s = text;
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 9; ++x) {
            char* end = nullptr;
            const long v = std::strtol(s, &end, 10);
            s = end;
            if (v != 0) pieces.push_back({x, y, int(v)});
        }
    return makePosition(pieces, sita, ue);
}

}  // namespace zazu::fixtures
