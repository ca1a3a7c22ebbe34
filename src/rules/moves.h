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
    Move m;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (top ? c < 10 : c > -10) continue;
            m.fromX = i16(x), m.fromY = i16(y), m.before = i16(c);
            const Destinations to = destinationsOf(pos, x, y, c);
            for (int i = 0; i < to.n; ++i) {
                const int tx = to.at[i].x, ty = to.at[i].y;
                m.toX = i16(tx), m.toY = i16(ty);
                i16 promoted = 0;
                if (調査_駒成(x, y, tx, ty, c, promoted)) {
                    m.after = i16(c);
                    if (移動後チェック(ty, c)) f(const_cast<const Move&>(m));
                    m.after = promoted;
                    f(const_cast<const Move&>(m));
                } else {
                    m.after = i16(c);
                    f(const_cast<const Move&>(m));
                }
            }
        }
    const SmallArray<5>& hand = top ? pos.UE_MOCHI : pos.SITA_MOCHI;
    for (int k = 1; k <= 5; ++k) {
        if (hand(k) <= 0) continue;
        m = Move::drop(k, top, 0, 0);
        const DropSquares to = dropSquaresOf(pos, standColumn(top), m.before);
        for (int i = 0; i < to.n; ++i) {
            m.toX = to.at[i].x, m.toY = to.at[i].y;
            f(const_cast<const Move&>(m));
        }
    }
}

}  // namespace zazu
