// A move as the log holds it, checked against and made on a position without a window: the
// record reader uses it to follow a file's moves from the start position.
#pragma once

#include "rules/state.h"

namespace zazu {

// The log's seven fields of one move. A drop has fx = 11 (bottom stand) or -1 (top stand); its
// fy is not used, the kind comes from the piece.
struct LoggedMove {
    int fx = 0, fy = 0, tx = 0, ty = 0;
    int before = 0;  // the code that left the origin (a drop: the dropped code)
    int after = 0;   // the code left on the destination
    int taken = 0;   // what stood on the destination
};

enum class MoveFault {
    None,
    NotOnOrigin,   // the origin does not hold `before`
    NotInHand,     // the side has no such piece in hand
    TakenDiffers,  // `taken` is not what stands on the destination
    NotAllowed,    // the piece cannot go there (its step, a blocked line, own piece, two pawns)
    BadPromotion,  // `after` is neither `before` nor the promotion the move allows
    MustPromote,   // the piece stays unpromoted on a row it could never move from (移動後チェック)
    KingTaken,     // the move takes a king (the game ends there: no move may follow it)
};

// Whether the move can be made in this position by the side `before` belongs to. Turns are not
// examined: either side may move. Reads only; the two-pawn flags are taken from the board.
MoveFault loggedMoveFault(const Position& pos, const LoggedMove& m);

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
// mover's hand drawn on), `after` on the destination, `taken` unpromoted into the capturer's
// hand (a taken king into none, and not into the hand's total either). The record reader makes every line it accepts this way.
void applyLoggedMove(Position& pos, const LoggedMove& m);

// Takes a logged move back, as 戻 does: `before` on the origin (a drop: back into the mover's
// hand), `taken` out of the capturer's hand and back on the destination.
void takeBackLoggedMove(Position& pos, const LoggedMove& m);

}  // namespace zazu
