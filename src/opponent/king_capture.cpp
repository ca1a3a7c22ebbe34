#include "opponent/king_capture.h"

#include "rules/moves.h"

namespace zazu {

std::optional<EngineMove> kingCapture(const Position& pos, bool top) {
    const int king = top ? -OU : OU;
    std::optional<EngineMove> found;
    // A drop never captures: only the board's moves are looked at, so the two-pawn flags do not
    // matter.
    forEachMove(pos, top, [&](int fx, int fy, int tx, int ty, int after) {
        if (found || fx == SITA_STAND_X || fx == UE_STAND_X || pos.BAN(tx, ty) != king) return;
        found = EngineMove{fx, fy, tx, ty, pos.BAN(fx, fy), after};
    });
    return found;
}

}  // namespace zazu
