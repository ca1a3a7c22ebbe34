// The move log: one entry per move, enough to take it back and make it again.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/logged_move.h"

namespace zazu {

struct MoveLog {
    static constexpr int kInitialEntries = 500;
    // The most moves a game keeps, and so the most a record file holds: a game stops there, and
    // stays savable, steppable and readable.
    static constexpr int kMaxMoves = 32767;

    // Eleven parallel columns indexed by move number; index 0 is never used.
    std::vector<i16> TEJUN_MOTO_X, TEJUN_MOTO_Y, TEJUN_SAKI_X, TEJUN_SAKI_Y;
    std::vector<i16> TEJUN_MAE_KOMA, TEJUN_ATO_KOMA, TEJUN_TORI_KOMA;
    std::vector<double> TEJUN_SITA_JIKAN_MAE, TEJUN_SITA_JIKAN_ATO, TEJUN_UE_JIKAN_MAE,
        TEJUN_UE_JIKAN_ATO;
    std::int32_t TEJUN_NO = 0;  // last logged move that is on the board now
    std::int32_t TEJUN_SU = 0;  // last entry held

    MoveLog() { reserveEntries(kInitialEntries); }

    // The seven move fields of entry k.
    LoggedMove move(int k) const {
        const auto i = std::size_t(k);
        return {TEJUN_MOTO_X[i], TEJUN_MOTO_Y[i], TEJUN_SAKI_X[i], TEJUN_SAKI_Y[i],
                TEJUN_MAE_KOMA[i], TEJUN_ATO_KOMA[i], TEJUN_TORI_KOMA[i]};
    }

    int capacity() const { return int(TEJUN_MOTO_X.size()) - 1; }
    // Makes room for entries 1..n.
    void reserveEntries(int n) {
        if (n <= capacity()) return;
        const auto sz = std::size_t(n) + 1;
        for (auto* c : {&TEJUN_MOTO_X, &TEJUN_MOTO_Y, &TEJUN_SAKI_X, &TEJUN_SAKI_Y, &TEJUN_MAE_KOMA,
                        &TEJUN_ATO_KOMA, &TEJUN_TORI_KOMA})
            c->resize(sz, 0);
        for (auto* c : {&TEJUN_SITA_JIKAN_MAE, &TEJUN_SITA_JIKAN_ATO, &TEJUN_UE_JIKAN_MAE,
                        &TEJUN_UE_JIKAN_ATO})
            c->resize(sz, 0.0);
    }
};

}  // namespace zazu
