#include "rules/logged_move.h"

#include "rules/rules.h"

namespace zazu {

MoveFault loggedMoveFault(const Position& start, const Move& m, int taken) {
    if (!BoardArray::onBoard(m.toX, m.toY)) return MoveFault::NotAllowed;
    if (m.isDrop()) {
        // The stand must be the piece's own side's; 移動チェック looks at that too.
        const int kind = handKindOf(m.before);
        const SmallArray<5>& hand = m.before <= -10 ? start.SITA_MOCHI : start.UE_MOCHI;
        if (kind == 0 || hand(kind) <= 0) return MoveFault::NotInHand;
    } else {
        if (!BoardArray::onBoard(m.fromX, m.fromY) || start.BAN(m.fromX, m.fromY) != m.before)
            return MoveFault::NotOnOrigin;
    }
    if (start.BAN(m.toX, m.toY) != taken) return MoveFault::TakenDiffers;
    Position pos = start;
    調査_2歩フラグ設定(pos);
    if (!allows(pos, m)) return MoveFault::NotAllowed;
    if (m.promotes()) {
        i16 promoted = 0;
        if (調査_駒成(originColumn(m), m.fromY, m.toX, m.toY, m.before, promoted) != 1 || promoted != m.after)
            return MoveFault::BadPromotion;
    } else if (移動後チェック(m.toY, m.before) != 1) {
        return MoveFault::MustPromote;
    }
    if (taken == OU || taken == -OU) return MoveFault::KingTaken;
    return MoveFault::None;
}

PlacementFault placementFault(const Position& pos, int& x, int& y) {
    for (x = 1; x <= 9; ++x) {
        bool pawn[2] = {false, false};  // bottom, top
        for (y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (移動後チェック(y, c) != 1) return PlacementFault::DeadPiece;
            if (c == HU || c == -HU) {
                if (pawn[c > 0]) return PlacementFault::TwoPawns;
                pawn[c > 0] = true;
            }
        }
    }
    x = y = 0;
    return PlacementFault::None;
}

namespace {
// A piece's hand: its own side's for a drop, the capturer's (the other side's) for a capture.
SmallArray<5>& ownHand(Position& p, int code) { return code >= 10 ? p.UE_MOCHI : p.SITA_MOCHI; }
SmallArray<5>& capturersHand(Position& p, int code) { return code <= -10 ? p.UE_MOCHI : p.SITA_MOCHI; }
// Adds d to the hand total of the side a piece of `code` belongs to.
void ownTotal(Position& p, int code, int d) {
    if (code >= 10) p.UE_MOCHI_SU = i16(p.UE_MOCHI_SU + d);
    else if (code <= -10) p.SITA_MOCHI_SU = i16(p.SITA_MOCHI_SU + d);
}
// Adds d to the hand total of the side that captures a piece of `code`.
void capturersTotal(Position& p, int code, int d) {
    if (code <= -10) p.UE_MOCHI_SU = i16(p.UE_MOCHI_SU + d);
    else if (code >= 10) p.SITA_MOCHI_SU = i16(p.SITA_MOCHI_SU + d);
}
}  // namespace

void applyLoggedMove(Position& p, const Move& m, int taken) {
    if (m.isDrop()) {
        ownHand(p, m.after).add(m.dropKind(), -1);
        ownTotal(p, m.after, -1);
    } else {
        p.BAN.set(m.fromX, m.fromY, KARA);
    }
    p.BAN.set(m.toX, m.toY, m.after);
    // A taken king ends the game and goes to no hand: the totals count only what can be dropped.
    if (const int kind = handKindOf(taken)) {
        capturersHand(p, taken).add(kind, 1);
        capturersTotal(p, taken, +1);
    }
}

void takeBackLoggedMove(Position& p, const Move& m, int taken) {
    if (m.isDrop()) {
        ownHand(p, m.after).add(m.dropKind(), 1);
        ownTotal(p, m.after, +1);
    } else {
        p.BAN.set(m.fromX, m.fromY, m.before);
    }
    if (const int kind = handKindOf(taken)) {
        capturersHand(p, taken).add(kind, -1);
        capturersTotal(p, taken, -1);
    }
    p.BAN.set(m.toX, m.toY, taken);
}

}  // namespace zazu
