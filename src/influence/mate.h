// The one-move mate tests of either king and the reach test they share.
//
// These are tests of a fixed shape built on the influence maps, not searches: a king in check is
// mated when it has no safe neighbouring square, no board piece of its side can capture the
// checker or stand in the way so that the check ends, and (when the side holds pieces and the
// check comes from a distance) no drop can stand in the way. Promotion is never tried and the
// king never moves in a trial. Trial moves are made on BAN and always taken back.
#pragma once

#include "influence/maps.h"
#include "rules/state.h"

namespace zazu {

// 1 if the bottom king (SITA_OU_X, SITA_OU_Y) is mated, else 0. The maps and the king squares
// must describe BAN (the survey run on the present position). Leaves the maps as they are.
int 詰めかMAN(Position& pos, const InfluenceMaps& maps, const KingSquares& kings);

// 1 if the top king (UE_OU_X, UE_OU_Y) is mated, else 0. Same requirement. It surveys each
// trial defence on the board, and after any trial the maps (and the king squares) describe the
// last trial position, not BAN; later candidates are screened with those maps. The computer's
// turn, which follows this test, reads the maps as they are left.
int 詰めかCOM(Position& pos, InfluenceMaps& maps, KingSquares& kings);

// 1 if some top piece may move onto the bottom king's square by the legality test (first hit
// in scan order), else 0.
int 詰めかMAN_COM移動(const Position& pos, const KingSquares& kings);

}  // namespace zazu
