// The move list pane beside the board: the log's moves in the notation of KIF files, the move on
// the board highlighted. It follows the log's notices and tells the window only of what changed:
// a move costs one row, however long the game.
//
// It shows the game on the board: a game in progress, a record read or a position stepped to.
// Once the board is cleared (局面 → 最初, the end of a game) it is empty, though the log is kept
// for replaying the game after a start command; it shows the log's moves again then.
#pragma once

#include "game/model/game_model.h"
#include "platform/platform.h"

namespace zazu {

class MoveListView : public GameObserver {
public:
    MoveListView(Platform& window, const GameModel& model) : win_(window), model_(model) {}

    void logChanged(int first) override {
        if (first < dirtyFrom_) dirtyFrom_ = first;
    }
    // The window's list made to show the log as it is now.
    void refresh();
    // How many rows it shows: the log's moves, or none with no game on the board.
    int rows() const;

private:
    Platform& win_;
    const GameModel& model_;
    int dirtyFrom_ = 1;  // the first entry written since the last refresh
    int shownCount_ = 0, shownCurrent_ = -1;
};

}  // namespace zazu
