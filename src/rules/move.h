// One move, as every part of the program passes it: the rules, the log and the record files, the
// engine's notation, the computer's search, the hint, the match tool and the screen.
//
// A drop's origin is a hand kind. Beside its stand column the program writes it in one of two
// forms, and this header is the one place that knows them:
//   - the stand row on screen, as the person clicks it: bottom stand rows 4..8 hold kinds 1..5,
//     top stand rows 1..5 hold kinds 5..1;
//   - the hand kind form that 駒移動 and the computer's move take: the same rows on the bottom
//     stand, the kind 1..5 itself on the top one.
// The log keeps whichever form the mover used (the person's drop the stand row it clicked, the
// computer's the hand kind), so the functions below take the form as a parameter.
#pragma once

#include "rules/state.h"

namespace zazu {

// The origin column of a move whose piece comes from the hand: fromY is then the hand kind.
constexpr i16 kFromHand = 0;

struct Move {
    // A square of the board (fromX 1..9, fromY 1..8), or kFromHand and the hand kind 1..5
    // (1 pawn, 2 lance, 3 knight, 4 silver, 5 gold) for a drop.
    i16 fromX = 0, fromY = 0;
    i16 toX = 0, toY = 0;
    // The mover's piece as it stood (a drop: the dropped piece), and the code it leaves on the
    // destination: the same, or its promotion. The sign is the mover's side.
    i16 before = 0, after = 0;

    static constexpr Move onBoard(int fx, int fy, int tx, int ty, int before, int after) {
        return {i16(fx), i16(fy), i16(tx), i16(ty), i16(before), i16(after)};
    }
    // The drop of hand kind `kind` by the top side (`top`) or the bottom side.
    static constexpr Move drop(int kind, bool top, int tx, int ty) {
        const int code = kind >= 1 && kind <= 5 ? (top ? kHandKindCode[kind] : -kHandKindCode[kind]) : 0;
        return {kFromHand, i16(kind), i16(tx), i16(ty), i16(code), i16(code)};
    }

    constexpr bool isDrop() const { return fromX == kFromHand; }
    constexpr int dropKind() const { return isDrop() ? fromY : 0; }
    constexpr bool byTop() const { return before > 0; }
    constexpr bool promotes() const { return after != before; }
    constexpr bool operator==(const Move& o) const {
        return fromX == o.fromX && fromY == o.fromY && toX == o.toX && toY == o.toY && before == o.before &&
               after == o.after;
    }
    constexpr bool operator!=(const Move& o) const { return !(*this == o); }
};

// How a drop's stand row is written beside its stand column (see the top of this header).
enum class StandRows {
    Clicked,  // the stand row on screen
    Kinds,    // the hand kind on the top stand, the stand row on the bottom one
};

// The stand column of a side, which is also the origin column of its drops.
constexpr int standColumn(bool top) { return top ? UE_STAND_X : SITA_STAND_X; }

// The row written for a drop of hand kind `kind`, and the kind a row names (not checked: a row
// outside the stand gives a kind outside 1..5).
constexpr int standRow(int kind, bool top, StandRows rows) {
    if (!top) return kind + 3;
    return rows == StandRows::Clicked ? 6 - kind : kind;
}
constexpr int kindAtStandRow(int row, bool top, StandRows rows) {
    if (!top) return row - 3;
    return rows == StandRows::Clicked ? 6 - row : row;
}

// The move's origin in the (column, row) form of the procedures that take a move as numbers
// (移動チェック, 調査_駒成, 駒移動, 盤評価): a drop's column is its stand's, its row in the form
// given.
constexpr int originColumn(const Move& m) { return m.isDrop() ? standColumn(m.byTop()) : m.fromX; }
constexpr int originRow(const Move& m, StandRows rows) {
    return m.isDrop() ? standRow(m.fromY, m.byTop(), rows) : m.fromY;
}

// The move named in that form: fx = 11 / -1 is a drop whose kind `fy` names in the form given.
constexpr Move moveOfColumns(int fx, int fy, int tx, int ty, int before, int after, StandRows rows) {
    if (fx == SITA_STAND_X || fx == UE_STAND_X)
        return {kFromHand, i16(kindAtStandRow(fy, fx == UE_STAND_X, rows)), i16(tx), i16(ty), i16(before), i16(after)};
    return Move::onBoard(fx, fy, tx, ty, before, after);
}

// The same move seen on the board turned round as 反転 turns it: each square to its opposite,
// each piece to the other side.
constexpr Move turnedRound(const Move& m) {
    Move t = m;
    if (!m.isDrop()) t.fromX = i16(10 - m.fromX), t.fromY = i16(9 - m.fromY);
    t.toX = i16(10 - m.toX), t.toY = i16(9 - m.toY);
    t.before = i16(-m.before), t.after = i16(-m.after);
    return t;
}

}  // namespace zazu
