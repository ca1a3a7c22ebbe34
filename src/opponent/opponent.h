// The computer opponent's one entry point: the top side's move for a position and a level.
//
// This folder owns how the computer chooses and what a handicap takes off: this entry point, the
// one-move search (search.h) with its context and probes (search_context.h, probes.h), the score
// of a trial move (evaluation.h), the danger sum (danger.h), the handicap ladder (handicap.h),
// and the outside engine's client with its ladder of levels (engine_*.h) and the one rule all its
// levels keep beside it (king_capture.h). It builds on the rules and the influence survey and on
// nothing of the game or the window. The game asks here and plays what comes back; it knows
// nothing else of how the move was found, so another opponent goes behind chooseMove.
#pragma once

#include <functional>
#include <string>

#include "influence/maps.h"
#include "opponent/engine_player.h"
#include "opponent/search.h"
#include "opponent/search_context.h"
#include "rules/state.h"

namespace zazu {

// What the opponent is asked with. The position, maps, kings and context are worked on in place
// as the search says (the position is as it was on return); NARI_KOMA receives the promoted code
// each time the promotion survey finds one.
struct MoveRequest {
    Position& pos;
    InfluenceMaps& maps;
    KingSquares& kings;
    SearchContext& ctx;
    int level;                  // COM_LEVEL, 1..3
    i16& NARI_KOMA;
    std::function<void()> tick;  // the clock's tick, run now and then while the choice is made
    // An outside engine's step (1..kEngineSteps) instead of the built-in search; 0 for none.
    int engineStep = 0;
    EnginePlayer* engine = nullptr;
    std::function<void()> idle;  // run while the engine thinks: the window stays alive
};

// The choice, or why the engine could not make it (then `move` is not found and `failure` says
// why in a sentence; the engine has been stopped, and the caller may ask again without it).
struct MoveChoice {
    ChosenMove move;
    std::string failure;
};

MoveChoice chooseMove(const MoveRequest& request);

}  // namespace zazu
