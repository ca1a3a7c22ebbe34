// The influence survey and its gold-pattern and straight-line routines.
//
// A piece covers a square when its movement rule could take it there, whatever stands on it.
// Every cover adds one to its side's count on the square. A cover of an enemy piece may also
// record the cheapest attacker (and, for the king, a check mark on the attacker's own square);
// a top cover of a top piece records the cheapest defender. Records change only on a strict
// improvement, and the board is scanned column 1..9, row 1..8 within a column, so of two equal
// attackers the first met keeps its square.
#include "influence/survey.h"

#include <cstring>

namespace zazu {

namespace {

constexpr i16 NONE_TOP = 999;      // UE_MAMORI / UE_SEME: nobody
constexpr i16 NONE_BOTTOM = -999;  // SITA_SEME: nobody
constexpr i16 CHECKER = 9;         // check mark on a checking piece (and a knight's target king)
constexpr i16 BETWEEN = 1;         // check mark between a checking lance and the king

// Sets every square of the board (columns 1..9, rows 1..8) to `value`; column 0 and row 0 are
// not touched. A column's eight rows are contiguous, so each is one 16-byte store.
inline void fillBoard(BoardArray& b, i16 value) {
    i16 column[8];
    for (i16& c : column) c = value;
    for (int x = 1; x <= 9; ++x) std::memcpy(&b.v[x][1], column, sizeof column);
}

struct Offset {
    signed char dx, dy;
};

// Covers relative to the piece, bottom side's forward being row - 1. The top side's are the
// same with dy negated.
constexpr Offset kPawn[] = {{0, -1}};
constexpr Offset kKnight[] = {{-1, -2}, {1, -2}};
constexpr Offset kSilver[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr Offset kGold[] = {{0, -1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr Offset kKing[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// A bottom piece of code p on (x, y) covers (tx, ty), which is on the board. `knight` also
// marks the top king's own square when it gives check.
inline void coverBottom(const BoardArray& B, InfluenceMaps& m, int p, int x, int y, int tx, int ty,
                        bool knight) {
    ++m.SITA_SEIRYOKU.v[tx][ty];
    const int t = B.v[tx][ty];
    if (t <= 0) return;  // empty, or a bottom piece it defends: only counted
    if (m.SITA_SEME.v[tx][ty] < p) {
        m.SITA_SEME.v[tx][ty] = i16(p);
        m.SITA_SEME_X.v[tx][ty] = i16(x);
        m.SITA_SEME_Y.v[tx][ty] = i16(y);
    }
    if (t == OU && p != -OU) {
        m.SITA_OUTE.set(x, y, CHECKER);
        if (knight) m.SITA_OUTE.v[tx][ty] = CHECKER;
    }
}

// A top piece covers (tx, ty), which is on the board. `p` is the code it defends and attacks
// with (110 for every gold-pattern piece). Only a pawn records in UE_SEME here (the lance has
// its own ray routine), and a pawn records no square.
inline void coverTop(const BoardArray& B, InfluenceMaps& m, int p, int x, int y, int tx, int ty, bool knight) {
    ++m.UE_SEIRYOKU.v[tx][ty];
    const int t = B.v[tx][ty];
    if (t > 0) {
        if (m.UE_MAMORI.v[tx][ty] > p) m.UE_MAMORI.v[tx][ty] = i16(p);
        return;
    }
    if (t == 0) return;
    if (p == HU && m.UE_SEME.v[tx][ty] > HU) m.UE_SEME.v[tx][ty] = HU;
    if (t == -OU && p != OU) {
        m.UE_OUTE.set(x, y, CHECKER);
        if (knight) m.UE_OUTE.v[tx][ty] = CHECKER;
    }
}

template <int N>
inline void coversBottom(const BoardArray& B, InfluenceMaps& m, const Offset (&offs)[N], int p, int x, int y,
                         bool knight = false) {
    for (const Offset& o : offs) {
        const int tx = x + o.dx, ty = y + o.dy;
        if (onBoard(tx, ty)) coverBottom(B, m, p, x, y, tx, ty, knight);
    }
}

template <int N>
inline void coversTop(const BoardArray& B, InfluenceMaps& m, const Offset (&offs)[N], int p, int x, int y,
                      bool knight = false) {
    for (const Offset& o : offs) {
        const int tx = x + o.dx, ty = y - o.dy;
        if (onBoard(tx, ty)) coverTop(B, m, p, x, y, tx, ty, knight);
    }
}

}  // namespace

void 勢力確定自金(const BoardArray& BAN, InfluenceMaps& maps, int code, int x, int y) {
    if (!onBoard(x, y)) return;
    // The bottom gold never covers the top king from a knight's distance, so only its own
    // square is marked when it gives check.
    coversBottom(BAN, maps, kGold, code, x, y);
}

void 勢力確定敵金(const BoardArray& BAN, InfluenceMaps& maps, int x, int y) {
    if (!onBoard(x, y)) return;
    for (const Offset& o : kGold) {
        const int tx = x + o.dx, ty = y - o.dy;
        if (!onBoard(tx, ty)) continue;
        ++maps.UE_SEIRYOKU.v[tx][ty];
        const int t = BAN.v[tx][ty];
        if (t >= HU) {
            if (maps.UE_MAMORI.v[tx][ty] > KIN) maps.UE_MAMORI.v[tx][ty] = KIN;
        } else if (t == -OU) {
            maps.UE_OUTE.v[x][y] = CHECKER;
        }
    }
}

void 勢力確定上直進(const BoardArray& BAN, InfluenceMaps& maps, int code, int x, int y) {
    if (!onBoard(x, y)) return;
    for (int r = y - 1; r >= 1; --r) {
        ++maps.SITA_SEIRYOKU.v[x][r];
        const int t = BAN.v[x][r];
        if (t > 0 && code > maps.SITA_SEME.v[x][r]) {
            maps.SITA_SEME.v[x][r] = i16(code);
            maps.SITA_SEME_X.v[x][r] = i16(x);
            maps.SITA_SEME_Y.v[x][r] = i16(y);
        }
        if (t == OU) {
            // Check: mark the line up to the king and the lance itself; the ray runs on
            // behind the king.
            for (int k = r + 1; k <= y - 1; ++k) maps.SITA_OUTE.v[x][k] = BETWEEN;
            maps.SITA_OUTE.v[x][y] = CHECKER;
            continue;
        }
        if (t != KARA) break;
    }
}

void 勢力確定下直進(const BoardArray& BAN, InfluenceMaps& maps, int code, int x, int y) {
    if (!onBoard(x, y)) return;
    for (int r = y + 1; r <= 8; ++r) {
        ++maps.UE_SEIRYOKU.v[x][r];
        const int t = BAN.v[x][r];
        if (t >= HU) {
            if (code < maps.UE_MAMORI.v[x][r]) maps.UE_MAMORI.v[x][r] = i16(code);
        } else if (t <= -HU) {
            if (code < maps.UE_SEME.v[x][r]) {
                maps.UE_SEME.v[x][r] = i16(code);
                maps.UE_SEME_X.v[x][r] = i16(x);
                maps.UE_SEME_Y.v[x][r] = i16(y);
            }
        }
        if (t == -OU) {
            for (int k = r - 1; k >= y + 1; --k) maps.UE_OUTE.v[x][k] = BETWEEN;
            maps.UE_OUTE.v[x][y] = CHECKER;
            continue;
        }
        if (t != KARA) break;
    }
}

void 勢力調査(const BoardArray& BAN, InfluenceMaps& maps, KingSquares& kings) {
    fillBoard(maps.SITA_SEIRYOKU, 0);
    fillBoard(maps.UE_SEIRYOKU, 0);
    fillBoard(maps.SITA_OUTE, 0);
    fillBoard(maps.UE_OUTE, 0);
    fillBoard(maps.SITA_SEME_X, 0);
    fillBoard(maps.SITA_SEME_Y, 0);
    fillBoard(maps.SITA_SEME, NONE_BOTTOM);
    fillBoard(maps.UE_MAMORI, NONE_TOP);
    fillBoard(maps.UE_SEME, NONE_TOP);
    // UE_SEME_X and UE_SEME_Y are left as they are.

    for (int x = 1; x <= 9; ++x) {
        // The occupied rows of the column, as bits 1..8, visited in rising row order, so the scan
        // order is that of a plain double loop.
        unsigned occupied = 0;
        for (int y = 1; y <= 8; ++y) occupied |= unsigned(BAN.v[x][y] != KARA) << y;
        while (occupied != 0) {
            const int y = __builtin_ctz(occupied);
            occupied &= occupied - 1;
            const int c = BAN.v[x][y];
            switch (c) {
                case -HU: coversBottom(BAN, maps, kPawn, c, x, y); break;
                case -KEI: coversBottom(BAN, maps, kKnight, c, x, y, true); break;
                case -GIN: coversBottom(BAN, maps, kSilver, c, x, y); break;
                case -OU:
                    kings.SITA_OU_X = i16(x);
                    kings.SITA_OU_Y = i16(y);
                    coversBottom(BAN, maps, kKing, c, x, y);
                    break;
                case -TO:
                case -NARIKYOU:
                case -NARIKEI:
                case -NARIGIN:
                case -KIN: 勢力確定自金(BAN, maps, c, x, y); break;
                case -KYOU: 勢力確定上直進(BAN, maps, c, x, y); break;
                case HU: coversTop(BAN, maps, kPawn, c, x, y); break;
                case KEI: coversTop(BAN, maps, kKnight, c, x, y, true); break;
                case GIN: coversTop(BAN, maps, kSilver, c, x, y); break;
                case OU:
                    kings.UE_OU_X = i16(x);
                    kings.UE_OU_Y = i16(y);
                    coversTop(BAN, maps, kKing, c, x, y);
                    break;
                case TO:
                case NARIKYOU:
                case NARIKEI:
                case NARIGIN:
                case KIN: 勢力確定敵金(BAN, maps, x, y); break;
                case KYOU: 勢力確定下直進(BAN, maps, c, x, y); break;
                default: break;  // no such piece: ignored
            }
        }
    }
}

}  // namespace zazu
