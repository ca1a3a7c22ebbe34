// The score of one trial move of the computer (the top side).
#pragma once

#include "influence/maps.h"
#include "opponent/search_context.h"
#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

// Scores for the three decided outcomes; every other score stays far inside them.
constexpr double kScoreTakesKing = 9999;
constexpr double kScoreMates = 9998;
constexpr double kScoreLost = -9998;  // own king left attacked, or a mate by an unpromoted pawn

// The score of the trial `move` of the top side, which took `captured` (KARA for none, and for
// every drop). The trial position is on BAN (move.after on the destination), the maps and king
// squares describe it, and ctx was filled when the search began (KOHO_KOMA and MOTO_KYORI for
// this candidate). COM_LEVEL 1 stops after the danger sum, 2 before the piece terms.
//
// The mate test and the probes place pieces on BAN for a moment and always put them back, so
// BAN and the maps are as they were when this returns. Terms are summed in a fixed order.
double 盤評価(Position& pos, const InfluenceMaps& maps, const KingSquares& kings, const SearchContext& ctx,
             int COM_LEVEL, const Move& move, int captured);

}  // namespace zazu
