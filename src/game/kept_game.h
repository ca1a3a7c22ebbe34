// The game on the board kept as it is played (records/kept_games.h): a file of its own for each
// game, begun by a start command or by a log that begins afresh, and written after each move and
// when the game ends.
#pragma once

#include "game/model/game_model.h"
#include "platform/platform.h"
#include "records/kept_games.h"

namespace zazu {

class KeptGame : public GameObserver {
public:
    // Keeps in the window's folder for kept games; tells the person once a run when a file
    // cannot be written (the game goes on, only its kept file falls behind). Writes the model's
    // header texts: when a game began, and none for a log begun afresh.
    KeptGame(Platform& window, GameModel& model);

    // A start command: a game that was not being kept begins a kept game of its own.
    void begin();
    // After a move and when a game ends: the game on the board is written to its kept file.
    void keep();
    // The board is cleared: the next start or move begins another kept game.
    void stop() { live_ = false; }
    // The file of the last game kept that nobody plays now (not the one being kept, while it is):
    // this program's last game once it has ended, or the newest of the folder. Empty for none.
    // What was kept is in place first: a file written again whole (the end of a game kept as a
    // KIF file) takes its name only once it is on the disk.
    std::string lastFinished() {
        store_.flush();
        return store_.newestGame(live_);
    }
    // The program ends: what was kept is on the disk first.
    void flush() { store_.flush(); }

    // The log begins afresh (the first move of a game, another first move after 戻 back to the
    // start, the first move after a reversal or a handicap): a game of its own from the next keep.
    void logBegun() override { newLog_ = true; }

private:
    Platform& win_;
    GameModel& model_;
    KeptGames store_;
    bool live_ = false;    // a game begun by a start command is being kept
    bool newLog_ = false;  // the log began afresh since the last keep
};

}  // namespace zazu
