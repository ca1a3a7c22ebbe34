// The danger sum visits the board column by column, row by row within a column, and hands each
// square to the case for what stands on it: an empty square, a top piece or a bottom piece. Each
// case runs its steps in a fixed order and adds its terms one by one to the running sum; the
// fork bonus comes last. The order of the additions is part of the result.
#include "opponent/danger.h"

#include "opponent/probes.h"
#include "rules/rules.h"

namespace zazu {

namespace {

// What every square's terms read: the trial position, its maps, the search context, the trial
// piece and the kings' squares.
struct DangerScan {
    const Position& pos;
    const BoardArray& BAN;
    const InfluenceMaps& maps;
    const BoardArray& bottomCover;  // SITA_SEIRYOKU
    const BoardArray& topCover;     // UE_SEIRYOKU
    const SearchContext& ctx;
    int piece;                      // the code on the trial's destination
    int toX, toY;                   // the trial's destination
    int topKingX, topKingY;
    int bottomKingX, bottomKingY;
    bool handSilverOrGold;          // the bottom side holds a silver or a gold
    bool destUncovered;             // the bottom side does not reach the trial piece: forks count
};

// One square of the scan with its cover counts.
struct ScannedSquare {
    int x, y;
    int code;
    int bottom;  // bottom pieces covering it
    int top;     // top pieces covering it
};

// The forks of the trial piece found so far.
struct Forks {
    int count = 0;
    int cheapest = 9999;
};

// Empty square, 1: covered by the bottom side next to the top king, on the top side's first
// rows, or in front of a bottom pawn.
void addCoveredEmptySquare(const DangerScan& d, const ScannedSquare& q, double& sum) {
    const int X = q.x, Y = q.y, s = q.bottom, u = q.top;
    if (absolute(d.topKingX - X) < 2 && absolute(d.topKingY - Y) < 2) {
        sum = sum - 0.5 * s;
        if (u == 1 && s > 1) sum = sum - 10;
        if (d.handSilverOrGold) sum = sum - 10;
    }
    if (u == 0 && Y < 4) {
        sum = sum - 0.1;
        if (調査_自守駒MAN_直進駒(d.BAN, X, Y) == 1) sum = sum - 10;
    }
    if (Y < 4 && d.BAN(X, Y + 1) == -HU && s >= u) {
        sum = sum - 30;
        if (調査_自守駒MAN_直進駒(d.BAN, X, Y + 1) == 1) sum = sum - 70;
    }
}

// Empty square, 2: drops the bottom side's hand could make here.
void addDropThreats(const DangerScan& d, const ScannedSquare& q, double& sum) {
    const Position& pos = d.pos;
    const BoardArray& BAN = d.BAN;
    const BoardArray& U = d.topCover;
    const int X = q.x, Y = q.y, s = q.bottom, u = q.top;
    // A lance dropped here would hit a valuable top piece right above and, through it, the first
    // piece further up.
    if (pos.SITA_MOCHI(2) > 0 && Y > 2 && BAN(X, Y - 1) > 20 && (s > 0 || u == 0)) {
        for (int r = Y - 2; r >= 1; --r) {
            const int k = BAN(X, r);
            if (k == KARA) continue;
            if (k > 20) sum = sum - 100 - k / 2.0;
            break;
        }
    }
    // A knight dropped here would fork two top pieces.
    if (pos.SITA_MOCHI(3) > 0 && (s > 0 || u == 0) && Y > 2 && X > 1 && X < 9 && BAN(X - 1, Y - 2) > 10 &&
        BAN(X + 1, Y - 2) > 10)
        sum = sum - 20;
    if (u == 0) {
        if (Y == 2 && BAN(X, 1) == KEI) sum = sum - 5;
        if (Y < 4) sum = sum - 0.1;
        // A silver dropped here would fork two undefended top pieces on a diagonal.
        if (pos.SITA_MOCHI(4) > 0 && Y > 1 && Y < 8 && X > 1 && X < 9) {
            if (BAN(X - 1, Y - 1) >= 10 && BAN(X + 1, Y + 1) >= 10 && U(X - 1, Y - 1) == 0 && U(X + 1, Y + 1) == 0)
                sum = sum - 20;
            if (BAN(X - 1, Y + 1) >= 10 && BAN(X + 1, Y - 1) >= 10 && U(X - 1, Y + 1) == 0 && U(X + 1, Y - 1) == 0)
                sum = sum - 20;
        }
    }
}

void scoreEmptySquare(const DangerScan& d, const ScannedSquare& q, double& sum) {
    if (q.bottom > 0) addCoveredEmptySquare(d, q, sum);
    if (d.pos.SITA_MOCHI_SU > 0) addDropThreats(d, q, sum);
}

// Top piece, 1: the top king on row 1 with the square in front of it covered.
void addTopKingOnFirstRow(const DangerScan& d, const ScannedSquare& q, double& sum) {
    const BoardArray& S = d.bottomCover;
    if (q.code == OU && q.y == 1 && S(q.x, 2) > 0) {
        sum = sum - 50;
        if (S(q.x, 2) >= d.topCover(q.x, 2)) sum = sum - 250;
        if (d.handSilverOrGold) sum = sum - 700;
    }
}

// Top piece, 2: a top piece the bottom side attacks, by how well it is defended and whether its
// cheapest attacker is free to take.
void addAttackedTopPiece(const DangerScan& d, const ScannedSquare& q, double& sum) {
    const int X = q.x, Y = q.y, c = q.code, s = q.bottom, u = q.top;
    const int seme = d.maps.SITA_SEME.v[X][Y];
    const int cheapest = absolute(seme);
    const int Ax = d.maps.SITA_SEME_X.v[X][Y], Ay = d.maps.SITA_SEME_Y.v[X][Y];
    const int mamori = d.maps.UE_MAMORI.v[X][Y];
    if (mamori == OU && (s > 1 || c > cheapest)) sum = sum - 100;
    // A pinned attacker is not free to take.
    const int pinned = d.ctx.SITA_IDOU_FUKA(Ax, Ay);
    if (pinned == 0 && c > cheapest) sum = sum - c + cheapest;
    if (u > 0) {
        if (pinned == 1) return;
        if (s > u && mamori >= cheapest) sum = sum - c;
        if (Y <= 3 && s == u && d.BAN(X, Y + 1) != KARA && 調査_自守駒MAN_直進駒(d.BAN, X, Y + 1) == 1)
            sum = sum - c - absolute(d.maps.SITA_SEME(X, Y + 1));
    }
    if (u == 0) {
        sum = sum - c;
        if (Y <= 3) sum = sum - 10;
        const int before = d.ctx.BAN_MAE.v[X][Y];
        if (before <= -10) sum = sum + absolute(before);
        if (Y < 4 && (seme == -HU || seme == -KYOU)) sum = sum - 20;
    }
}

void scoreTopPiece(const DangerScan& d, const ScannedSquare& q, double& sum) {
    addTopKingOnFirstRow(d, q, sum);
    if (q.bottom == 0) return;
    addAttackedTopPiece(d, q, sum);
}

// Bottom piece, 1: the trial move made the first attack on it.
void addNewAttack(const DangerScan& d, const ScannedSquare& q, double& sum) {
    const int X = q.x, Y = q.y;
    if (d.ctx.UE_SEIRYOKU_MAE.v[X][Y] == 0 && q.top > 0) {
        if (Y > 2 && q.code == -KEI && d.bottomCover(X, Y - 1) == 0 && d.BAN(X, Y - 1) == GIN) sum = sum + 1;
        if (absolute(d.topKingX - X) < 3 && absolute(d.topKingY - Y) < 3) sum = sum + 15;
    }
}

// Bottom piece, 2: a bottom knight whose jump squares toward a valuable top piece are open.
void addKnightApproach(const DangerScan& d, const ScannedSquare& q, double& sum) {
    const int X = q.x, Y = q.y;
    const BoardArray& BAN = d.BAN;
    const BoardArray& U = d.topCover;
    if (q.code == -KEI && Y >= 5 && BAN(X, Y - 4) >= 100) {
        if (X > 1 && BAN(X - 1, Y - 2) >= 0 && U(X - 1, Y - 2) == 0) sum = sum - 1;
        if (X < 9 && BAN(X + 1, Y - 2) >= 0 && U(X + 1, Y - 2) == 0) sum = sum - 1;
    }
}

// Bottom piece, 3: a bottom lance on the top king's column.
void addLanceOnKingColumn(const DangerScan& d, const ScannedSquare& q, double& sum) {
    if (q.code == -KYOU && q.x == d.topKingX) sum = sum - 1;
}

// Bottom piece, 4: a target of the trial piece that the bottom side does not defend (or the
// bottom king).
void noteForkTarget(const DangerScan& d, const ScannedSquare& q, double& sum, Forks& forks) {
    const int X = q.x, Y = q.y;
    if (d.destUncovered && (q.bottom == 0 || (X == d.bottomKingX && Y == d.bottomKingY)) &&
        移動チェック(d.pos, d.toX, d.toY, X, Y, d.piece) == 1) {
        sum = sum + 0.1;
        ++forks.count;
        if (absolute(q.code) < forks.cheapest) forks.cheapest = absolute(q.code);
    }
}

void scoreBottomPiece(const DangerScan& d, const ScannedSquare& q, double& sum, Forks& forks) {
    addNewAttack(d, q, sum);
    addKnightApproach(d, q, sum);
    addLanceOnKingColumn(d, q, sum);
    noteForkTarget(d, q, sum, forks);
}

// Two targets or more: the cheapest of them.
void addForkBonus(const Forks& forks, double& sum) {
    if (forks.count > 1) sum = sum + forks.cheapest;
}

}  // namespace

double 盤評価_COM危険座標(const Position& pos, const InfluenceMaps& maps, const KingSquares& kings,
                          const SearchContext& ctx, int q, int a, int b) {
    const DangerScan d{pos,
                       pos.BAN,
                       maps,
                       maps.SITA_SEIRYOKU,
                       maps.UE_SEIRYOKU,
                       ctx,
                       q,
                       a,
                       b,
                       kings.UE_OU_X,
                       kings.UE_OU_Y,
                       kings.SITA_OU_X,
                       kings.SITA_OU_Y,
                       pos.SITA_MOCHI(4) > 0 || pos.SITA_MOCHI(5) > 0,
                       maps.SITA_SEIRYOKU(a, b) == 0};
    double sum = 0;
    Forks forks;
    for (int X = 1; X <= 9; ++X) {
        for (int Y = 1; Y <= 8; ++Y) {
            const ScannedSquare square{X, Y, pos.BAN.v[X][Y], maps.SITA_SEIRYOKU.v[X][Y], maps.UE_SEIRYOKU.v[X][Y]};
            if (square.code == KARA) scoreEmptySquare(d, square, sum);
            else if (square.code >= 10) scoreTopPiece(d, square, sum);
            else if (square.code < 0) scoreBottomPiece(d, square, sum, forks);
        }
    }
    addForkBonus(forks, sum);
    return sum;
}

}  // namespace zazu
