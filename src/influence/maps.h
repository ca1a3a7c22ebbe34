// The per-square influence maps rebuilt from the board by the influence survey.
#pragma once

#include "rules/board.h"

namespace zazu {

struct InfluenceMaps {
    BoardArray SITA_SEIRYOKU;  // number of bottom pieces covering the square
    BoardArray UE_SEIRYOKU;    // number of top pieces covering the square
    BoardArray UE_MAMORI;      // cheapest top defender of a top piece (999: none)
    BoardArray SITA_SEME;      // cheapest bottom attacker of a top piece (-999: none)
    BoardArray SITA_SEME_X;
    BoardArray SITA_SEME_Y;
    BoardArray UE_SEME;        // cheapest top pawn or lance covering a bottom piece (999: none)
    BoardArray UE_SEME_X;      // square of the top lance behind UE_SEME; never reset
    BoardArray UE_SEME_Y;
    BoardArray SITA_OUTE;      // bottom checks against the top king: 9 checker, 1 between
    BoardArray UE_OUTE;        // top checks against the bottom king
};

}  // namespace zazu
