// The influence survey: rebuilds the per-square influence maps and the kings' squares from the
// board alone (pieces in hand play no part).
//
// This folder owns what the board says about each square: the maps (maps.h), the survey that
// fills them, and the one-move mate tests of either king that read them (mate.h). It builds on
// the rules only. The game runs the survey after every move; the computer's search runs it on
// every trial move.
#pragma once

#include "influence/maps.h"
#include "rules/state.h"

namespace zazu {

// Rebuilds every map of `maps` from `BAN` and sets the king squares of each king it meets.
// UE_SEME_X / UE_SEME_Y are never reset: where no top lance records in this survey they keep
// what an earlier survey left. A king that is not on the board keeps its old square.
// Plain loops over fixed tables: no allocation, safe to call in the computer's search.
void 勢力調査(const BoardArray& BAN, InfluenceMaps& maps, KingSquares& kings);

// The pattern routines the survey hands pieces to. Each records the covers of one piece on
// (x, y) into `maps`; targets off the board are skipped.

// A bottom gold-pattern piece (gold or any promoted bottom piece) of the given code.
void 勢力確定自金(const BoardArray& BAN, InfluenceMaps& maps, int code, int x, int y);
// A top gold-pattern piece; its kind is not looked at: it defends and attacks as a gold.
void 勢力確定敵金(const BoardArray& BAN, InfluenceMaps& maps, int x, int y);
// The bottom lance's ray toward row 1. It runs on behind the top king.
void 勢力確定上直進(const BoardArray& BAN, InfluenceMaps& maps, int code, int x, int y);
// The top lance's ray toward row 8. It runs on behind the bottom king.
void 勢力確定下直進(const BoardArray& BAN, InfluenceMaps& maps, int code, int x, int y);

}  // namespace zazu
