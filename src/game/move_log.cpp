// Appending a move to the log.
#include <algorithm>
#include <string>

#include "game/move_history.h"

namespace zazu {

void MoveHistory::手順保存(int fx, int fy, int tx, int ty, int before, int after, double sitaBefore, double sitaAfter,
                    double ueBefore, double ueAfter) {
    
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
    const auto k = std::size_t(n);
    log.entry(k).TEJUN_MOTO_X = i16(fx);
    log.entry(k).TEJUN_MOTO_Y = i16(fy);
    log.entry(k).TEJUN_SAKI_X = i16(tx);
    log.entry(k).TEJUN_SAKI_Y = i16(ty);
    log.entry(k).TEJUN_MAE_KOMA = i16(before);
    log.entry(k).TEJUN_ATO_KOMA = i16(after);
    log.entry(k).TEJUN_SITA_JIKAN_MAE = sitaBefore;
    log.entry(k).TEJUN_SITA_JIKAN_ATO = sitaAfter;
    log.entry(k).TEJUN_UE_JIKAN_MAE = ueBefore;
    log.entry(k).TEJUN_UE_JIKAN_ATO = ueAfter;
    log.entry(k).TEJUN_TORI_KOMA = pos_.BAN(tx, ty);
    log.TEJUN_SU = n;
}

}  // namespace zazu
