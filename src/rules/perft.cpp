#include "rules/perft.h"

#include "rules/moves.h"

namespace zazu {

namespace {

long long countFrom(Position& pos, bool top, int depth);

long long childCount(const Position& pos, bool top, int depth, const Move& m) {
    const int captured = pos.BAN(m.toX, m.toY);
    if (captured == OU || captured == -OU) return depth == 1 ? 1 : 0;
    if (depth == 1) return 1;
    Position next = pos;
    Sides sides;
    KingSquares kings;
    NoPaint none;
    makeMove(next, sides, kings, m, none);
    return countFrom(next, !top, depth - 1);
}

// The count below a position that is this call's own copy: its two-pawn flags are refreshed in
// place.
long long countFrom(Position& pos, bool top, int depth) {
    if (depth <= 0) return 1;
    調査_2歩フラグ設定(pos);
    long long n = 0;
    // A move is one sequence of length 1 whatever it takes, a king included.
    if (depth == 1) forEachMove(pos, top, [&](const Move&) { ++n; });
    else forEachMove(pos, top, [&](const Move& m) { n += childCount(pos, top, depth, m); });
    return n;
}

}  // namespace

long long perft(const Position& start, bool top, int depth) {
    Position pos = start;
    return countFrom(pos, top, depth);
}

}  // namespace zazu
