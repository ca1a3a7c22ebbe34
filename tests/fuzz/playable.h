// What every position that play can reach holds, said here on its own (not through the readers'
// checks), so that the fuzz targets test each position a file leads to against the rules:
// - no unpromoted pawn or lance on the row it moves toward last, no unpromoted knight on the
//   last two (they could never move again);
// - at most one unpromoted pawn of a side in a column;
// - no hand below zero, each hand's total its kinds' sum;
// - no more of a kind than the set has (18 pawns, 4 of the others), one king a side (none for
//   a side whose king was just taken).
#pragma once

#include "rules/state.h"

namespace zazu::fuzzing {

inline bool playable(const Position& p, bool kingTaken) {
    int count[6] = {}, kings[2] = {};
    for (int x = 1; x <= 9; ++x) {
        int pawns[2] = {};
        for (int y = 1; y <= 8; ++y) {
            const int c = p.BAN(x, y);
            switch (c) {
                case -10: case -20: if (y == 1) return false; break;
                case -30: if (y <= 2) return false; break;
                case 10: case 20: if (y == 8) return false; break;
                case 30: if (y >= 7) return false; break;
                default: break;
            }
            if ((c == 10 || c == -10) && ++pawns[c > 0] > 1) return false;
            const int a = c < 0 ? -c : c;
            if (a == 950) ++kings[c > 0];
            else if (a == 10 || a == 11) ++count[1];
            else if (a == 20 || a == 21) ++count[2];
            else if (a == 30 || a == 31) ++count[3];
            else if (a == 100 || a == 101) ++count[4];
            else if (a == 110) ++count[5];
            else if (c != 0) return false;
        }
    }
    int sita = 0, ue = 0;
    for (int k = 1; k <= 5; ++k) {
        if (p.SITA_MOCHI(k) < 0 || p.UE_MOCHI(k) < 0) return false;
        sita += p.SITA_MOCHI(k), ue += p.UE_MOCHI(k);
        count[k] += p.SITA_MOCHI(k) + p.UE_MOCHI(k);
    }
    if (sita != p.SITA_MOCHI_SU || ue != p.UE_MOCHI_SU) return false;
    if (count[1] > 18 || count[2] > 4 || count[3] > 4 || count[4] > 4 || count[5] > 4) return false;
    const int kingsLeft = kings[0] + kings[1];
    return kings[0] <= 1 && kings[1] <= 1 && kingsLeft == (kingTaken ? 1 : 2);
}

}  // namespace zazu::fuzzing
