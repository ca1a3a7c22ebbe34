// The one way to change the game's state directly, from outside the game layer: the script
// driver's door (src/app/script_*.cpp).
//
// The driver is a white-box harness: its fixed commands `set` and `dump` reach any field of the
// game by its design name, `board` and `redraw` replace the board and redraw it, and `call` runs
// the game's procedures one at a time. Everyone else goes through Zazu's public face: the window
// through its events, readers through its const views, tests and tools through the game model's
// operations, whose notices keep the views in step. Only the driver includes this header.
#pragma once

#include <cstdint>

#include "game/zazu.h"

namespace zazu {

class StateAccess {
public:
    explicit StateAccess(Zazu& game) : game_(game) {}

    // The records the design's procedures work on, together: the window's (maps, search context,
    // input, options), the position, the sides and the kings' squares.
    struct Records {
        GameState& g;
        Position& pos;
        Sides& sides;
        KingSquares& kings;
    };
    Records records() const { return {game_.g, game_.model_.pos_, game_.model_.sides_, game_.model_.kings_}; }

    // The window's records of the game: the maps and search context, the input, the options.
    GameState& state() const { return game_.g; }
    // The model's fields.
    Position& position() const { return game_.model_.pos_; }
    Sides& sides() const { return game_.model_.sides_; }
    KingSquares& kings() const { return game_.model_.kings_; }
    MoveLog& log() const { return game_.model_.log_; }
    ClockTotals& clockTotals() const { return game_.model_.clocks_; }
    std::int32_t& moveNumber() const { return game_.model_.TESUU_; }
    // The running turn's time and the screen.
    ClockTimes& clockTimes() const { return game_.clocks.times; }
    Screen& screen() const { return game_.screen; }
    GameModel& model() const { return game_.model_; }

    // The game's own procedures, one at a time.
    void 初期設定() const { game_.初期設定(); }
    void com_ban() const { game_.com_ban(); }

private:
    Zazu& game_;
};

}  // namespace zazu
