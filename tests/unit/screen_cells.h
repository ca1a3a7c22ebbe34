// A click in the middle of a grid cell of the window, as a person makes it.
#pragma once

#include "game/screen.h"
#include "platform/platform.h"

namespace zazu::testing {

inline void clickCell(WindowEvents& game, int x, int y, int button = 1) {
    game.onMouseDown(button, BAN_X0 + (x + 0.5) * MASU_W, BAN_Y0 + (y + 0.5) * MASU_H);
}

}  // namespace zazu::testing
