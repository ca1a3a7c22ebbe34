// The one rule every engine level keeps beside the engine: a king that can be taken is taken.
//
// The engine weighs a capture of the king like any other winning move and, at the weaker levels,
// may draw another; a person would see a computer that could have won and did not. So the side
// to move's capture of the opposing king is looked for before the engine is asked.
#pragma once

#include <optional>

#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

// A move of the side to move (`top`) that captures the opposing king, the first in scan order
// (by origin, then destination, unpromoted before promoted); none when there is none.
std::optional<Move> kingCapture(const Position& pos, bool top);

}  // namespace zazu
