// A move as the log holds it, with the piece it took, checked against and made on a position
// without a window: the record and KIF readers follow a file's moves this way, and the replay
// steps the log's moves back and forth.
#pragma once

#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

enum class MoveFault {
    None,
    NotOnOrigin,   // the origin does not hold the piece before the move
    NotInHand,     // the side has no such piece in hand
    TakenDiffers,  // `taken` is not what stands on the destination
    NotAllowed,    // the piece cannot go there (its step, a blocked line, own piece, two pawns)
    BadPromotion,  // the piece after is neither the one before nor the promotion the move allows
    MustPromote,   // the piece stays unpromoted on a row it could never move from (移動後チェック)
    KingTaken,     // the move takes a king (the game ends there: no move may follow it)
};

// Whether the move, taking `taken`, can be made in this position by the side its piece belongs
// to. Turns are not examined: either side may move. Reads only; the two-pawn flags are taken
// from the board.
MoveFault loggedMoveFault(const Position& pos, const Move& m, int taken);

// What a position may not hold, by the rules of play.
enum class PlacementFault {
    None,
    DeadPiece,  // an unpromoted pawn, lance or knight on a row it could never move from
    TwoPawns,   // a second unpromoted pawn of one side in a column
};

// Whether the pieces on the board stand as play can leave them. Squares are looked at column by
// column, each from row 1 down; the first at fault goes to x, y (for two pawns, the second pawn
// of the column).
PlacementFault placementFault(const Position& pos, int& x, int& y);

// Makes a logged move (again) from its fields alone, as 進 does: the origin emptied (a drop: the
// mover's hand drawn on), the piece after on the destination, `taken` unpromoted into the
// capturer's hand (a taken king into none, and not into the hand's total either). The record
// reader makes every line it accepts this way.
void applyLoggedMove(Position& pos, const Move& m, int taken);

// Takes a logged move back, as 戻 does: the piece before on the origin (a drop: back into the
// mover's hand), `taken` out of the capturer's hand and back on the destination.
void takeBackLoggedMove(Position& pos, const Move& m, int taken);

}  // namespace zazu
