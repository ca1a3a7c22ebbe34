/*
 * Builds a log entry from a move and the clocks around it, and compares entries field by field.
 */
#include "records/move_log.h"

namespace zazu {

// Clock totals are compared as exact doubles, so 3.4 seconds differs from the 3 a record line
// keeps. Two drops with equal move() still differ when their stand rows are in different forms.
bool MoveEntry::operator==(const MoveEntry& o) const {
    return TEJUN_MOTO_X == o.TEJUN_MOTO_X && TEJUN_MOTO_Y == o.TEJUN_MOTO_Y && TEJUN_SAKI_X == o.TEJUN_SAKI_X &&
           TEJUN_SAKI_Y == o.TEJUN_SAKI_Y && TEJUN_MAE_KOMA == o.TEJUN_MAE_KOMA && TEJUN_ATO_KOMA == o.TEJUN_ATO_KOMA &&
           TEJUN_TORI_KOMA == o.TEJUN_TORI_KOMA && TEJUN_SITA_JIKAN_MAE == o.TEJUN_SITA_JIKAN_MAE &&
           TEJUN_SITA_JIKAN_ATO == o.TEJUN_SITA_JIKAN_ATO && TEJUN_UE_JIKAN_MAE == o.TEJUN_UE_JIKAN_MAE &&
           TEJUN_UE_JIKAN_ATO == o.TEJUN_UE_JIKAN_ATO;
}

MoveEntry logEntry(const Move& m, StandRows rows, int taken, const MoveClocks& clocks) {
    MoveEntry e;
    e.TEJUN_MOTO_X = i16(originColumn(m));
    e.TEJUN_MOTO_Y = i16(originRow(m, rows));
    e.TEJUN_SAKI_X = m.toX;
    e.TEJUN_SAKI_Y = m.toY;
    e.TEJUN_MAE_KOMA = m.before;
    e.TEJUN_ATO_KOMA = m.after;
    e.TEJUN_TORI_KOMA = i16(taken);
    e.setClocks(clocks);
    return e;
}

}  // namespace zazu
