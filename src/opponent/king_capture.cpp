#include "opponent/king_capture.h"

#include "rules/moves.h"

namespace zazu {

std::optional<Move> kingCapture(const Position& pos, bool top) {
    const int king = top ? -OU : OU;
    std::optional<Move> found;
    // A drop never captures: only the board's moves are looked at, so the two-pawn flags do not
    // matter.
    forEachMove(pos, top, [&](const Move& m) {
        if (found || m.isDrop() || pos.BAN(m.toX, m.toY) != king) return;
        found = m;
    });
    return found;
}

}  // namespace zazu
