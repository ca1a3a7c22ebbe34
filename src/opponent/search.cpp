#include "opponent/search.h"

#include "influence/survey.h"
#include "opponent/evaluation.h"
#include "opponent/probes.h"
#include "rules/rules.h"

namespace zazu {

namespace {

void copyBoardSquares(const BoardArray& from, BoardArray& to) {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) to.v[x][y] = from.v[x][y];
}

}  // namespace

void fillSearchContext(Position& pos, InfluenceMaps& maps, KingSquares& kings, SearchContext& ctx) {
    BoardArray& BAN = pos.BAN;
    copyBoardSquares(BAN, ctx.BAN_MAE);
    調査_2歩フラグ設定(pos);
    // Read before this search surveys anything: it describes the maps left by whoever surveyed
    // last.
    ctx.NIGEMICHI_MAE = i16(調査_自王逃道(BAN, maps, kings));
    勢力調査(BAN, maps, kings);
    調査_移動不可駒(pos, kings, ctx);
    copyBoardSquares(maps.SITA_SEIRYOKU, ctx.SITA_SEIRYOKU_MAE);
    copyBoardSquares(maps.UE_SEIRYOKU, ctx.UE_SEIRYOKU_MAE);
    copyBoardSquares(maps.UE_SEME_X, ctx.UE_SEME_X_MAE);
    copyBoardSquares(maps.UE_SEME_Y, ctx.UE_SEME_Y_MAE);
}

ChosenMove com_search_core(Position& pos, InfluenceMaps& maps, KingSquares& kings, SearchContext& ctx,
                           int COM_LEVEL, i16& NARI_KOMA, SearchTick tick, void* tickArg) {
    BoardArray& BAN = pos.BAN;
    ChosenMove chosen;
    double best = -99999;
    fillSearchContext(pos, maps, kings, ctx);

    auto score = [&](int t, int q, int x, int y, int a, int b) {
        return 盤評価(pos, maps, kings, ctx, COM_LEVEL, TrialMove{t, q, x, y, a, b});
    };

    // Moves of the pieces on the board.
    for (int r = 1; r <= 9; ++r) {
        tick(tickArg);
        for (int i = 1; i <= 8; ++i) {
            if (BAN.v[r][i] < 10) continue;
            for (int s = 1; s <= 9; ++s) {
                for (int p = 1; p <= 8; ++p) {
                    if (移動チェック(pos, r, i, s, p, BAN.v[r][i]) != 1) continue;
                    const i16 koma = BAN.v[r][i];
                    ctx.KOHO_KOMA = koma;
                    const int dx = absolute(r - kings.SITA_OU_X), dy = absolute(i - kings.SITA_OU_Y);
                    ctx.MOTO_KYORI = i16(dx > dy ? dx : dy);

                    const i16 d = BAN.v[s][p];
                    BAN.v[r][i] = KARA;
                    BAN.v[s][p] = koma;
                    double value;
                    i16 after;
                    if (調査_駒成(r, i, s, p, koma, NARI_KOMA) == 0) {
                        勢力調査(BAN, maps, kings);
                        value = score(d, koma, r, i, s, p);
                        after = koma;
                    } else if (const i16 promoted = NARI_KOMA; 移動後チェック(p, koma) == 0) {
                        BAN.v[s][p] = promoted;
                        勢力調査(BAN, maps, kings);
                        value = score(d, promoted, r, i, s, p);
                        after = promoted;
                    } else {
                        勢力調査(BAN, maps, kings);
                        value = score(d, koma, r, i, s, p);
                        after = koma;
                        BAN.v[s][p] = promoted;
                        勢力調査(BAN, maps, kings);
                        const double withPromotion = score(d, promoted, r, i, s, p);
                        if (withPromotion > value) {
                            value = withPromotion;
                            after = promoted;
                        }
                        // A pawn that may promote always does; its score stays the better one.
                        if (koma == HU) after = promoted;
                    }
                    BAN.v[s][p] = d;
                    BAN.v[r][i] = koma;

                    if (value > best) {
                        best = value;
                        chosen = {true, i16(r), i16(i), i16(s), i16(p), after, koma, best};
                        if (d == -OU) return chosen;
                    }
                }
            }
        }
    }

    // Drops.
    if (pos.UE_MOCHI_SU > 0) {
        for (int k = 1; k <= 5; ++k) {
            tick(tickArg);
            if (pos.UE_MOCHI(k) <= 0) continue;
            const i16 w = kHandKindCode[k];
            ctx.KOHO_KOMA = w;
            for (int s = 1; s <= 9; ++s) {
                for (int p = 1; p <= 8; ++p) {
                    if (移動チェック(pos, UE_STAND_X, k, s, p, w) != 1) continue;
                    BAN.v[s][p] = w;
                    勢力調査(BAN, maps, kings);
                    const double value = score(KARA, w, UE_STAND_X, k, s, p);
                    BAN.v[s][p] = KARA;
                    if (value > best) {
                        best = value;
                        chosen = {true, i16(UE_STAND_X), i16(k), i16(s), i16(p), w, w, best};
                        if (best >= kScoreMates) return chosen;
                    }
                }
            }
        }
    }
    return chosen;
}

}  // namespace zazu
