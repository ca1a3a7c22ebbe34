// Every move of one side in a position, as the rules allow them.
#pragma once

#include "rules/movegen.h"
#include "rules/rules.h"

namespace zazu {

// Calls f(move) for every move of the side (top when `top`), in scan order: board moves by
// origin, then destination, each promotion choice as its own move (unpromoted first, left out
// where promotion is forced); then drops by hand kind and destination. The two-pawn flags are
// used as they stand: refresh them first.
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
                    if (移動後チェック(ty, c)) f(Move::onBoard(x, y, tx, ty, c, c));
                    f(Move::onBoard(x, y, tx, ty, c, promoted));
                } else {
                    f(Move::onBoard(x, y, tx, ty, c, c));
                }
            }
        }
    const SmallArray<5>& hand = top ? pos.UE_MOCHI : pos.SITA_MOCHI;
    for (int k = 1; k <= 5; ++k) {
        if (hand(k) <= 0) continue;
        const Move kind = Move::drop(k, top, 0, 0);
        const DropSquares to = dropSquaresOf(pos, standColumn(top), kind.before);
        for (int i = 0; i < to.n; ++i) {
            Move m = kind;
            m.toX = to.at[i].x, m.toY = to.at[i].y;
            f(m);
        }
    }
}

}  // namespace zazu
