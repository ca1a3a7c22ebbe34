// Stepping through the move log: 戻 takes the last move back, 進 makes the next one again, and a
// click on the move list goes to a row as that many steps would; 反転 turns the board round. The model
// makes each step; each redraws only what it changes.
#pragma once

#include <functional>

#include "game/clocks.h"
#include "game/game_state.h"
#include "game/model/game_model.h"
#include "game/screen.h"
#include "game/sounds.h"
#include "platform/platform.h"

namespace zazu {

class Replay {
public:
    // Steps the model's log; sets the person's input (a step restarts the turn) and reads the
    // modes; `redraw` draws the whole screen again (after a reversal).
    Replay(Platform& window, GameModel& model, GameState& g, Screen& screen, Clocks& clocks, GameSounds& sound,
           std::function<void()> redraw)
        : win(window), model_(model), g_(g), screen_(screen), clocks_(clocks), sound_(sound),
          redraw_(std::move(redraw)) {}

    void REPLAY_Click();
    void AFTER_Click();
    void REVERSE_Click();
    // A click on row `row` of the move list: the position, clocks, log and screen that as many
    // 戻 or 進 would leave, each refused as it would be, with one piece sound at the end. The
    // steps are made at once and drawn once, however many rows lie between.
    void goToRow(int row);

private:
    // All the steps of a jump but its last, to stand after logged move `to`, drawn once.
    void stepOverAllButLast(int to);
    void pieceSound() {
        if (!quiet_) sound_.play(sound_.oto.OTO_KOMAOTO);
    }

    Platform& win;
    GameModel& model_;
    GameState& g_;
    Screen& screen_;
    Clocks& clocks_;
    GameSounds& sound_;
    std::function<void()> redraw_;
    bool quiet_ = false;  // the steps of a move-list click make one piece sound, at the end
};

}  // namespace zazu
