// The danger sum of a trial position: what the bottom side threatens on each square and what
// the computer's trial piece threatens in return.
#pragma once

#include "influence/maps.h"
#include "opponent/search_context.h"
#include "rules/state.h"

namespace zazu {

// `q` is the code now standing on the trial's destination (a, b). The trial position is on BAN
// and the maps describe it; ctx holds the snapshots taken when the search began. Reads only.
// The terms are added one by one in a fixed order: the search compares scores with a strict
// "greater than", so the order of the additions is part of the result.
double 盤評価_COM危険座標(const Position& pos, const InfluenceMaps& maps, const KingSquares& kings,
                          const SearchContext& ctx, int q, int a, int b);

}  // namespace zazu
