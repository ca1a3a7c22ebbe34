// Appending a move to the log.
#include <algorithm>
#include <string>

#include "game/move_history.h"

namespace zazu {

void MoveHistory::手順保存(int fx, int fy, int tx, int ty, int before, int after, double sitaBefore, double sitaAfter,
                    double ueBefore, double ueAfter) {
    MoveEntry e;
    e.TEJUN_MOTO_X = i16(fx), e.TEJUN_MOTO_Y = i16(fy), e.TEJUN_SAKI_X = i16(tx), e.TEJUN_SAKI_Y = i16(ty);
    e.TEJUN_MAE_KOMA = i16(before), e.TEJUN_ATO_KOMA = i16(after);
    e.setClocks({sitaBefore, sitaAfter, ueBefore, ueAfter});
    append(e);
}

void MoveHistory::append(MoveEntry e) {
    const int n = log.TEJUN_NO + 1;
    // Callers stop at the limit first; a move past it is never kept.
    if (n < 1 || n > MoveLog::kMaxMoves) return;
    // The log has no fixed end below the limit: a long game makes room for more moves.
    if (n > log.capacity()) log.reserveEntries(std::max(n, log.capacity() * 2));
    if (n == 1) {
        start = pos_;
        ++starts;
    }
    ++version;
    firstWritten = std::min(firstWritten, n);
    log.TEJUN_NO = n;
    e.TEJUN_TORI_KOMA = pos_.BAN(e.TEJUN_SAKI_X, e.TEJUN_SAKI_Y);
    log.entry(std::size_t(n)) = e;
    log.TEJUN_SU = n;
}

}  // namespace zazu
