// The views that follow the game model's notices (model/game_model.h) on every road of a move:
// the board and the move number on the screen, the piece sound, and the person's picked piece.
// The kept file (kept_game.h) and the move list (move_list_view.h) follow the log the same way.
#pragma once

#include "game/game_state.h"
#include "game/model/game_model.h"
#include "game/screen.h"
#include "game/sounds.h"

namespace zazu {

// The screen: the move number as a move is recorded, and each cell and stand as the move
// changes it.
class BoardView : public GameObserver {
public:
    BoardView(Screen& screen, const GameModel& model) : screen_(screen), model_(model) {}

    void moveRecorded(int, const Player&) override;
    void standChanged(bool top) override;
    void cellEmptied(int x, int y) override;
    void piecePlaced(int x, int y, int code) override;

private:
    Screen& screen_;
    const GameModel& model_;
};

// The piece sound of a move: the person hears the piece as it is set down, before the screen
// shows it; the computer's move sounds once it is shown.
class MoveSounds : public GameObserver {
public:
    explicit MoveSounds(GameSounds& sounds) : sounds_(sounds) {}

    void moveStarting(const Player& mover) override;
    void moveMade(int, const Player& mover) override;

private:
    GameSounds& sounds_;
};

// The person's picked piece: once the person's move is recorded, nothing is picked and the
// outlines of its origin, its destination and its reach are taken away.
class PickedPiece : public GameObserver {
public:
    PickedPiece(Screen& screen, InputState& input) : screen_(screen), in_(input) {}

    void moveRecorded(int, const Player& mover) override;

private:
    Screen& screen_;
    InputState& in_;
};

}  // namespace zazu
