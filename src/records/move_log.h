// The move log: one entry per move, enough to take it back and make it again.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/logged_move.h"

namespace zazu {

// One logged move: where it came from and went, the piece before and after it, what it took,
// and both sides' clock totals before and after it.
struct MoveEntry {
    i16 TEJUN_MOTO_X = 0, TEJUN_MOTO_Y = 0, TEJUN_SAKI_X = 0, TEJUN_SAKI_Y = 0;
    i16 TEJUN_MAE_KOMA = 0, TEJUN_ATO_KOMA = 0, TEJUN_TORI_KOMA = 0;
    double TEJUN_SITA_JIKAN_MAE = 0, TEJUN_SITA_JIKAN_ATO = 0, TEJUN_UE_JIKAN_MAE = 0, TEJUN_UE_JIKAN_ATO = 0;

    // The seven move fields, as the rules' steps take them.
    LoggedMove move() const {
        return {TEJUN_MOTO_X, TEJUN_MOTO_Y, TEJUN_SAKI_X, TEJUN_SAKI_Y, TEJUN_MAE_KOMA, TEJUN_ATO_KOMA,
                TEJUN_TORI_KOMA};
    }
};

struct MoveLog {
    static constexpr int kInitialEntries = 500;
    // The most moves a game keeps, and so the most a record file holds: a game stops there, and
    // stays savable, steppable and readable.
    static constexpr int kMaxMoves = 32767;

    // Entries by move number; entry 0 is never used. Entries past TEJUN_SU are left over from
    // a longer log and are not part of the game.
    std::vector<MoveEntry> entries;
    std::int32_t TEJUN_NO = 0;  // last logged move that is on the board now
    std::int32_t TEJUN_SU = 0;  // last entry held

    MoveLog() { reserveEntries(kInitialEntries); }

    MoveEntry& entry(std::size_t k) { return entries[k]; }
    const MoveEntry& entry(std::size_t k) const { return entries[k]; }
    // The seven move fields of entry k.
    LoggedMove move(int k) const { return entries[std::size_t(k)].move(); }

    int capacity() const { return int(entries.size()) - 1; }
    // Makes room for entries 1..n.
    void reserveEntries(int n) {
        if (n > capacity()) entries.resize(std::size_t(n) + 1);
    }
};

}  // namespace zazu
