#include "rules/perft.h"

#include "rules/rules.h"

namespace zazu {

namespace {

long long childCount(const Position& pos, bool top, int depth, int fx, int fy, int tx, int ty, int piece) {
    const int captured = pos.BAN(tx, ty);
    if (captured == OU || captured == -OU) return depth == 1 ? 1 : 0;
    if (depth == 1) return 1;
    Position next = pos;
    Sides sides;
    KingSquares kings;
    NoPaint none;
    駒移動(next, sides, kings, fx, fy, tx, ty, piece, none);
    return perft(next, !top, depth - 1);
}

}  // namespace

long long perft(const Position& start, bool top, int depth) {
    if (depth <= 0) return 1;
    Position pos = start;
    調査_2歩フラグ設定(pos);
    long long n = 0;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (top ? c < 10 : c > -10) continue;
            for (int tx = 1; tx <= 9; ++tx)
                for (int ty = 1; ty <= 8; ++ty) {
                    if (!移動チェック(pos, x, y, tx, ty, c)) continue;
                    i16 promoted = 0;
                    if (調査_駒成(x, y, tx, ty, c, promoted)) {
                        if (移動後チェック(ty, c)) n += childCount(pos, top, depth, x, y, tx, ty, c);
                        n += childCount(pos, top, depth, x, y, tx, ty, promoted);
                    } else {
                        n += childCount(pos, top, depth, x, y, tx, ty, c);
                    }
                }
        }
    const SmallArray<5>& hand = top ? pos.UE_MOCHI : pos.SITA_MOCHI;
    const int stand = top ? UE_STAND_X : SITA_STAND_X;
    for (int k = 1; k <= 5; ++k) {
        if (hand(k) <= 0) continue;
        const int code = top ? kHandKindCode[k] : -kHandKindCode[k];
        const int fy = top ? k : k + 3;
        for (int tx = 1; tx <= 9; ++tx)
            for (int ty = 1; ty <= 8; ++ty)
                if (移動チェック(pos, stand, fy, tx, ty, code))
                    n += childCount(pos, top, depth, stand, fy, tx, ty, code);
    }
    return n;
}

}  // namespace zazu
