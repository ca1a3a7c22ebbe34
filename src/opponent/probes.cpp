#include "opponent/probes.h"

#include "rules/rules.h"

namespace zazu {

namespace {

// The squares holding `code`, in scan order; returns how many.
int squaresHolding(const BoardArray& BAN, int code, Square (&out)[72]) {
    int n = 0;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y)
            if (BAN.v[x][y] == code) out[n++] = {static_cast<signed char>(x), static_cast<signed char>(y)};
    return n;
}

}  // namespace

void 調査_移動不可駒(Position& pos, const KingSquares& kings, SearchContext& ctx) {
    BoardArray& BAN = pos.BAN;
    // Lifting a bottom piece never adds or removes a top lance, and the other way round, so the
    // lances can be listed once.
    Square topLances[72], bottomLances[72];
    const int nTop = squaresHolding(BAN, KYOU, topLances);
    const int nBottom = squaresHolding(BAN, -KYOU, bottomLances);

    ctx.UE_IDOU_FUKA_ARI = 0;
    for (int X = 1; X <= 9; ++X) {
        for (int Y = 1; Y <= 8; ++Y) {
            ctx.SITA_IDOU_FUKA.v[X][Y] = 0;
            const i16 v = BAN.v[X][Y];
            if (v == KARA) continue;
            BAN.v[X][Y] = KARA;
            if (v <= -10) {
                for (int i = 0; i < nTop; ++i)
                    if (移動チェック(pos, topLances[i].x, topLances[i].y, kings.SITA_OU_X, kings.SITA_OU_Y, KYOU) == 1)
                        ctx.SITA_IDOU_FUKA.v[X][Y] = 1;
            } else {
                for (int i = 0; i < nBottom; ++i)
                    if (移動チェック(pos, bottomLances[i].x, bottomLances[i].y, kings.UE_OU_X, kings.UE_OU_Y, -KYOU) ==
                        1)
                        ctx.UE_IDOU_FUKA_ARI = 1;
            }
            BAN.v[X][Y] = v;
        }
    }
}

int 調査_移動可場所数(const Position& pos, const InfluenceMaps& maps, int X0, int Y0, int p) {
    const BoardArray& cover = p >= 10 ? maps.SITA_SEIRYOKU : maps.UE_SEIRYOKU;
    int count = 0;
    for (int X = 1; X <= 9; ++X)
        for (int Y = 1; Y <= 8; ++Y)
            if (移動チェック(pos, X0, Y0, X, Y, p) == 1 && cover.v[X][Y] <= 0) ++count;
    return count;
}

int 調査_自守駒MAN_直進駒(const BoardArray& BAN, int X, int Y) {
    // With (X, Y) emptied, a bottom lance on (X, r) may move onto it exactly when every square
    // strictly between is empty (the destination is empty, the ray is straight up). The board
    // itself is never changed. A destination off the board is never reachable.
    const bool target = onBoard(X, Y);
    bool clear = true;
    for (int r = Y + 1; r <= 8; ++r) {
        const int c = BAN(X, r);
        if (c >= 10) return 0;
        if (c == -KYOU) return (target && clear) ? 1 : 0;
        if (c != KARA) clear = false;
    }
    return 0;
}

int 調査_自王逃道(const BoardArray& BAN, const InfluenceMaps& maps, const KingSquares& kings) {
    const int kx = kings.SITA_OU_X, ky = kings.SITA_OU_Y;
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = kx + dx, y = ky + dy;
            if ((dx == 0 && dy == 0) || !onBoard(x, y)) continue;
            if (BAN.v[x][y] == KARA && maps.UE_SEIRYOKU.v[x][y] == 0) ++n;
        }
    return n;
}

}  // namespace zazu
