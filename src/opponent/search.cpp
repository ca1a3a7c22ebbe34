#include "opponent/search.h"

#include "influence/survey.h"
#include "opponent/evaluation.h"
#include "opponent/probes.h"
#include "rules/movegen.h"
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

namespace {

// One search: the records it works on, the level, and the best candidate so far.
struct Search {
    Position& pos;
    InfluenceMaps& maps;
    KingSquares& kings;
    SearchContext& ctx;
    int level;
    i16& NARI_KOMA;
    double best = -99999;
    SearchResult chosen;

    Search(Position& p, InfluenceMaps& m, KingSquares& k, SearchContext& c, int l, i16& nari)
        : pos(p), maps(m), kings(k), ctx(c), level(l), NARI_KOMA(nari) {}

    double score(const Move& m, int captured) { return 盤評価(pos, maps, kings, ctx, level, m, captured); }
    void survey() { 勢力調査(pos.BAN, maps, kings); }
};

// A candidate's score and the code it leaves on its destination.
struct Scored {
    double value;
    i16 after;
};

// Board move, 1: the candidate's code and its king distance go into the context.
void setBoardCandidate(Search& s, int r, int i) {
    s.ctx.KOHO_KOMA = s.pos.BAN.v[r][i];
    const int dx = absolute(r - s.kings.SITA_OU_X), dy = absolute(i - s.kings.SITA_OU_Y);
    s.ctx.MOTO_KYORI = i16(dx > dy ? dx : dy);
}

// Board move, 2 to 5: the trial on BAN, surveyed and scored as it may promote (both choices
// where promotion is optional; a pawn that may promote always does, its score the better one),
// then undone. The maps are left describing the last trial.
Scored tryBoardMove(Search& s, int r, int i, int sx, int sy, i16 captured) {
    BoardArray& BAN = s.pos.BAN;
    const i16 koma = s.ctx.KOHO_KOMA;
    BAN.v[r][i] = KARA;
    BAN.v[sx][sy] = koma;
    Scored result;
    if (調査_駒成(r, i, sx, sy, koma, s.NARI_KOMA) == 0) {
        s.survey();
        result = {s.score(Move::onBoard(r, i, sx, sy, koma, koma), captured), koma};
    } else if (const i16 promoted = s.NARI_KOMA; 移動後チェック(sy, koma) == 0) {
        BAN.v[sx][sy] = promoted;
        s.survey();
        result = {s.score(Move::onBoard(r, i, sx, sy, koma, promoted), captured), promoted};
    } else {
        s.survey();
        result = {s.score(Move::onBoard(r, i, sx, sy, koma, koma), captured), koma};
        BAN.v[sx][sy] = promoted;
        s.survey();
        const double withPromotion = s.score(Move::onBoard(r, i, sx, sy, koma, promoted), captured);
        if (withPromotion > result.value) result = {withPromotion, promoted};
        if (koma == HU) result.after = promoted;
    }
    BAN.v[sx][sy] = captured;
    BAN.v[r][i] = koma;
    return result;
}

// Board move, 6, and drop, 2: a strictly better score makes the candidate the chosen move.
bool keepIfBetter(Search& s, const Scored& scored, Move m) {
    if (!(scored.value > s.best)) return false;
    s.best = scored.value;
    m.before = s.ctx.KOHO_KOMA;
    m.after = scored.after;
    s.chosen = {true, m, s.best};
    return true;
}

// Every board move of the top side, by origin column (one clock tick each), origin row,
// destination column and row. Returns true when a move that takes the bottom king ended the
// search.
bool searchBoardMoves(Search& s, SearchTick tick, void* tickArg) {
    const BoardArray& BAN = s.pos.BAN;
    for (int r = 1; r <= 9; ++r) {
        tick(tickArg);
        for (int i = 1; i <= 8; ++i) {
            if (BAN.v[r][i] < 10) continue;
            // Every trial is undone before the next, so the destinations found on the board as it
            // stands are those a test of each square in turn would pass.
            const Destinations to = destinationsOf(s.pos, r, i, BAN.v[r][i]);
            for (int n = 0; n < to.n; ++n) {
                const int sx = to.at[n].x, sy = to.at[n].y;
                setBoardCandidate(s, r, i);
                const i16 captured = BAN.v[sx][sy];
                const Scored scored = tryBoardMove(s, r, i, sx, sy, captured);
                if (keepIfBetter(s, scored, Move::onBoard(r, i, sx, sy, 0, 0)) && captured == -OU) return true;
            }
        }
    }
    return false;
}

// Drop, 1: the dropped piece on BAN, surveyed, scored and lifted again.
Scored tryDrop(Search& s, int kind, int sx, int sy) {
    BoardArray& BAN = s.pos.BAN;
    const i16 w = s.ctx.KOHO_KOMA;
    BAN.v[sx][sy] = w;
    s.survey();
    const double value = s.score(Move::drop(kind, true, sx, sy), KARA);
    BAN.v[sx][sy] = KARA;
    return {value, w};
}

// Every drop of the top side, by hand kind (one clock tick each), destination column and row,
// until one mates.
void searchDrops(Search& s, SearchTick tick, void* tickArg) {
    if (s.pos.UE_MOCHI_SU <= 0) return;
    for (int k = 1; k <= 5; ++k) {
        tick(tickArg);
        if (s.pos.UE_MOCHI(k) <= 0) continue;
        const i16 w = kHandKindCode[k];
        s.ctx.KOHO_KOMA = w;
        const DropSquares to = dropSquaresOf(s.pos, UE_STAND_X, w);
        for (int n = 0; n < to.n; ++n) {
            const int sx = to.at[n].x, sy = to.at[n].y;
            if (keepIfBetter(s, tryDrop(s, k, sx, sy), Move::drop(k, true, sx, sy)) && s.best >= kScoreMates) return;
        }
    }
}

}  // namespace

SearchResult com_search_core(Position& pos, InfluenceMaps& maps, KingSquares& kings, SearchContext& ctx,
                           int COM_LEVEL, i16& NARI_KOMA, SearchTick tick, void* tickArg) {
    Search s(pos, maps, kings, ctx, COM_LEVEL, NARI_KOMA);
    fillSearchContext(pos, maps, kings, ctx);
    if (!searchBoardMoves(s, tick, tickArg)) searchDrops(s, tick, tickArg);
    return s.chosen;
}

}  // namespace zazu
