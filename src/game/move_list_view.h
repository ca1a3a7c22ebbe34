// The move list pane beside the board: the log's moves in the notation of KIF files, the move on
// the board highlighted. It follows the log's notices and tells the window only of what changed:
// a move costs one row, however long the game.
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

private:
    Platform& win_;
    const GameModel& model_;
    int dirtyFrom_ = 1;  // the first entry written since the last refresh
    int shownCount_ = 0, shownCurrent_ = -1;
};

}  // namespace zazu
