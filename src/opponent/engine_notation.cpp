/*
 * Translates positions and moves between the board's codes and the engine's text, and judges
 * whether they fit the rules. Within a position, letter case carries the side: upper case is the
 * bottom, lower case the top. Two paths share parseFen: fromEngineFen reads loosely and checks the
 * notation alone, while readPositionString reads strictly and then asks ruleFault. A move text
 * goes through parseEngineMove, which only ties it to a piece the side has; whether the rules
 * allow the move is left to isLegalMove.
 */
#include "opponent/engine_notation.h"

#include <cctype>
#include <vector>

#include "rules/logged_move.h"
#include "rules/rules.h"
#include "texts/texts.h"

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
    // The engine counts rows from the bottom, the board from the top: a1 is (1, 8) and i8 is (9,
    // 1).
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
            // letterOf knows only unpromoted magnitudes, and a promoted one is its base plus 1, so
            // the 1 comes off first.
            const char base = letterOf(m - (m == TO || m == NARIKYOU || m == NARIKEI || m == NARIGIN ? 1 : 0));
            // A code without a letter is counted as an empty square, so the row still adds up to
            // nine.
            if (c == KARA || base == 0) {
                ++empty;
                continue;
            }
            // The run of empty squares has to be written before the piece that ends it: two
            // empties and a bottom pawn give 2P.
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

namespace {

// A character of the string as a message may show it.
std::string lettered(char c) {
    return c > 0x20 && c < 0x7F ? std::string("「") + c + "」" : translate("reason", "読めない文字");
}

// The notation into `out`. Loose: what toEngineFen writes and the engine prints (after the side to
// move, anything). Strict: what a player may paste, the side to move followed by nothing or the
// engine's own fields. False with the reason in `why` on what is no position of this board.
bool parseFen(const std::string& fen, bool strict, FenPosition& out, std::string& why) {
    // Cleared first, so the hand totals below add up from zero. A failed read leaves it partly
    // filled; both callers pass a local and hand it on only on success.
    out = FenPosition{};
    Position& pos = out.pos;
    auto fail = [&](const std::string& reason) {
        why = reason;
        return false;
    };
    auto rank = [](int y) { return fill(translate("reason", "上から %1 段目"), {std::to_string(y)}); };
    size_t i = 0;
    // x is the next column to fill, so a full row leaves it at 10: 4k4 takes it from 1 to 5, 6 and
    // 10.
    int x = 1, y = 1;
    // Set by a + and used up by the next piece letter; a digit, a slash or the board's end in
    // between is refused.
    bool promoted = false;
    for (; i < fen.size() && fen[i] != '[' && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            if (promoted) return fail(translate("reason", "「+」の後に駒がありません"));
            if (x != 10) return fail(fill(translate("reason", "%1が９升ではありません"), {rank(y)}));
            if (y == 8) return fail(translate("reason", "盤が８段より多くあります"));
            ++y, x = 1;
        } else if (c >= '1' && c <= '9') {
            if (promoted) return fail(translate("reason", "「+」の後に駒がありません"));
            x += c - '0';
            if (x > 10) return fail(fill(translate("reason", "%1が９升より多くあります"), {rank(y)}));
        } else if (c == '+') {
            if (promoted) return fail(translate("reason", "「+」が続いています"));
            promoted = true;
        } else {
            const char lower = char(std::tolower(static_cast<unsigned char>(c)));
            const int m = magnitudeOf(lower);
            if (m == 0) return fail(fill(translate("reason", "%1はこの盤の駒ではありません"), {lettered(c)}));
            if (x > 9) return fail(fill(translate("reason", "%1が９升より多くあります"), {rank(y)}));
            if (promoted && !promotable(m)) return fail(fill(translate("reason", "「+%1」は成れない駒です"), {std::string(1, c)}));
            // Promotion adds 1 to the magnitude before the sign is applied: an upper-case +P
            // becomes -(HU + 1), a lower-case one HU + 1.
            const int code = (m + (promoted ? 1 : 0)) * (std::isupper(static_cast<unsigned char>(c)) ? -1 : 1);
            pos.BAN.set(x, y, code);
            ++x;
            promoted = false;
        }
    }
    if (promoted) return fail(translate("reason", "「+」の後に駒がありません"));
    if (y != 8) return fail(translate("reason", "盤が８段ではありません"));
    if (x != 10) return fail(fill(translate("reason", "%1が９升ではありません"), {rank(y)}));
    if (i < fen.size() && fen[i] == '[') {
        for (++i; i < fen.size() && fen[i] != ']' && fen[i] != ' '; ++i) {
            const char c = fen[i];
            if (c == '-') continue;
            const char lower = char(std::tolower(static_cast<unsigned char>(c)));
            const int k = kindOfLetter(lower);
            if (k == 0)
                return fail(lower == 'k' ? translate("reason", "持駒に玉があります")
                                          : fill(translate("reason", "持駒の%1は持駒になりません"), {lettered(c)}));
            SmallArray<5>& hand = std::isupper(static_cast<unsigned char>(c)) ? pos.SITA_MOCHI : pos.UE_MOCHI;
            // The cap is per kind and per side, tested before adding; the limit over the board and
            // both hands together is ruleFault's work.
            if (hand(k) >= 18) return fail(translate("reason", "持駒が多すぎます"));
            hand.add(k, 1);
        }
        if (i >= fen.size() || fen[i] != ']') return fail(translate("reason", "持駒の終わりの「]」がありません"));
        ++i;
    }
    // Both characters must exist before they are read: a text that ends right after the side
    // letter, with i + 2 equal to its length, still passes.
    if (i + 2 > fen.size() || fen[i] != ' ' || (fen[i + 1] != 'w' && fen[i + 1] != 'b'))
        return fail(translate("reason", "手番（w か b）がありません"));
    out.topToMove = fen[i + 1] == 'b';
    if (strict && i + 2 < fen.size()) {
        // The engine's fields after the side to move: no castling, no en passant, two counts.
        std::vector<std::string> fields;
        for (size_t j = i + 2; j < fen.size();) {
            // Each field needs exactly one space before it. A second space yields an empty field,
            // which the test below refuses.
            if (fen[j] != ' ') return fail(translate("reason", "手番の後が読めません"));
            size_t e = j + 1;
            while (e < fen.size() && fen[e] != ' ') ++e;
            fields.push_back(fen.substr(j + 1, e - j - 1));
            j = e;
        }
        auto count = [](const std::string& f) {
            return !f.empty() && f.size() <= 6 && f.find_first_not_of("0123456789") == std::string::npos;
        };
        // The fields may stop early, but those given must match their place: "- - 0 1" and a lone
        // "-" pass, "0 1" does not.
        if (fields.size() > 4 || (fields.size() >= 1 && fields[0] != "-") || (fields.size() >= 2 && fields[1] != "-") ||
            (fields.size() >= 3 && !count(fields[2])) || (fields.size() >= 4 && !count(fields[3])))
            return fail(translate("reason", "手番の後が読めません"));
    }
    for (int k = 1; k <= 5; ++k) {
        pos.SITA_MOCHI_SU = i16(pos.SITA_MOCHI_SU + pos.SITA_MOCHI(k));
        pos.UE_MOCHI_SU = i16(pos.UE_MOCHI_SU + pos.UE_MOCHI(k));
    }
    調査_2歩フラグ設定(pos);
    return true;
}

// Why the rules do not allow the position, or empty when they do.
std::string ruleFault(const Position& pos) {
    auto side = [](int code) { return code < 0 ? translate("reason", "下側") : translate("reason", "上側"); };
    int kings[2] = {0, 0}, count[6] = {0, 0, 0, 0, 0, 0};
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int c = pos.BAN(x, y);
            if (c == KARA) continue;
            // Index 0 is the bottom king, 1 the top. Kings are kept out of count, whose slots are
            // the hand kinds.
            if (absolute(c) == OU) ++kings[c > 0];
            else ++count[handKindOf(c)];
        }
    for (int top = 0; top <= 1; ++top) {
        if (kings[top] == 0) return fill(translate("reason", "%1の玉がありません"), {side(top ? 1 : -1)});
        if (kings[top] > 1) return fill(translate("reason", "%1の玉が二枚以上あります"), {side(top ? 1 : -1)});
    }
    static constexpr int most[6] = {0, 18, 4, 4, 4, 4};
    static const char* const names[6] = {"", ZAZU_TEXT("reason", "歩"), ZAZU_TEXT("reason", "香"), ZAZU_TEXT("reason", "桂"),
                                         ZAZU_TEXT("reason", "銀"), ZAZU_TEXT("reason", "金")};
    // Board and both hands count together: 17 pawns on the board and 2 in hand make 19, over the
    // 18 allowed.
    for (int k = 1; k <= 5; ++k)
        if (count[k] + pos.SITA_MOCHI(k) + pos.UE_MOCHI(k) > most[k])
            return fill(translate("reason", "%1が%2枚より多くあります"), {translate("reason", names[k]), std::to_string(most[k])});
    int x = 0, y = 0;
    switch (placementFault(pos, x, y)) {
        case PlacementFault::None: break;
        case PlacementFault::DeadPiece:
            return fill(translate("reason", "%1の %2 の%3は動けない駒です"),
                        {side(pos.BAN(x, y)), squareText(x, y), translate("reason", names[handKindOf(pos.BAN(x, y))])});
        case PlacementFault::TwoPawns:
            return fill(translate("reason", "%1の歩が %2 筋で二歩になっています"), {side(pos.BAN(x, y)), std::string(1, char('a' + x - 1))});
    }
    return "";
}

}  // namespace

// The reason for a failure is dropped and ruleFault is not asked, so a position read here may
// still break the rules.
std::optional<FenPosition> fromEngineFen(const std::string& fen) {
    FenPosition out;
    std::string why;
    if (!parseFen(fen, false, out, why)) return std::nullopt;
    return out;
}

bool readPositionString(const std::string& text, FenPosition& out, std::string& why) {
    if (text.size() > kMaxPositionString) {
        why = translate("reason", "局面の文字列が長すぎます");
        return false;
    }
    const char* const blanks = " \t\r\n";
    const size_t a = text.find_first_not_of(blanks);
    if (a == std::string::npos) {
        why = translate("reason", "局面の文字列がありません");
        return false;
    }
    const std::string fen = text.substr(a, text.find_last_not_of(blanks) - a + 1);
    FenPosition read;
    std::string reason;
    if (!parseFen(fen, true, read, reason)) {
        why = fill(translate("reason", "局面の文字列が読めません（%1）"), {reason});
        return false;
    }
    reason = ruleFault(read.pos);
    if (!reason.empty()) {
        why = fill(translate("reason", "ルールにない局面です（%1）"), {reason});
        return false;
    }
    // Written only after both checks, so a refused text leaves the caller's out as it was.
    out = read;
    return true;
}

std::string engineMoveText(const Move& m) {
    if (m.isDrop()) {
        // A drop's letter is upper case for either side: a pawn dropped on (5, 5) is P@e4.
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
    // Pieces have codes of magnitude 10 and up, so this refuses an empty square as well as the
    // other side's piece.
    if (top ? before < 10 : before > -10) return std::nullopt;
    int after = before;
    if (text.size() == 5) {
        if (!promotable(absolute(before))) return std::nullopt;
        // The step goes away from zero: +1 for the top, -1 for the bottom.
        after = before + sign;
    }
    return Move::onBoard(fx, fy, tx, ty, before, after);
}

bool isLegalMove(const Position& start, bool top, const Move& m) {
    // Works on a copy, so the flags can be set anew without touching the caller's position.
    Position pos = start;
    調査_2歩フラグ設定(pos);
    if (m.isDrop()) {
        const int k = m.dropKind();
        // k is range-checked before it indexes kHandKindCode, and the short-circuit relies on that
        // order. The code must be the side's own unpromoted one.
        if (m.promotes() || k < 1 || k > 5 || m.before != (top ? 1 : -1) * kHandKindCode[k]) return false;
        if ((top ? pos.UE_MOCHI(k) : pos.SITA_MOCHI(k)) <= 0) return false;
    } else {
        if (!onBoard(m.fromX, m.fromY) || pos.BAN(m.fromX, m.fromY) != m.before) return false;
    }
    if (top ? m.before < 10 : m.before > -10) return false;
    if (!allows(pos, m)) return false;
    i16 promoted = 0;
    const bool may = 調査_駒成(originColumn(m), m.fromY, m.toX, m.toY, m.before, promoted) != 0;
    // Leaving a piece unpromoted is allowed when promotion is not open to it, or when 移動後チェック
    // accepts the unpromoted code on its new row.
    if (!m.promotes()) return !may || 移動後チェック(m.toY, m.before) != 0;
    // Promotion must be open and m.after must equal the code 調査_駒成 left in promoted, so any other
    // promoted code is refused.
    return may && m.after == promoted;
}

}  // namespace zazu
