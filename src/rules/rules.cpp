/*
 * Changes a position in place: captures into hands, pawn-column flags, the half-turn and the start
 * layout. movePiece calls 駒取得 for a capture and adjusts the hand totals itself. Neither the
 * half-turn nor the start layout updates the two-pawn flags, so 調査_2歩フラグ設定 must run before pawn
 * drops are tested or generated.
 */
#include "rules/rules.h"

#include <utility>

namespace zazu {

void 駒取得(Position& pos, Sides& sides, int captured) {
    if (captured == OU) {
        sides.SHOUSHA = sides.SITA_TEBAN;
        return;
    }
    if (captured == -OU) {
        sides.SHOUSHA = sides.UE_TEBAN;
        return;
    }
    const int kind = handKindOf(captured);
    if (kind == 0) return;
    // The sign gives the side that lost the piece: a top TO (11) adds one to kind 1 in the bottom
    // hand.
    if (captured >= 10)
        pos.SITA_MOCHI.add(kind, 1);
    else if (captured <= -10)
        pos.UE_MOCHI.add(kind, 1);
}

void 調査_2歩フラグ設定(Position& pos) {
    for (int x = 1; x <= 9; ++x) {
        // Cleared first, so a column whose pawn has left or promoted reads 0.
        pos.SITA_NIFU.set(x, 0);
        pos.UE_NIFU.set(x, 0);
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (c == -HU) pos.SITA_NIFU.set(x, 1);
            if (c == HU) pos.UE_NIFU.set(x, 1);
        }
    }
}

void turnRound(Position& pos) {
    // Reading from a copy keeps squares already written from being turned twice.
    const BoardArray work = pos.BAN;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int k = work(x, y);
            // For example, -10 on (7, 6) becomes 10 on (3, 3); KARA stays 0.
            pos.BAN.set(10 - x, 9 - y, k <= -10 || k >= 10 ? -k : k);
        }
    for (int i = 1; i <= 5; ++i) {
        const int s = pos.SITA_MOCHI(i);
        pos.SITA_MOCHI.set(i, pos.UE_MOCHI(i));
        pos.UE_MOCHI.set(i, s);
    }
    std::swap(pos.SITA_MOCHI_SU, pos.UE_MOCHI_SU);
}

void 初期配置(Position& pos) {
    for (int k = 1; k <= 5; ++k) {
        pos.SITA_MOCHI.set(k, 0);
        pos.UE_MOCHI.set(k, 0);
    }
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) pos.BAN.set(x, y, KARA);
    // The row reads the same from either end, so one table serves both sides.
    static constexpr i16 backRank[10] = {0, KYOU, KEI, GIN, KIN, OU, KIN, GIN, KEI, KYOU};
    for (int x = 1; x <= 9; ++x) {
        pos.BAN.set(x, 6, -HU);
        pos.BAN.set(x, 8, -backRank[x]);
        pos.BAN.set(x, 3, HU);
        pos.BAN.set(x, 1, backRank[x]);
    }
    pos.SITA_MOCHI_SU = 0;
    pos.UE_MOCHI_SU = 0;
    for (int k = 1; k <= 5; ++k) {
        if (pos.SITA_MOCHI(k) > 0) pos.SITA_MOCHI_SU = i16(pos.SITA_MOCHI_SU + pos.SITA_MOCHI(k));
        if (pos.UE_MOCHI(k) > 0) pos.UE_MOCHI_SU = i16(pos.UE_MOCHI_SU + pos.UE_MOCHI(k));
    }
}

}  // namespace zazu
