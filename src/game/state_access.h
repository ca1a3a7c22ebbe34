// The one way to change the game's state and parts directly, from outside the game layer.
//
// Everyone else goes through Zazu's public face: the window through its events, readers through
// its const views. Two kinds of code need more, and only they include this header:
// - the script driver (src/app/script_*.cpp), a white-box harness: its language sets and reads
//   any field of the game by name and calls the game's procedures one at a time;
// - tests and benchmarks that set up a position, a hand or a log that no short sequence of
//   clicks reaches, or that run one start-up step or a procedure of one of its parts on its own.
// Where a test only does what a person does, it goes through the events instead.
#pragma once

#include "game/zazu.h"

namespace zazu {

class StateAccess {
public:
    explicit StateAccess(Zazu& game) : game_(game) {}

    // The state and the parts, to change.
    GameState& state() const { return game_.g; }
    MoveHistory& history() const { return game_.history; }
    Clocks& clocks() const { return game_.clocks; }
    Screen& screen() const { return game_.screen; }
    GameSounds& sounds() const { return game_.sound; }

    // The game's own procedures, one at a time.
    void 起動定数() const { game_.起動定数(); }
    void 初期設定() const { game_.初期設定(); }
    void 画面_再描画() const { game_.画面_再描画(); }
    void 駒移動(int fx, int fy, int tx, int ty, int piece) const { game_.駒移動(fx, fy, tx, ty, piece); }
    void com_ban() const { game_.com_ban(); }

private:
    Zazu& game_;
};

}  // namespace zazu
