// Probes of the computer's evaluation: the pin survey, the safe mobility count, the lance line
// test and the bottom king's escape count.
#pragma once

#include "influence/maps.h"
#include "opponent/search_context.h"
#include "rules/state.h"

namespace zazu {

// Pin survey, run once per computer move. Fills ctx.SITA_IDOU_FUKA (1 on a bottom piece that,
// lifted, would let some top lance reach the bottom king) and ctx.UE_IDOU_FUKA_ARI (1 when some
// top piece, lifted, would let a bottom lance reach the top king). Every piece is lifted in turn
// and put back, so BAN ends as it began. Needs the king squares of the present position.
void 調査_移動不可駒(Position& pos, const KingSquares& kings, SearchContext& ctx);

// How many squares the piece `p` could legally move to from (X0, Y0) that the opponent does not
// cover (for a top piece: SITA_SEIRYOKU = 0; otherwise UE_SEIRYOKU = 0). 0 to 72.
int 調査_移動可場所数(const Position& pos, const InfluenceMaps& maps, int X0, int Y0, int p);

// 1 when a bottom lance below (X, Y) in the same column could move onto (X, Y) once (X, Y) is
// emptied: looking down from row Y + 1, a top piece ends the look with 0, and the first bottom
// lance answers whether the squares between it and (X, Y) are all empty. Otherwise 0.
int 調査_自守駒MAN_直進駒(const BoardArray& BAN, int X, int Y);

// The number of squares next to the bottom king that are on the board, empty and not covered
// by the top side (0 to 8).
int 調査_自王逃道(const BoardArray& BAN, const InfluenceMaps& maps, const KingSquares& kings);

}  // namespace zazu
