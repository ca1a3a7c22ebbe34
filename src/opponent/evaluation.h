// The score of one trial move of the computer (the top side).
#pragma once

#include "influence/maps.h"
#include "opponent/search_context.h"
#include "rules/state.h"

namespace zazu {

// Scores for the three decided outcomes; every other score stays far inside them.
constexpr double kScoreTakesKing = 9999;
constexpr double kScoreMates = 9998;
constexpr double kScoreLost = -9998;  // own king left attacked, or a mate by an unpromoted pawn

// t: the code the trial move captured (KARA for none and for every drop); q: the code now on
// the destination (a, b), promoted when the trial promotes; (x, y): the origin, or (-1, kind)
// for a drop. The trial position is on BAN, the maps and king squares describe it, and ctx was
// filled when the search began (KOHO_KOMA and MOTO_KYORI for this candidate). COM_LEVEL 1 stops
// after the danger sum, 2 before the piece terms.
//
// The mate test and the probes place pieces on BAN for a moment and always put them back, so
// BAN and the maps are as they were when this returns. Terms are summed in a fixed order.
double 盤評価(Position& pos, const InfluenceMaps& maps, const KingSquares& kings, const SearchContext& ctx,
             int COM_LEVEL, int t, int q, int x, int y, int a, int b);

}  // namespace zazu
