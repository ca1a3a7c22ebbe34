// Every move of one side in a position, as the rules allow them.
#pragma once

#include "rules/movegen.h"
#include "rules/rules.h"

namespace zazu {

// Calls f(fx, fy, tx, ty, piece) for every move of the side (top when `top`), in scan order:
// board moves by origin, then destination, each promotion choice as its own move (unpromoted
// first, left out where promotion is forced); then drops by hand kind and destination, from the
// side's own stand (fy is the kind for the top stand, the stand row for the bottom one). The
// two-pawn flags are used as they stand: refresh them first.
template <class F>
void forEachMove(const Position& pos, bool top, F&& f) {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (top ? c < 10 : c > -10) continue;
            const Destinations to = destinationsOf(pos, x, y, c);
            for (int i = 0; i < to.n; ++i) {
                const int tx = to.at[i].x, ty = to.at[i].y;
                i16 promoted = 0;
                if (調査_駒成(x, y, tx, ty, c, promoted)) {
                    if (移動後チェック(ty, c)) f(x, y, tx, ty, c);
                    f(x, y, tx, ty, int(promoted));
                } else {
                    f(x, y, tx, ty, c);
                }
            }
        }
    const SmallArray<5>& hand = top ? pos.UE_MOCHI : pos.SITA_MOCHI;
    const int stand = top ? UE_STAND_X : SITA_STAND_X;
    for (int k = 1; k <= 5; ++k) {
        if (hand(k) <= 0) continue;
        const int code = top ? kHandKindCode[k] : -kHandKindCode[k];
        const int fy = top ? k : k + 3;
        const DropSquares to = dropSquaresOf(pos, stand, code);
        for (int i = 0; i < to.n; ++i) f(stand, fy, int(to.at[i].x), int(to.at[i].y), code);
    }
}

}  // namespace zazu
