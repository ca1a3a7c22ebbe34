// The move log: one entry per move, enough to take it back and make it again.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/move.h"
#include "rules/rules.h"

namespace zazu {

// Both sides' clock totals (seconds) before and after a move.
struct MoveClocks {
    double sitaBefore = 0, sitaAfter = 0, ueBefore = 0, ueAfter = 0;
};

// One logged move as the log, the record files and the KIF files keep it: where it came from and
// went, the piece before and after it, what it took, and both sides' clock totals before and
// after it. A drop's origin is its stand column (11 bottom, -1 top) and its stand row in the form
// its mover logged it (move.h): the person's drop the row clicked, the computer's the hand kind.
struct MoveEntry {
    i16 TEJUN_MOTO_X = 0, TEJUN_MOTO_Y = 0, TEJUN_SAKI_X = 0, TEJUN_SAKI_Y = 0;
    i16 TEJUN_MAE_KOMA = 0, TEJUN_ATO_KOMA = 0, TEJUN_TORI_KOMA = 0;
    double TEJUN_SITA_JIKAN_MAE = 0, TEJUN_SITA_JIKAN_ATO = 0, TEJUN_UE_JIKAN_MAE = 0, TEJUN_UE_JIKAN_ATO = 0;

    // The move, whichever form its drop row is in: a drop takes its kind from the piece placed.
    Move move() const {
        if (isDrop())
            return {kFromHand, i16(handKindOf(TEJUN_ATO_KOMA)), TEJUN_SAKI_X, TEJUN_SAKI_Y, TEJUN_MAE_KOMA,
                    TEJUN_ATO_KOMA};
        return Move::onBoard(TEJUN_MOTO_X, TEJUN_MOTO_Y, TEJUN_SAKI_X, TEJUN_SAKI_Y, TEJUN_MAE_KOMA, TEJUN_ATO_KOMA);
    }
    MoveClocks clocks() const {
        return {TEJUN_SITA_JIKAN_MAE, TEJUN_SITA_JIKAN_ATO, TEJUN_UE_JIKAN_MAE, TEJUN_UE_JIKAN_ATO};
    }
    void setClocks(const MoveClocks& c) {
        TEJUN_SITA_JIKAN_MAE = c.sitaBefore, TEJUN_SITA_JIKAN_ATO = c.sitaAfter;
        TEJUN_UE_JIKAN_MAE = c.ueBefore, TEJUN_UE_JIKAN_ATO = c.ueAfter;
    }
    // A drop: the origin is a stand column, not a column of the board.
    bool isDrop() const { return TEJUN_MOTO_X == SITA_STAND_X || TEJUN_MOTO_X == UE_STAND_X; }
    // The top side made it (by the piece it moved).
    bool byTop() const { return TEJUN_MAE_KOMA >= 10; }
    bool operator==(const MoveEntry& o) const;
    bool operator!=(const MoveEntry& o) const { return !(*this == o); }
};

// The entry of a move made in a position where it takes `taken`, its drop row in the form given.
MoveEntry logEntry(const Move& m, StandRows rows, int taken, const MoveClocks& clocks);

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
    // The move of entry k.
    Move move(int k) const { return entries[std::size_t(k)].move(); }

    int capacity() const { return int(entries.size()) - 1; }
    // Makes room for entries 1..n.
    void reserveEntries(int n) {
        if (n > capacity()) entries.resize(std::size_t(n) + 1);
    }
};

}  // namespace zazu
