// The handicap ladder: which piece each step takes off the start position.
#pragma once

#include "rules/state.h"

namespace zazu {

struct Rung {
    int x, y, code;  // the square a step takes its piece from, and that piece
};

// Steps 1..8 take the top side's pieces, steps -1..-8 the bottom side's, each step one more
// piece in this order: lances, knights, silvers, golds, from the two sides of the king alternately.
// Index 0 is no step.
constexpr Rung kTopRungs[9] = {{0, 0, 0},   {9, 1, KYOU}, {1, 1, KYOU}, {8, 1, KEI}, {2, 1, KEI},
                               {7, 1, GIN}, {3, 1, GIN},  {6, 1, KIN},  {4, 1, KIN}};
constexpr Rung kBottomRungs[9] = {{0, 0, 0},    {1, 8, -KYOU}, {9, 8, -KYOU}, {2, 8, -KEI}, {8, 8, -KEI},
                                  {3, 8, -GIN}, {7, 8, -GIN},  {4, 8, -KIN},  {6, 8, -KIN}};

// The rung of a step other than 0.
constexpr const Rung& rungOf(int step) { return step > 0 ? kTopRungs[step] : kBottomRungs[-step]; }

}  // namespace zazu
