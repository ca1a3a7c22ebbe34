// The computer's one-move search: every legal move and drop of the top side is tried on the
// board, surveyed, scored and taken back; the best score wins, the first one tried among equals.
//
// The game reaches the search through the built-in player (builtin_player.h).
#pragma once

#include <type_traits>
#include <utility>

#include "influence/maps.h"
#include "opponent/search_context.h"
#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

// What the search found: the best move and its score.
struct SearchResult {
    bool found = false;  // false when no candidate was tried (the top side has no legal move)
    Move move;
    double best = -99999;
};

using SearchTick = void (*)(void*);

// The context of a search, taken before its first trial: BAN_MAE, the two-pawn flags,
// NIGEMICHI_MAE from the maps as they stand on entry (whatever survey ran last), then a survey
// of the position, the pin survey, and the snapshots of the cover counts and the lance squares.
void fillSearchContext(Position& pos, InfluenceMaps& maps, KingSquares& kings, SearchContext& ctx);

// The search itself; `tick(tickArg)` is the clock tick (see com_search).
// NARI_KOMA receives the promoted code each time the promotion survey finds one, as the game
// state's field does.
SearchResult com_search_core(Position& pos, InfluenceMaps& maps, KingSquares& kings, SearchContext& ctx,
                           int COM_LEVEL, i16& NARI_KOMA, SearchTick tick, void* tickArg);

// The computer's choice of move for the position on `pos`, in three parts:
// - the context (fillSearchContext);
// - every board move (origin column, origin row, destination column, destination row; both
//   promotion choices where promotion is optional, and a pawn that may promote always does);
//   a move that takes the bottom king ends the search;
// - then every drop (hand kind, destination column, destination row), while no drop reaches a
//   mate score.
// Each trial is made on BAN, surveyed and scored, then undone; BAN is as it was on return, and
// the maps and king squares describe the last trial position. ctx.MOTO_KYORI carries over to
// the drops (and to the next search) from the last board move tried. `tick()` runs once per
// origin column of the board scan and, when the top side holds pieces, once per hand kind.
template <class Tick>
SearchResult com_search(Position& pos, InfluenceMaps& maps, KingSquares& kings, SearchContext& ctx, int COM_LEVEL,
                      i16& NARI_KOMA, Tick&& tick) {
    using T = std::remove_reference_t<Tick>;
    return com_search_core(
        pos, maps, kings, ctx, COM_LEVEL, NARI_KOMA, [](void* p) { (*static_cast<T*>(p))(); },
        const_cast<void*>(static_cast<const void*>(&tick)));
}

}  // namespace zazu
