#include "opponent/evaluation.h"

#include "opponent/danger.h"
#include "opponent/probes.h"
#include "influence/mate.h"
#include "rules/rules.h"

namespace zazu {

double 盤評価(Position& pos, const InfluenceMaps& maps, const KingSquares& kings, const SearchContext& ctx,
             int COM_LEVEL, int t, int q, int x, int y, int a, int b) {
    const BoardArray& BAN = pos.BAN;
    const BoardArray& S = maps.SITA_SEIRYOKU;
    const BoardArray& U = maps.UE_SEIRYOKU;
    const int Kx = kings.SITA_OU_X, Ky = kings.SITA_OU_Y;
    const int sD = S(a, b), uD = U(a, b);
    const int semeD = maps.SITA_SEME(a, b);
    const int uMK = U(Kx, Ky);
    double v = 0;

    // 1. The bottom king is taken.
    if (t == -OU) return kScoreTakesKing;
    // 2. The top king is left where a bottom piece reaches it.
    if (S(kings.UE_OU_X, kings.UE_OU_Y) >= 1) return kScoreLost;
    // 3. Check.
    if (uMK > 0) {
        if (詰めかMAN(pos, maps, kings) == 1) return q == HU ? kScoreLost : kScoreMates;
        if (semeD == -OU && uD > 0) v = v + 100;
        if (sD == 0) v = v + 10;
    }
    // 4. Drop or promotion.
    if (x < 0) v = v - 5;
    else if (q > ctx.KOHO_KOMA) v = v + 10;
    // 5. Danger sum.
    v = v + 盤評価_COM危険座標(pos, maps, kings, ctx, q, a, b);
    if (COM_LEVEL < 2) return v;

    // 6. Approach to the bottom king.
    const int dx = absolute(a - Kx), dy = absolute(b - Ky);
    if (dx > dy) {
        if (ctx.MOTO_KYORI > dx) v = v + 1;
    } else {
        if (ctx.MOTO_KYORI > dy) v = v + 0.1;
    }

    // 7. The cheapest attacker of the trial piece is pinned to its king.
    const int Ax = maps.SITA_SEME_X(a, b), Ay = maps.SITA_SEME_Y(a, b);
    if (S(Ax, Ay) > 0 && ctx.SITA_IDOU_FUKA(Ax, Ay) == 1 && (sD == 1 || (uD > 0 && uMK > 0 && sD == 2)) &&
        ((Ax == Kx && a != Kx) || (Ay == Ky && b != Ky) || (Ax != Kx && Ay != Ky && (a == Kx || b == Ky))) &&
        移動チェック(pos, a, b, Ax, Ay, ctx.KOHO_KOMA) == 1 &&
        (x < 0 || BAN(ctx.UE_SEME_X_MAE(Ax, Ay), ctx.UE_SEME_Y_MAE(Ax, Ay)) != KARA))
        v = v + absolute(BAN(Ax, Ay));

    // 8. Destination safety.
    if (sD == 0) {
        if (q == KYOU || (absolute(a - Kx) < 3 && absolute(b - Ky) < 3)) {
            const int e = 調査_自王逃道(BAN, maps, kings);
            if (ctx.NIGEMICHI_MAE > e) v = v + (ctx.NIGEMICHI_MAE - e);
        }
    } else if (sD > 0 && uD > 0) {
        if (q > absolute(semeD)) v = v - q + absolute(semeD);
        if (semeD == -OU && uMK > 0 && b < Ky) v = v + q;
    } else if (sD > 0 && uD == 0) {
        if (x < 0) v = v - q - 50;
    }

    // 9. Capture credit.
    if (t != KARA) {
        if (sD == 0) {
            v = v + absolute(t);
            if (t == -TO || t == -NARIKYOU || t == -NARIKEI) v = v + 50;
        } else if (sD > 0 && uD > 0) {
            if (BAN(a, b) < absolute(semeD)) v = v + absolute(t);
        } else if (sD > 0 && uD == 0) {
            if (ctx.SITA_SEIRYOKU_MAE(x, y) > 0 && 調査_移動可場所数(pos, maps, x, y, q) == 0) v = v + absolute(t);
        }
    }

    // 10. Piece terms.
    if (COM_LEVEL < 3 || q == NARIKYOU || q == NARIKEI || q == NARIGIN) return v;
    switch (q) {
        case HU: {
            const int ahead = b < 8 ? BAN(a, b + 1) : KARA;
            if (b < 7) {
                if (ahead == KIN) v = v + 0.5;
                if (ahead < -10 && 調査_移動可場所数(pos, maps, a, b + 1, ahead) == 0) v = v + absolute(ahead);
                if (sD == 0 || uD > 0) {
                    v = v + 0.5;
                    if (a > 1 && BAN(a - 1, b + 2) <= -110) v = v + 0.5;
                    if (a < 9 && BAN(a + 1, b + 2) <= -110) v = v + 0.5;
                }
            }
            if (x < 0) {
                if (uD > 0 && b > 1 && BAN(a, b - 1) >= 100 && (pos.SITA_MOCHI(1) > 0 || pos.SITA_MOCHI(2) > 0))
                    v = v + 6;
                if (!(S(Ax, Ay) == 0 && ctx.UE_SEIRYOKU_MAE(Ax, Ay) > 0) && uD > 0 && Ax == a && semeD == -KYOU &&
                    b < Ay)
                    v = v + 120;
            } else {
                v = v - 0.1;
                const int mamori = maps.UE_MAMORI(a, b);
                if (mamori == KIN || mamori == GIN) v = v + 0.6;
                if (b < 8) {
                    if (mamori == KYOU) v = v + 1;
                    // Two rows ahead lies off the board from row 7: the test is then not met.
                    if (S(a, b + 1) == 0 && b + 2 <= 8 && BAN(a, b + 2) <= -30) v = v + 1;
                    if (b < 7 && ahead == -HU && S(a, b + 1) > 0) v = v - 5;
                    if (U(x, y) == 1 && t == -HU && semeD == -KYOU) v = v + 50;
                    if (ahead <= -10) {
                        if (uD > sD) v = v + 1;
                        else if (ahead == -HU) v = v - 5;
                        else if (uD > 0 && ctx.SITA_SEIRYOKU_MAE(a, b + 1) == 0 && ctx.UE_SEIRYOKU_MAE(a, b + 1) > 0)
                            v = v - 1;
                        else if (uD > 0 && uD >= sD) v = v + 5;
                        else if (uD == 0 && sD == 0) v = v + 1;
                    }
                }
            }
            break;
        }
        case TO:
            if (uD >= sD) v = v + 1;
            break;
        case KYOU:
            if (x == UE_STAND_X && b < 8) {
                if (pos.SITA_MOCHI(1) > 0 && S(a, b + 1) > 0 && sD == 0) v = v - 10;
                if (BAN(a, b + 1) <= -20 && (sD == 0 || uD >= sD)) {
                    for (int k = b + 2; k <= 8; ++k) {
                        const int c = BAN(a, k);
                        if (c == KARA) continue;
                        if (移動チェック(pos, a, b + 1, a, k, KYOU) == 1 && c < -20) v = v + absolute(c);
                        break;
                    }
                }
            } else if (t == KARA) {
                v = v - 0.9;
            }
            break;
        case KEI:
            v = v - 0.1;
            if (S(a, b + 1) > 0) v = v - 1;
            if (b < 7 && a > 1 && a < 9 && S(a - 1, b + 2) > 0 && S(a + 1, b + 2) > 0) v = v - 1;
            break;
        case GIN:
            if (b > 1) {
                if (b > y && x == a) v = v - 0.1;
                if (BAN(a, b - 1) == KEI) v = v - 0.5;
                if (a == 7 && b == 3 && BAN(8, 3) == HU && BAN(8, 5) == -HU) v = v + 115;
            }
            break;
        case KIN:
            if (b > y && a != x) v = v - 0.5;
            if (b == 2 && y == 1 && BAN(a, 3) == KARA) v = v + 0.6;
            break;
        case OU:
            if (ctx.UE_IDOU_FUKA_ARI == 1) v = v + 10;
            if (uD > ctx.UE_SEIRYOKU_MAE(a, b)) v = v + 1;
            if (調査_移動可場所数(pos, maps, a, b, OU) < 2) v = v - 20;
            break;
        default: break;
    }
    return v;
}

}  // namespace zazu
