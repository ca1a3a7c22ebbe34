// The hint's outlines: the origin (board square or stand cell) and destination of the engine's
// best move, in a colour of their own until the next click on the window.
#pragma once

#include "game/screen.h"

namespace zazu {

class HintOutlines {
public:
    explicit HintOutlines(Screen& screen) : screen_(screen) {}

    void show(int ox, int oy, int tx, int ty);
    // The outlines go back to the board's colour; nothing when none are shown.
    void erase();

private:
    Screen& screen_;
    int cells_[4] = {0, 0, 0, 0};
    bool shown_ = false;
};

}  // namespace zazu
