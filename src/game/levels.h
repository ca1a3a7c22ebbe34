// The computer's level (LEVEL1..3 and the engine's steps after them) and the handicap ladder,
// with their displays and refusals.
#pragma once

#include <functional>

#include "game/game_state.h"
#include "game/model/game_model.h"
#include "game/screen.h"
#include "game/sounds.h"
#include "platform/platform.h"

namespace zazu {

class Levels {
public:
    // Sets the level and handicap options and their check marks, draws them, and reads the mode
    // (the level shows in a game against the computer); a handicap takes a piece off the board
    // of the model before the first move.
    // `engineChosen` runs when a step of the engine becomes the level, so that the engine can be
    // started before it is asked for a move.
    Levels(Platform& window, Options& opt, const i16& mode, Screen& screen, GameSounds& sound, GameModel& model,
           std::function<void()> engineChosen)
        : win(window), opt_(opt), mode_(mode), screen_(screen), sound_(sound), model_(model),
          engineChosen_(std::move(engineChosen)) {}

    // LEVEL1..LEVEL3 (n = 1..3) and the engine's steps (n = 4..): the level shown is cleared
    // first.
    void LEVEL_Click(int n);
    void レベル_設定(int n);
    // At start: the level chosen last, kept by the window, where it can be played (an engine
    // step needs the engine); otherwise the start's LEVEL3 stands.
    void restoreLevel(bool engineFound);
    // △ with +1, ▽ with -1: one step along the handicap ladder, before the first move only.
    void stepHandicap(int d);

private:
    void 描画_メッセージ(int reason);

    Platform& win;
    Options& opt_;
    const i16& mode_;
    Screen& screen_;
    GameSounds& sound_;
    GameModel& model_;
    std::function<void()> engineChosen_;
};

}  // namespace zazu
