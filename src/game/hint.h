// The hint (局面 → ヒント): the engine's best move for the side to move, its origin (board square
// or stand cell) and destination outlined in a colour of their own, and the move written under the
// board in the move list's notation (with 成 or 不成 where the piece may choose) with the engine's
// score, until the next click on the window.
#pragma once

#include "game/game_state.h"
#include "game/input_gate.h"
#include "game/model/game_model.h"
#include "game/players.h"
#include "game/screen.h"
#include "game/sounds.h"
#include "platform/platform.h"

namespace zazu {

class Hint {
public:
    // Asks the players' hint engine about the model's position; reads the person's pick and the
    // modes; holds the person's input while the engine thinks.
    Hint(Platform& window, Screen& screen, GameModel& model, GamePlayers& players, const GameState& g,
         GameSounds& sound, InputGate& input)
        : win(window), screen_(screen), model_(model), players_(players), g_(g), sound_(sound), input_(input) {}

    void HINT_Click();
    // The outlines go back to the board's colour and the text goes; nothing when none are shown.
    void erase();
    // The text a hint of move `m` shows in the model's position, with the score the engine gave.
    std::string text(const Move& m, const Score& score) const;

private:
    Platform& win;
    Screen& screen_;
    GameModel& model_;
    GamePlayers& players_;
    const GameState& g_;
    GameSounds& sound_;
    InputGate& input_;
    int cells_[4] = {0, 0, 0, 0};  // origin and destination cells on screen
    bool shown_ = false;
};

}  // namespace zazu
