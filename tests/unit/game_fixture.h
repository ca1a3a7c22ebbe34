// Games of the game layer for its tests: the game on the recording window (fake_platform.h),
// started as the window's start leaves it but for the settings file and the sounds, and games set
// up through the game model's operations.
#pragma once

#include <memory>

#include "fake_platform.h"
#include "game/zazu.h"
#include "records/game_record.h"
#include "rules/rules.h"
#include "screen_cells.h"

namespace zazu::testing {

// A record of no moves from this position: loaded into the model it puts the position on the
// board, and a start command then plays on from it.
inline GameRecord startingFrom(const Position& start) {
    GameRecord r;
    r.start = start;
    return r;
}

// The game with its window and sound, started.
struct GameFixture {
    FakePlatform win;
    RecordingSound snd;
    std::unique_ptr<Zazu> game;

    GameFixture() { restart(); }
    // A new game object on the same window.
    void restart() {
        game = std::make_unique<Zazu>(win, snd);
        game->startWithoutSettings();
    }
    void click(int x, int y, int button = 1) { clickCell(*game, x, y, button); }
    const GameModel& model() const { return game->model(); }
    std::string lastBox() const { return win.boxes.empty() ? "" : win.boxes.back(); }
};

}  // namespace zazu::testing
