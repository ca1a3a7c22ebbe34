#include "opponent/engine_notation.h"

#include <cctype>

#include "rules/rules.h"

namespace zazu {

namespace {

// Letters of the hand kinds 1..5.
constexpr char kKindLetter[6] = {0, 'p', 'l', 'n', 's', 'g'};

// The lower-case letter of an unpromoted magnitude, 0 if none.
char letterOf(int magnitude) {
    switch (magnitude) {
        case HU: return 'p';
        case KYOU: return 'l';
        case KEI: return 'n';
        case GIN: return 's';
        case KIN: return 'g';
        case OU: return 'k';
        default: return 0;
    }
}

int magnitudeOf(char lower) {
    switch (lower) {
        case 'p': return HU;
        case 'l': return KYOU;
        case 'n': return KEI;
        case 's': return GIN;
        case 'g': return KIN;
        case 'k': return OU;
        default: return 0;
    }
}

int kindOfLetter(char lower) {
    for (int k = 1; k <= 5; ++k)
        if (kKindLetter[k] == lower) return k;
    return 0;
}

// Our (column, row) of an engine square, false when the text is no square of this board.
bool squareOf(char file, char rank, int& x, int& y) {
    if (file < 'a' || file > 'i' || rank < '1' || rank > '8') return false;
    x = file - 'a' + 1;
    y = 9 - (rank - '0');
    return true;
}

std::string squareText(int x, int y) { return {char('a' + x - 1), char('0' + 9 - y)}; }

bool promotable(int magnitude) { return magnitude == HU || magnitude == KYOU || magnitude == KEI || magnitude == GIN; }

}  // namespace

std::string toEngineFen(const Position& pos, bool topToMove) {
    std::string s;
    for (int y = 1; y <= 8; ++y) {
        int empty = 0;
        for (int x = 1; x <= 9; ++x) {
            const int c = pos.BAN(x, y);
            const int m = absolute(c);
            const char base = letterOf(m - (m == TO || m == NARIKYOU || m == NARIKEI || m == NARIGIN ? 1 : 0));
            if (c == KARA || base == 0) {
                ++empty;
                continue;
            }
            if (empty) s += char('0' + empty), empty = 0;
            if (m % 10 == 1) s += '+';
            s += c < 0 ? char(std::toupper(base)) : base;
        }
        if (empty) s += char('0' + empty);
        if (y < 8) s += '/';
    }
    s += '[';
    for (int k = 5; k >= 1; --k)
        for (int i = 0; i < pos.SITA_MOCHI(k); ++i) s += char(std::toupper(kKindLetter[k]));
    for (int k = 5; k >= 1; --k)
        for (int i = 0; i < pos.UE_MOCHI(k); ++i) s += kKindLetter[k];
    s += ']';
    s += topToMove ? " b" : " w";
    s += " - - 0 1";
    return s;
}

std::optional<FenPosition> fromEngineFen(const std::string& fen) {
    FenPosition out;
    Position& pos = out.pos;
    size_t i = 0;
    int x = 1, y = 1;
    bool promoted = false;
    for (; i < fen.size() && fen[i] != '[' && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            if (x != 10 || promoted || y == 8) return std::nullopt;
            ++y, x = 1;
        } else if (c >= '1' && c <= '9') {
            if (promoted) return std::nullopt;
            x += c - '0';
            if (x > 10) return std::nullopt;
        } else if (c == '+') {
            if (promoted) return std::nullopt;
            promoted = true;
        } else {
            const char lower = char(std::tolower(static_cast<unsigned char>(c)));
            const int m = magnitudeOf(lower);
            if (m == 0 || x > 9 || (promoted && !promotable(m))) return std::nullopt;
            const int code = (m + (promoted ? 1 : 0)) * (std::isupper(static_cast<unsigned char>(c)) ? -1 : 1);
            pos.BAN.set(x, y, code);
            ++x;
            promoted = false;
        }
    }
    if (y != 8 || x != 10 || promoted) return std::nullopt;
    if (i < fen.size() && fen[i] == '[') {
        for (++i; i < fen.size() && fen[i] != ']'; ++i) {
            const char c = fen[i];
            if (c == '-') continue;
            const int k = kindOfLetter(char(std::tolower(static_cast<unsigned char>(c))));
            if (k == 0) return std::nullopt;
            SmallArray<5>& hand = std::isupper(static_cast<unsigned char>(c)) ? pos.SITA_MOCHI : pos.UE_MOCHI;
            if (hand(k) >= 18) return std::nullopt;
            hand.add(k, 1);
        }
        if (i >= fen.size()) return std::nullopt;
        ++i;
    }
    if (i + 2 > fen.size() || fen[i] != ' ' || (fen[i + 1] != 'w' && fen[i + 1] != 'b')) return std::nullopt;
    out.topToMove = fen[i + 1] == 'b';
    for (int k = 1; k <= 5; ++k) {
        pos.SITA_MOCHI_SU = i16(pos.SITA_MOCHI_SU + pos.SITA_MOCHI(k));
        pos.UE_MOCHI_SU = i16(pos.UE_MOCHI_SU + pos.UE_MOCHI(k));
    }
    調査_2歩フラグ設定(pos);
    return out;
}

std::string engineMoveText(const Move& m) {
    if (m.isDrop()) {
        const int k = handKindOf(m.before);
        return std::string{char(std::toupper(kKindLetter[k])), '@'} + squareText(m.toX, m.toY);
    }
    std::string s = squareText(m.fromX, m.fromY) + squareText(m.toX, m.toY);
    if (m.promotes()) s += '+';
    return s;
}

std::optional<Move> parseEngineMove(const std::string& text, const Position& pos, bool top) {
    const int sign = top ? 1 : -1;
    int fx = 0, fy = 0, tx = 0, ty = 0;
    if (text.size() == 4 && text[1] == '@') {
        const int k = kindOfLetter(char(std::tolower(static_cast<unsigned char>(text[0]))));
        if (k == 0 || !squareOf(text[2], text[3], tx, ty)) return std::nullopt;
        if ((top ? pos.UE_MOCHI(k) : pos.SITA_MOCHI(k)) <= 0) return std::nullopt;
        return Move::drop(k, top, tx, ty);
    }
    if (text.size() != 4 && !(text.size() == 5 && text[4] == '+')) return std::nullopt;
    if (!squareOf(text[0], text[1], fx, fy) || !squareOf(text[2], text[3], tx, ty)) return std::nullopt;
    const int before = pos.BAN(fx, fy);
    if (top ? before < 10 : before > -10) return std::nullopt;
    int after = before;
    if (text.size() == 5) {
        if (!promotable(absolute(before))) return std::nullopt;
        after = before + sign;
    }
    return Move::onBoard(fx, fy, tx, ty, before, after);
}

bool isLegalMove(const Position& start, bool top, const Move& m) {
    Position pos = start;
    調査_2歩フラグ設定(pos);
    if (m.isDrop()) {
        const int k = m.dropKind();
        if (m.promotes() || k < 1 || k > 5 || m.before != (top ? 1 : -1) * kHandKindCode[k]) return false;
        if ((top ? pos.UE_MOCHI(k) : pos.SITA_MOCHI(k)) <= 0) return false;
    } else {
        if (!onBoard(m.fromX, m.fromY) || pos.BAN(m.fromX, m.fromY) != m.before) return false;
    }
    if (top ? m.before < 10 : m.before > -10) return false;
    if (!allows(pos, m)) return false;
    i16 promoted = 0;
    const bool may = 調査_駒成(originColumn(m), m.fromY, m.toX, m.toY, m.before, promoted) != 0;
    if (!m.promotes()) return !may || 移動後チェック(m.toY, m.before) != 0;
    return may && m.after == promoted;
}

}  // namespace zazu
