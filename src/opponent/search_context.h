// What the computer's move search keeps beside the trial position: snapshots taken before the
// first trial move, the pin marks, and two values set for each candidate.
#pragma once

#include "rules/board.h"

namespace zazu {

struct SearchContext {
    BoardArray BAN_MAE;            // the board as it stood when the search began
    BoardArray SITA_SEIRYOKU_MAE;  // bottom cover counts after the search's own survey
    BoardArray UE_SEIRYOKU_MAE;    // top cover counts, same time
    BoardArray UE_SEME_X_MAE;      // square of the top lance recorded against a bottom piece, same time
    BoardArray UE_SEME_Y_MAE;
    BoardArray SITA_IDOU_FUKA;     // 1 where a bottom piece shields its king from a top lance
    i16 NIGEMICHI_MAE = 0;         // the bottom king's escape squares when the search began
    i16 KOHO_KOMA = 0;             // the candidate's code before its trial (a drop: the dropped code)
    i16 MOTO_KYORI = 0;            // king distance from the candidate's origin to the bottom king;
                                   // drops keep the value of the last board move tried, even from
                                   // an earlier search
    i16 UE_IDOU_FUKA_ARI = 0;      // 1 when some top piece shields its king from a bottom lance
};

}  // namespace zazu
