// The game's move log: appending the moves as they are made.
#pragma once

#include "records/move_log.h"
#include "rules/state.h"

namespace zazu {

class MoveHistory {
public:
    // Reads the position for the piece a move captures.
    explicit MoveHistory(const Position& pos) : pos_(pos) {}

    MoveLog log;

    void 手順保存(int fx, int fy, int tx, int ty, int before, int after, double sitaBefore, double sitaAfter,
                  double ueBefore, double ueAfter);
    // Whether another move may be logged.
    bool full() const { return log.TEJUN_NO >= MoveLog::kMaxMoves; }

private:
    const Position& pos_;
};

}  // namespace zazu
