// The game's move log: appending the moves as they are made.
#pragma once

#include "records/game_record.h"
#include "records/move_log.h"
#include "rules/state.h"

namespace zazu {

class MoveHistory {
public:
    // Reads the position for the piece a move captures.
    explicit MoveHistory(const Position& pos) : pos_(pos) {}

    MoveLog log;
    // The position entry 1 is made from: taken when a move is logged as entry 1, or given when a
    // game is read.
    Position start = initialStart();
    // Counts the moves logged as entry 1 (each begins a log from its own start).
    int starts = 0;
    // Changes whenever an entry of the log is written; `firstWritten` is the lowest entry written
    // since the move list last looked (1 when the whole log was replaced).
    int version = 0;
    int firstWritten = 1;
    // `start` came from a file and is not the start position: the log belongs to no game on the
    // fresh board.
    bool startFromFile = false;

    // Appends the entry after the last move on the board (the moves taken back beyond it are
    // dropped); the piece it takes is read from the position.
    void append(MoveEntry e);
    // The same with the entry's ten fields given one by one.
    void 手順保存(int fx, int fy, int tx, int ty, int before, int after, double sitaBefore, double sitaAfter,
                  double ueBefore, double ueAfter);
    // Whether another move may be logged.
    bool full() const { return log.TEJUN_NO >= MoveLog::kMaxMoves; }

private:
    const Position& pos_;
};

}  // namespace zazu
