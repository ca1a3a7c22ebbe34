// Move-sequence counts over the game's own legality test.
#pragma once

#include "rules/state.h"

namespace zazu {

// Sequences of `depth` moves from this position, the top side moving first when topToMove.
// Each promotion choice is its own move; a forced promotion counts once; drops come from the
// mover's own stand with the two-pawn flags of the position; a position whose king has just
// been captured has no moves.
long long perft(const Position& pos, bool topToMove, int depth);

}  // namespace zazu
