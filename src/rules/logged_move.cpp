#include "rules/logged_move.h"

#include "rules/rules.h"

namespace zazu {

namespace {
bool isDrop(const LoggedMove& m) { return m.fx == SITA_STAND_X || m.fx == UE_STAND_X; }
}  // namespace

MoveFault loggedMoveFault(const Position& start, const LoggedMove& m) {
    if (!BoardArray::onBoard(m.tx, m.ty)) return MoveFault::NotAllowed;
    if (isDrop(m)) {
        // The stand must be the piece's own side's; 移動チェック looks at that too.
        const int kind = handKindOf(m.before);
        const SmallArray<5>& hand = m.before <= -10 ? start.SITA_MOCHI : start.UE_MOCHI;
        if (kind == 0 || hand(kind) <= 0) return MoveFault::NotInHand;
    } else {
        if (!BoardArray::onBoard(m.fx, m.fy) || start.BAN(m.fx, m.fy) != m.before) return MoveFault::NotOnOrigin;
    }
    if (start.BAN(m.tx, m.ty) != m.taken) return MoveFault::TakenDiffers;
    Position pos = start;
    調査_2歩フラグ設定(pos);
    if (移動チェック(pos, m.fx, m.fy, m.tx, m.ty, m.before) != 1) return MoveFault::NotAllowed;
    if (m.after != m.before) {
        i16 promoted = 0;
        if (調査_駒成(m.fx, m.fy, m.tx, m.ty, m.before, promoted) != 1 || promoted != m.after)
            return MoveFault::BadPromotion;
    }
    if (m.taken == OU || m.taken == -OU) return MoveFault::KingTaken;
    return MoveFault::None;
}

void applyLoggedMove(Position& pos, const LoggedMove& m) {
    // 駒移動 wants the hand kind as the top stand's row and the kind + 3 as the bottom one's.
    int fy = m.fy;
    if (m.fx == UE_STAND_X) fy = handKindOf(m.after);
    else if (m.fx == SITA_STAND_X) fy = handKindOf(m.after) + 3;
    Sides sides;
    KingSquares kings;
    NoPaint none;
    駒移動(pos, sides, kings, m.fx, fy, m.tx, m.ty, m.after, none);
}

}  // namespace zazu
