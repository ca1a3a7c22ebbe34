// The mate tests. The steps run in a fixed order and the first that decides ends the test:
// not in check; a drop between a checking lance and the king; a safe step of the king; a
// capture or interposition by a board piece of the king's side.
#include "influence/mate.h"

#include "influence/survey.h"
#include "rules/rules.h"

namespace zazu {

namespace {

constexpr int CHECKER = 9;
constexpr int BETWEEN = 1;

// The side whose king is tested: its pawn code, its stand column and whether its hand holds
// pawns only.
struct Defender {
    int pawn;
    int stand;
    bool pawnsOnly;
};

// The drop step, run only when the defending side holds pieces. `oute` holds the check marks
// against the defending king K = (kx, ky). Returns true when a drop between a checking lance and
// K answers the check (the answer is then "not mate"), false when the test must go on to the
// king's escape. A pawn stands in for whatever the hand holds; with pawns only in hand an
// illegal pawn drop leaves the square empty.
bool dropBetweenAnswers(Position& pos, const BoardArray& oute, int kx, int ky, const Defender& d) {
    BoardArray& BAN = pos.BAN;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 8; ++y) {
            const int mark = oute.v[x][y];
            if (mark == CHECKER) {
                const int ax = kx - x, ay = ky - y;
                // A checker next to the king (or a knight's mark on the king's square): no
                // drop can answer it.
                if (ax > -2 && ax < 2 && ay > -2 && ay < 2) return false;
                continue;
            }
            if (mark != BETWEEN) continue;
            const int old = BAN.v[x][y];
            const bool place = !(d.pawnsOnly && 移動チェック(pos, d.stand, 0, x, y, d.pawn) == 0);
            if (place) BAN.v[x][y] = i16(d.pawn);
            bool stillChecks = false;
            for (int x2 = 1; x2 <= 9 && !stillChecks; ++x2)
                for (int y2 = 1; y2 <= 8; ++y2)
                    if (oute.v[x2][y2] == CHECKER && 移動チェック(pos, x2, y2, kx, ky, BAN.v[x2][y2]) == 1) {
                        stillChecks = true;
                        break;
                    }
            BAN.v[x][y] = i16(old);
            if (stillChecks) return false;
        }
    }
    return true;
}

// The escape step: 1 if the king (code `king`) on (kx, ky) may step to a neighbouring square
// that the other side does not cover (an uncovered enemy piece may be taken).
bool kingEscapes(const Position& pos, const BoardArray& enemyCover, int kx, int ky, int king) {
    for (int x2 = kx - 1; x2 <= kx + 1; ++x2)
        for (int y2 = ky - 1; y2 <= ky + 1; ++y2) {
            if (!onBoard(x2, y2)) continue;
            if (移動チェック(pos, kx, ky, x2, y2, king) == 1 && enemyCover.v[x2][y2] == 0) return true;
        }
    return false;
}

}  // namespace

int 詰めかMAN_COM移動(const Position& pos, const KingSquares& kings) {
    const int kx = kings.SITA_OU_X, ky = kings.SITA_OU_Y;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN.v[x][y];
            if (c >= HU && 移動チェック(pos, x, y, kx, ky, c) == 1) return 1;
        }
    return 0;
}

int 詰めかMAN(Position& pos, const InfluenceMaps& maps, const KingSquares& kings) {
    const int kx = kings.SITA_OU_X, ky = kings.SITA_OU_Y;
    if (maps.UE_SEIRYOKU(kx, ky) == 0) return 0;

    if (pos.SITA_MOCHI_SU > 0) {
        const Defender bottom{-HU, SITA_STAND_X, pos.SITA_MOCHI_SU == pos.SITA_MOCHI(1)};
        if (dropBetweenAnswers(pos, maps.UE_OUTE, kx, ky, bottom)) return 0;
    }

    if (kingEscapes(pos, maps.UE_SEIRYOKU, kx, ky, -OU)) return 0;

    // Only a move onto a marked square (a checker, or a square between a checking lance and
    // the king) can end the check, so the marked squares are gathered once, in scan order.
    Square marked[72];
    int n = 0;
    for (int x2 = 1; x2 <= 9; ++x2)
        for (int y2 = 1; y2 <= 8; ++y2)
            if (maps.UE_OUTE.v[x2][y2] > 0) marked[n++] = {static_cast<signed char>(x2), static_cast<signed char>(y2)};
    if (n == 0) return 1;

    BoardArray& BAN = pos.BAN;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = BAN.v[x][y];
            if (c < -KIN || c > -HU) continue;  // bottom pieces other than the king
            for (int i = 0; i < n; ++i) {
                const int x2 = marked[i].x, y2 = marked[i].y;
                if (x2 == x && y2 == y) continue;
                if (移動チェック(pos, x, y, x2, y2, c) != 1) continue;
                const i16 old = BAN.v[x2][y2];
                BAN.v[x2][y2] = i16(c);
                BAN.v[x][y] = KARA;
                const int stillCaught = 詰めかMAN_COM移動(pos, kings);
                BAN.v[x][y] = i16(c);
                BAN.v[x2][y2] = old;
                if (stillCaught == 0) return 0;
            }
        }
    return 1;
}

int 詰めかCOM(Position& pos, InfluenceMaps& maps, KingSquares& kings) {
    if (maps.SITA_SEIRYOKU(kings.UE_OU_X, kings.UE_OU_Y) == 0) return 0;

    if (pos.UE_MOCHI_SU > 0) {
        const Defender top{HU, UE_STAND_X, pos.UE_MOCHI_SU == pos.UE_MOCHI(1)};
        if (dropBetweenAnswers(pos, maps.SITA_OUTE, kings.UE_OU_X, kings.UE_OU_Y, top)) return 0;
    }

    if (kingEscapes(pos, maps.SITA_SEIRYOKU, kings.UE_OU_X, kings.UE_OU_Y, OU)) return 0;

    // Each trial is surveyed and the maps are not rebuilt for BAN afterwards: the next
    // candidates are screened with the check marks of the last trial position.
    BoardArray& BAN = pos.BAN;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = BAN.v[x][y];
            if (c < HU || c > KIN) continue;  // top pieces other than the king
            for (int x2 = 1; x2 <= 9; ++x2)
                for (int y2 = 1; y2 <= 8; ++y2) {
                    if (maps.SITA_OUTE.v[x2][y2] <= 0) continue;
                    if (移動チェック(pos, x, y, x2, y2, c) != 1) continue;
                    const i16 old = BAN.v[x2][y2];
                    BAN.v[x2][y2] = i16(c);
                    BAN.v[x][y] = KARA;
                    勢力調査(BAN, maps, kings);
                    BAN.v[x][y] = i16(c);
                    BAN.v[x2][y2] = old;
                    if (maps.SITA_SEIRYOKU(kings.UE_OU_X, kings.UE_OU_Y) == 0) return 0;
                }
        }
    return 1;
}

}  // namespace zazu
