// The rules of zazu: legality, promotion, making a move, the two-pawn flags, the start position.
//
// This folder owns the position and what the rules say about it: the plain records of a game
// (state.h, board.h), the tests above, every move of a side (moves.h) and the move counts
// (perft.h). It builds on nothing else of the program; everything else builds on it. Knows no
// window, no clock and no turn: a caller asks, the rules answer.
#pragma once

#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

// May `piece` go from (fx, fy) to (tx, ty) in this position? fx = 11 / -1 is a drop from the
// bottom / top stand (fy is then not examined). Knows nothing of turns or checks; reads only
// the board and the two-pawn flags; writes nothing. Returns 1 or 0.
inline int 移動チェック(const Position& pos, int fx, int fy, int tx, int ty, int piece) {
    if (tx < 1 || tx > 9 || ty < 1 || ty > 8) return 0;
    if (tx == fx && ty == fy) return 0;
    const int dest = pos.BAN.v[tx][ty];
    if (piece >= 10) {
        if (dest >= 10) return 0;
    } else if (dest <= -10) {
        return 0;
    }
    const int dx = tx - fx;
    const int dy = ty - fy;
    const int adx = absolute(dx);
    if (fx == SITA_STAND_X || fx == UE_STAND_X) {
        if (dest != KARA) return 0;
        switch (piece) {
            case -HU: return fx == SITA_STAND_X && ty >= 2 && pos.SITA_NIFU(tx) != 1;
            case HU: return fx == UE_STAND_X && ty <= 7 && pos.UE_NIFU(tx) != 1;
            case -KYOU: return fx == SITA_STAND_X && ty >= 2;
            case KYOU: return fx == UE_STAND_X && ty <= 7;
            case -KEI: return fx == SITA_STAND_X && ty >= 3;
            case KEI: return fx == UE_STAND_X && ty <= 6;
            default: return 1;  // silver, gold and anything else may go on any empty square
        }
    }
    switch (piece) {
        case -HU: return dx == 0 && dy == -1;
        case HU: return dx == 0 && dy == 1;
        case -KYOU: {
            if (dx != 0 || dy >= 0) return 0;
            // Squares off the board read as empty, so the scan may stop at the board's edge.
            const int hi = fy - 1 < 8 ? fy - 1 : 8;
            for (int y = ty + 1; y <= hi; ++y)
                if (pos.BAN(fx, y) != KARA) return 0;
            return 1;
        }
        case KYOU: {
            if (dx != 0 || dy <= 0) return 0;
            const int lo = fy + 1 > 0 ? fy + 1 : 0;
            for (int y = lo; y < ty; ++y)
                if (pos.BAN(fx, y) != KARA) return 0;
            return 1;
        }
        case -KEI: return dy == -2 && adx == 1;
        case KEI: return dy == 2 && adx == 1;
        case -GIN: return (adx <= 1 && dy == -1) || (adx == 1 && dy == 1);
        case GIN: return (adx <= 1 && dy == 1) || (adx == 1 && dy == -1);
        case -KIN:
        case -TO:
        case -NARIKYOU:
        case -NARIKEI:
        case -NARIGIN: return (adx <= 1 && dy == -1) || (adx == 1 && dy == 0) || (dx == 0 && dy == 1);
        case KIN:
        case TO:
        case NARIKYOU:
        case NARIKEI:
        case NARIGIN: return (adx <= 1 && dy == 1) || (adx == 1 && dy == 0) || (dx == 0 && dy == -1);
        case -OU:
        case OU: return adx <= 1 && dy >= -1 && dy <= 1;
        default: return 0;
    }
}

// 1 if `piece` may stand unpromoted on row to_y, 0 if it must promote there.
inline int 移動後チェック(int to_y, int piece) {
    switch (piece) {
        case -HU:
        case -KYOU: return to_y == 1 ? 0 : 1;
        case -KEI: return (to_y == 1 || to_y == 2) ? 0 : 1;
        case HU:
        case KYOU: return to_y == 8 ? 0 : 1;
        case KEI: return (to_y == 7 || to_y == 8) ? 0 : 1;
        default: return 1;
    }
}

// 1 if the move may promote, with the promoted code left in NARI_KOMA; 0 (NARI_KOMA untouched)
// if not. to_x is not examined.
inline int 調査_駒成(int fx, int fy, int /*tx*/, int ty, int piece, i16& NARI_KOMA) {
    if (fx == SITA_STAND_X || fx == UE_STAND_X) return 0;
    switch (piece) {
        case -HU:
        case -KYOU:
        case -KEI:
            if (ty < 4) {
                NARI_KOMA = i16(piece - 1);
                return 1;
            }
            return 0;
        case -GIN:
            if (ty < 4 || fy < 4) {
                NARI_KOMA = i16(piece - 1);
                return 1;
            }
            return 0;
        case HU:
        case KYOU:
        case KEI:
            if (ty > 5) {
                NARI_KOMA = i16(piece + 1);
                return 1;
            }
            return 0;
        case GIN:
            if (ty > 5 || fy > 5) {
                NARI_KOMA = i16(piece + 1);
                return 1;
            }
            return 0;
        default: return 0;
    }
}

// The hand kind 1..5 a captured code goes to (0 for codes that enter no hand: kings, KARA,
// anything unknown).
inline int handKindOf(int code) {
    switch (absolute(code)) {
        case HU:
        case TO: return 1;
        case KYOU:
        case NARIKYOU: return 2;
        case KEI:
        case NARIKEI: return 3;
        case GIN:
        case NARIGIN: return 4;
        case KIN: return 5;
        default: return 0;
    }
}

// A captured piece goes to the capturer's hand, unpromoted; a captured king names the winner.
void 駒取得(Position& pos, Sides& sides, int captured);

// Refills SITA_NIFU and UE_NIFU from the board.
void 調査_2歩フラグ設定(Position& pos);

// Empty hands and the start position on the board (the board part of a new game).
void 初期配置(Position& pos);

// Turns the position round as the board reversal does: each square to its opposite, each piece
// to the other side, the hands exchanged. The two-pawn flags are left for their next refill.
void turnRound(Position& pos);

// Receives what a move changes on screen, in the order it happens. The game's window paints;
// the search and the tests pass NoPaint.
struct NoPaint {
    void topStand() {}
    void bottomStand() {}
    void emptyCell(int, int) {}
    void pieceCell(int, int, int) {}
};

// The steps of a move on the board and the stands, in the order the painter hears them: a capture
// goes to the capturer's hand (a king names the winner), the origin is emptied, the piece stands
// on the destination, a drop leaves its hand. (fx, fy) is the origin as painted; `stand` is 0 for
// a move on the board, else the stand column the piece is dropped from, `kind` its hand kind.
template <class Painter>
void movePiece(Position& pos, Sides& sides, KingSquares& kings, int fx, int fy, int stand, int kind, int tx, int ty,
               int piece, Painter& paint) {
    const int t = pos.BAN(tx, ty);
    if (t <= -10) {
        pos.UE_MOCHI_SU = i16(pos.UE_MOCHI_SU + 1);
        駒取得(pos, sides, t);
        paint.topStand();
    } else if (t >= 10) {
        pos.SITA_MOCHI_SU = i16(pos.SITA_MOCHI_SU + 1);
        駒取得(pos, sides, t);
        paint.bottomStand();
    }
    paint.emptyCell(fx, fy);
    pos.BAN.set(tx, ty, piece);
    if (piece == -OU) {
        kings.SITA_OU_X = i16(tx);
        kings.SITA_OU_Y = i16(ty);
    }
    if (stand == UE_STAND_X) {
        pos.UE_MOCHI_SU = i16(pos.UE_MOCHI_SU - 1);
        pos.UE_MOCHI.add(kind, -1);
        paint.topStand();
    } else if (stand == SITA_STAND_X) {
        pos.SITA_MOCHI_SU = i16(pos.SITA_MOCHI_SU - 1);
        pos.SITA_MOCHI.add(kind, -1);
        paint.bottomStand();
    } else {
        pos.BAN.set(fx, fy, KARA);
    }
    paint.pieceCell(tx, ty, piece);
}

// Makes a move (already judged legal) on the board and the stands. `piece` is the code that
// will stand on the destination. A drop's fy is in the hand kind form (move.h): the stand row
// 4..8 on the bottom stand, the hand kind 1..5 on the top one.
template <class Painter>
void 駒移動(Position& pos, Sides& sides, KingSquares& kings, int fx, int fy, int tx, int ty, int piece,
            Painter& paint) {
    const bool drop = fx == UE_STAND_X || fx == SITA_STAND_X;
    movePiece(pos, sides, kings, fx, fy, drop ? fx : 0, drop ? kindAtStandRow(fy, fx == UE_STAND_X, StandRows::Kinds) : 0,
              tx, ty, piece, paint);
}

// Whether the rules allow the move in this position (移動チェック of its piece).
inline bool allows(const Position& pos, const Move& m) {
    return 移動チェック(pos, originColumn(m), originRow(m, StandRows::Kinds), m.toX, m.toY, m.before) == 1;
}

// Makes the move (already judged legal) with 駒移動: the board, the hands, a taken king's winner
// and the bottom king's square; the painter hears each change.
template <class Painter>
void makeMove(Position& pos, Sides& sides, KingSquares& kings, const Move& m, Painter& paint) {
    movePiece(pos, sides, kings, originColumn(m), originRow(m, StandRows::Kinds),
              m.isDrop() ? standColumn(m.byTop()) : 0, m.fromY, m.toX, m.toY, m.after, paint);
}


}  // namespace zazu
