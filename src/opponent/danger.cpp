#include "opponent/danger.h"

#include "opponent/probes.h"
#include "rules/rules.h"

namespace zazu {

double 盤評価_COM危険座標(const Position& pos, const InfluenceMaps& maps, const KingSquares& kings,
                          const SearchContext& ctx, int q, int a, int b) {
    const BoardArray& BAN = pos.BAN;
    const BoardArray& S = maps.SITA_SEIRYOKU;
    const BoardArray& U = maps.UE_SEIRYOKU;
    const int ueX = kings.UE_OU_X, ueY = kings.UE_OU_Y;
    const int sitaX = kings.SITA_OU_X, sitaY = kings.SITA_OU_Y;
    const bool handSilverOrGold = pos.SITA_MOCHI(4) > 0 || pos.SITA_MOCHI(5) > 0;
    // Fork terms need the trial piece to stand where the bottom side does not reach.
    const bool destUncovered = S(a, b) == 0;

    double sum = 0;
    int forks = 0;
    int cheapestFork = 9999;

    for (int X = 1; X <= 9; ++X) {
        for (int Y = 1; Y <= 8; ++Y) {
            const int c = BAN.v[X][Y];
            const int s = S.v[X][Y];
            const int u = U.v[X][Y];
            if (c == KARA) {
                if (s > 0) {
                    if (absolute(ueX - X) < 2 && absolute(ueY - Y) < 2) {
                        sum = sum - 0.5 * s;
                        if (u == 1 && s > 1) sum = sum - 10;
                        if (handSilverOrGold) sum = sum - 10;
                    }
                    if (u == 0 && Y < 4) {
                        sum = sum - 0.1;
                        if (調査_自守駒MAN_直進駒(BAN, X, Y) == 1) sum = sum - 10;
                    }
                    if (Y < 4 && BAN(X, Y + 1) == -HU && s >= u) {
                        sum = sum - 30;
                        if (調査_自守駒MAN_直進駒(BAN, X, Y + 1) == 1) sum = sum - 70;
                    }
                }
                if (pos.SITA_MOCHI_SU > 0) {
                    // A lance dropped here would hit a valuable top piece right above and, through
                    // it, the first piece further up.
                    if (pos.SITA_MOCHI(2) > 0 && Y > 2 && BAN(X, Y - 1) > 20 && (s > 0 || u == 0)) {
                        for (int r = Y - 2; r >= 1; --r) {
                            const int k = BAN(X, r);
                            if (k == KARA) continue;
                            if (k > 20) sum = sum - 100 - k / 2.0;
                            break;
                        }
                    }
                    // A knight dropped here would fork two top pieces.
                    if (pos.SITA_MOCHI(3) > 0 && (s > 0 || u == 0) && Y > 2 && X > 1 && X < 9 &&
                        BAN(X - 1, Y - 2) > 10 && BAN(X + 1, Y - 2) > 10)
                        sum = sum - 20;
                    if (u == 0) {
                        if (Y == 2 && BAN(X, 1) == KEI) sum = sum - 5;
                        if (Y < 4) sum = sum - 0.1;
                        // A silver dropped here would fork two undefended top pieces on a diagonal.
                        if (pos.SITA_MOCHI(4) > 0 && Y > 1 && Y < 8 && X > 1 && X < 9) {
                            if (BAN(X - 1, Y - 1) >= 10 && BAN(X + 1, Y + 1) >= 10 && U(X - 1, Y - 1) == 0 &&
                                U(X + 1, Y + 1) == 0)
                                sum = sum - 20;
                            if (BAN(X - 1, Y + 1) >= 10 && BAN(X + 1, Y - 1) >= 10 && U(X - 1, Y + 1) == 0 &&
                                U(X + 1, Y - 1) == 0)
                                sum = sum - 20;
                        }
                    }
                }
            } else if (c >= 10) {
                const int seme = maps.SITA_SEME.v[X][Y];
                const int cheapest = absolute(seme);
                const int Ax = maps.SITA_SEME_X.v[X][Y], Ay = maps.SITA_SEME_Y.v[X][Y];
                if (c == OU && Y == 1 && S(X, 2) > 0) {
                    sum = sum - 50;
                    if (S(X, 2) >= U(X, 2)) sum = sum - 250;
                    if (handSilverOrGold) sum = sum - 700;
                }
                if (s == 0) continue;
                const int mamori = maps.UE_MAMORI.v[X][Y];
                if (mamori == OU && (s > 1 || c > cheapest)) sum = sum - 100;
                // A pinned attacker is not free to take.
                const int pinned = ctx.SITA_IDOU_FUKA(Ax, Ay);
                if (pinned == 0 && c > cheapest) sum = sum - c + cheapest;
                if (u > 0) {
                    if (pinned == 1) continue;
                    if (s > u && mamori >= cheapest) sum = sum - c;
                    if (Y <= 3 && s == u && BAN(X, Y + 1) != KARA && 調査_自守駒MAN_直進駒(BAN, X, Y + 1) == 1)
                        sum = sum - c - absolute(maps.SITA_SEME(X, Y + 1));
                }
                if (u == 0) {
                    sum = sum - c;
                    if (Y <= 3) sum = sum - 10;
                    const int before = ctx.BAN_MAE.v[X][Y];
                    if (before <= -10) sum = sum + absolute(before);
                    if (Y < 4 && (seme == -HU || seme == -KYOU)) sum = sum - 20;
                }
            } else if (c < 0) {
                if (ctx.UE_SEIRYOKU_MAE.v[X][Y] == 0 && u > 0) {
                    if (Y > 2 && c == -KEI && S(X, Y - 1) == 0 && BAN(X, Y - 1) == GIN) sum = sum + 1;
                    if (absolute(ueX - X) < 3 && absolute(ueY - Y) < 3) sum = sum + 15;
                }
                if (c == -KEI && Y >= 5 && BAN(X, Y - 4) >= 100) {
                    if (X > 1 && BAN(X - 1, Y - 2) >= 0 && U(X - 1, Y - 2) == 0) sum = sum - 1;
                    if (X < 9 && BAN(X + 1, Y - 2) >= 0 && U(X + 1, Y - 2) == 0) sum = sum - 1;
                }
                if (c == -KYOU && X == ueX) sum = sum - 1;
                if (destUncovered && (s == 0 || (X == sitaX && Y == sitaY)) && 移動チェック(pos, a, b, X, Y, q) == 1) {
                    sum = sum + 0.1;
                    ++forks;
                    if (absolute(c) < cheapestFork) cheapestFork = absolute(c);
                }
            }
        }
    }
    if (forks > 1) sum = sum + cheapestFork;
    return sum;
}

}  // namespace zazu
