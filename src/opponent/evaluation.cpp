// The evaluation runs ten steps in a fixed order; each adds its terms to the score in turn, and
// the first three may decide the score outright. The search keeps a candidate only on a strictly
// higher score, so the order of the additions is part of the result: every step adds its terms
// one by one, in the order written, to the running score it is handed.
#include "opponent/evaluation.h"

#include "influence/mate.h"
#include "opponent/danger.h"
#include "opponent/probes.h"
#include "rules/rules.h"

namespace zazu {

namespace {

// The trial move with what the step functions read about it: the position, its maps, the search
// context, and the readings of the destination and of the bottom king that most steps share.
struct Trial {
    int captured;      // the code the move took (KARA for none, and for every drop)
    int piece;         // the code now on the destination, promoted when the trial promotes
    int fromX, fromY;  // the origin as the steps read it: a drop is (UE_STAND_X, hand kind)
    int toX, toY;      // the destination
    bool drop;
    bool isDrop() const { return drop; }
    Position& pos;
    const BoardArray& BAN;
    const InfluenceMaps& maps;
    const BoardArray& bottomCover;  // SITA_SEIRYOKU: bottom pieces covering each square
    const BoardArray& topCover;     // UE_SEIRYOKU
    const KingSquares& kings;
    const SearchContext& ctx;
    int kingX, kingY;               // the bottom king's square
    int destBottomCover;            // bottom pieces covering the destination
    int destTopCover;               // top pieces covering the destination
    int destAttacker;               // the cheapest bottom attacker of the trial piece (-999: none)
    int attackerX, attackerY;       // its square ((0, 0): none)
    int kingTopCover;               // top pieces covering the bottom king: > 0 is check

    Trial(Position& p, const InfluenceMaps& m, const KingSquares& k, const SearchContext& c, const Move& t,
          int taken)
        : captured(taken),
          piece(t.after),
          fromX(originColumn(t)),
          fromY(originRow(t, StandRows::Kinds)),
          toX(t.toX),
          toY(t.toY),
          drop(t.isDrop()),
          pos(p),
          BAN(p.BAN),
          maps(m),
          bottomCover(m.SITA_SEIRYOKU),
          topCover(m.UE_SEIRYOKU),
          kings(k),
          ctx(c),
          kingX(k.SITA_OU_X),
          kingY(k.SITA_OU_Y),
          destBottomCover(m.SITA_SEIRYOKU(t.toX, t.toY)),
          destTopCover(m.UE_SEIRYOKU(t.toX, t.toY)),
          destAttacker(m.SITA_SEME(t.toX, t.toY)),
          attackerX(m.SITA_SEME_X(t.toX, t.toY)),
          attackerY(m.SITA_SEME_Y(t.toX, t.toY)),
          kingTopCover(m.UE_SEIRYOKU(k.SITA_OU_X, k.SITA_OU_Y)) {}
};

// 1. The bottom king is taken.
bool takesTheBottomKing(const Trial& m) { return m.captured == -OU; }

// 2. The top king is left where a bottom piece reaches it.
bool leavesTheTopKingAttacked(const Trial& m) { return m.bottomCover(m.kings.UE_OU_X, m.kings.UE_OU_Y) >= 1; }

// 3. Check: a mate decides the score (lost when an unpromoted pawn gives it); otherwise a check
// the bottom king can only answer by taking, and a checking piece out of reach, earn terms.
// Returns true when the score is decided, with the score in v.
bool scoreCheck(const Trial& m, double& v) {
    if (m.kingTopCover <= 0) return false;
    if (詰めかMAN(m.pos, m.maps, m.kings) == 1) {
        v = m.piece == HU ? kScoreLost : kScoreMates;
        return true;
    }
    if (m.destAttacker == -OU && m.destTopCover > 0) v = v + 100;
    if (m.destBottomCover == 0) v = v + 10;
    return false;
}

// 4. A drop costs a little; a promotion earns a little.
void addDropOrPromotion(const Trial& m, double& v) {
    if (m.isDrop()) v = v - 5;
    else if (m.piece > m.ctx.KOHO_KOMA) v = v + 10;
}

// 5. The danger sum over the whole board.
void addDangerSum(const Trial& m, double& v) {
    v = v + 盤評価_COM危険座標(m.pos, m.maps, m.kings, m.ctx, m.piece, m.toX, m.toY);
}

// 6. Coming closer to the bottom king than the origin was.
void addApproach(const Trial& m, double& v) {
    const int dx = absolute(m.toX - m.kingX), dy = absolute(m.toY - m.kingY);
    if (dx > dy) {
        if (m.ctx.MOTO_KYORI > dx) v = v + 1;
    } else {
        if (m.ctx.MOTO_KYORI > dy) v = v + 0.1;
    }
}

// 7. The cheapest attacker of the trial piece is pinned to its king, and the trial piece could
// take it: the attacker's value.
void addPinnedAttacker(const Trial& m, double& v) {
    const int Ax = m.attackerX, Ay = m.attackerY, Kx = m.kingX, Ky = m.kingY, a = m.toX, b = m.toY;
    const int sD = m.destBottomCover;
    if (m.bottomCover(Ax, Ay) > 0 && m.ctx.SITA_IDOU_FUKA(Ax, Ay) == 1 &&
        (sD == 1 || (m.destTopCover > 0 && m.kingTopCover > 0 && sD == 2)) &&
        ((Ax == Kx && a != Kx) || (Ay == Ky && b != Ky) || (Ax != Kx && Ay != Ky && (a == Kx || b == Ky))) &&
        移動チェック(m.pos, a, b, Ax, Ay, m.ctx.KOHO_KOMA) == 1 &&
        (m.isDrop() || m.BAN(m.ctx.UE_SEME_X_MAE(Ax, Ay), m.ctx.UE_SEME_Y_MAE(Ax, Ay)) != KARA))
        v = v + absolute(m.BAN(Ax, Ay));
}

// 8. Destination safety: escape squares taken from the bottom king by an unattacked piece; the
// exchange on an attacked, covered square; a drop onto an attacked, uncovered one.
void addDestinationSafety(const Trial& m, double& v) {
    const int sD = m.destBottomCover, uD = m.destTopCover, q = m.piece;
    if (sD == 0) {
        if (q == KYOU || (absolute(m.toX - m.kingX) < 3 && absolute(m.toY - m.kingY) < 3)) {
            const int e = 調査_自王逃道(m.BAN, m.maps, m.kings);
            if (m.ctx.NIGEMICHI_MAE > e) v = v + (m.ctx.NIGEMICHI_MAE - e);
        }
    } else if (sD > 0 && uD > 0) {
        if (q > absolute(m.destAttacker)) v = v - q + absolute(m.destAttacker);
        if (m.destAttacker == -OU && m.kingTopCover > 0 && m.toY < m.kingY) v = v + q;
    } else if (sD > 0 && uD == 0) {
        if (m.isDrop()) v = v - q - 50;
    }
}

// 9. Capture credit: the captured piece's value, where the capture holds.
void addCaptureCredit(const Trial& m, double& v) {
    if (m.captured == KARA) return;
    const int sD = m.destBottomCover, uD = m.destTopCover, t = m.captured;
    if (sD == 0) {
        v = v + absolute(t);
        if (t == -TO || t == -NARIKYOU || t == -NARIKEI) v = v + 50;
    } else if (sD > 0 && uD > 0) {
        if (m.BAN(m.toX, m.toY) < absolute(m.destAttacker)) v = v + absolute(t);
    } else if (sD > 0 && uD == 0) {
        if (m.ctx.SITA_SEIRYOKU_MAE(m.fromX, m.fromY) > 0 && 調査_移動可場所数(m.pos, m.maps, m.fromX, m.fromY, m.piece) == 0)
            v = v + absolute(t);
    }
}

// 10. Piece terms, by the code now on the destination. Promoted lances, knights and silvers
// have none.
bool hasPieceTerms(const Trial& m) { return m.piece != NARIKYOU && m.piece != NARIKEI && m.piece != NARIGIN; }

// The pawn, 1: what stands ahead of it, and the support it gives.
void addPawnAheadTerms(const Trial& m, double& v, int ahead) {
    const int a = m.toX, b = m.toY;
    if (b >= 7) return;
    if (ahead == KIN) v = v + 0.5;
    if (ahead < -10 && 調査_移動可場所数(m.pos, m.maps, a, b + 1, ahead) == 0) v = v + absolute(ahead);
    if (m.destBottomCover == 0 || m.destTopCover > 0) {
        v = v + 0.5;
        if (a > 1 && m.BAN(a - 1, b + 2) <= -110) v = v + 0.5;
        if (a < 9 && m.BAN(a + 1, b + 2) <= -110) v = v + 0.5;
    }
}

// The pawn, 2: a pawn drop under a valuable piece, or one that blocks a bottom lance.
void addPawnDropTerms(const Trial& m, double& v) {
    const int a = m.toX, b = m.toY, Ax = m.attackerX, Ay = m.attackerY, uD = m.destTopCover;
    if (uD > 0 && b > 1 && m.BAN(a, b - 1) >= 100 && (m.pos.SITA_MOCHI(1) > 0 || m.pos.SITA_MOCHI(2) > 0))
        v = v + 6;
    if (!(m.bottomCover(Ax, Ay) == 0 && m.ctx.UE_SEIRYOKU_MAE(Ax, Ay) > 0) && uD > 0 && Ax == a &&
        m.destAttacker == -KYOU && b < Ay)
        v = v + 120;
}

// The pawn, 3: a pawn step, its defenders and the bottom piece it now attacks.
void addPawnStepTerms(const Trial& m, double& v, int ahead) {
    const int a = m.toX, b = m.toY, sD = m.destBottomCover, uD = m.destTopCover;
    v = v - 0.1;
    const int mamori = m.maps.UE_MAMORI(a, b);
    if (mamori == KIN || mamori == GIN) v = v + 0.6;
    if (b >= 8) return;
    if (mamori == KYOU) v = v + 1;
    // Two rows ahead lies off the board from row 7: the test is then not met.
    if (m.bottomCover(a, b + 1) == 0 && b + 2 <= 8 && m.BAN(a, b + 2) <= -30) v = v + 1;
    if (b < 7 && ahead == -HU && m.bottomCover(a, b + 1) > 0) v = v - 5;
    if (m.topCover(m.fromX, m.fromY) == 1 && m.captured == -HU && m.destAttacker == -KYOU) v = v + 50;
    if (ahead <= -10) {
        if (uD > sD) v = v + 1;
        else if (ahead == -HU) v = v - 5;
        else if (uD > 0 && m.ctx.SITA_SEIRYOKU_MAE(a, b + 1) == 0 && m.ctx.UE_SEIRYOKU_MAE(a, b + 1) > 0)
            v = v - 1;
        else if (uD > 0 && uD >= sD) v = v + 5;
        else if (uD == 0 && sD == 0) v = v + 1;
    }
}

void addPawnTerms(const Trial& m, double& v) {
    const int ahead = m.toY < 8 ? m.BAN(m.toX, m.toY + 1) : KARA;
    addPawnAheadTerms(m, v, ahead);
    if (m.isDrop()) addPawnDropTerms(m, v);
    else addPawnStepTerms(m, v, ahead);
}

void addPromotedPawnTerms(const Trial& m, double& v) {
    if (m.destTopCover >= m.destBottomCover) v = v + 1;
}

// A lance drop: a pawn drop under it, and the bottom piece it pins through the one ahead. A
// lance move that takes nothing costs a little.
void addLanceTerms(const Trial& m, double& v) {
    const int a = m.toX, b = m.toY, sD = m.destBottomCover;
    if (m.fromX == UE_STAND_X && b < 8) {
        if (m.pos.SITA_MOCHI(1) > 0 && m.bottomCover(a, b + 1) > 0 && sD == 0) v = v - 10;
        if (m.BAN(a, b + 1) <= -20 && (sD == 0 || m.destTopCover >= sD)) {
            for (int k = b + 2; k <= 8; ++k) {
                const int c = m.BAN(a, k);
                if (c == KARA) continue;
                if (移動チェック(m.pos, a, b + 1, a, k, KYOU) == 1 && c < -20) v = v + absolute(c);
                break;
            }
        }
    } else if (m.captured == KARA) {
        v = v - 0.9;
    }
}

void addKnightTerms(const Trial& m, double& v) {
    const int a = m.toX, b = m.toY;
    v = v - 0.1;
    if (m.bottomCover(a, b + 1) > 0) v = v - 1;
    if (b < 7 && a > 1 && a < 9 && m.bottomCover(a - 1, b + 2) > 0 && m.bottomCover(a + 1, b + 2) > 0) v = v - 1;
}

void addSilverTerms(const Trial& m, double& v) {
    const int a = m.toX, b = m.toY;
    if (b <= 1) return;
    if (b > m.fromY && m.fromX == a) v = v - 0.1;
    if (m.BAN(a, b - 1) == KEI) v = v - 0.5;
    if (a == 7 && b == 3 && m.BAN(8, 3) == HU && m.BAN(8, 5) == -HU) v = v + 115;
}

void addGoldTerms(const Trial& m, double& v) {
    const int a = m.toX, b = m.toY;
    if (b > m.fromY && a != m.fromX) v = v - 0.5;
    if (b == 2 && m.fromY == 1 && m.BAN(a, 3) == KARA) v = v + 0.6;
}

void addKingTerms(const Trial& m, double& v) {
    if (m.ctx.UE_IDOU_FUKA_ARI == 1) v = v + 10;
    if (m.destTopCover > m.ctx.UE_SEIRYOKU_MAE(m.toX, m.toY)) v = v + 1;
    if (調査_移動可場所数(m.pos, m.maps, m.toX, m.toY, OU) < 2) v = v - 20;
}

void addPieceTerms(const Trial& m, double& v) {
    switch (m.piece) {
        case HU: addPawnTerms(m, v); break;
        case TO: addPromotedPawnTerms(m, v); break;
        case KYOU: addLanceTerms(m, v); break;
        case KEI: addKnightTerms(m, v); break;
        case GIN: addSilverTerms(m, v); break;
        case KIN: addGoldTerms(m, v); break;
        case OU: addKingTerms(m, v); break;
        default: break;
    }
}

}  // namespace

double 盤評価(Position& pos, const InfluenceMaps& maps, const KingSquares& kings, const SearchContext& ctx,
             int COM_LEVEL, const Move& move, int captured) {
    const Trial m(pos, maps, kings, ctx, move, captured);
    if (takesTheBottomKing(m)) return kScoreTakesKing;
    if (leavesTheTopKingAttacked(m)) return kScoreLost;
    double v = 0;
    if (scoreCheck(m, v)) return v;
    addDropOrPromotion(m, v);
    addDangerSum(m, v);
    if (COM_LEVEL < 2) return v;
    addApproach(m, v);
    addPinnedAttacker(m, v);
    addDestinationSafety(m, v);
    addCaptureCredit(m, v);
    if (COM_LEVEL < 3 || !hasPieceTerms(m)) return v;
    addPieceTerms(m, v);
    return v;
}

}  // namespace zazu
