/*
 * Turns logged moves into fixed-width text lines and reads a whole record back. formatMoveLine and
 * parseMoveLine mirror each other and must agree on field order and widths. parseRecord drops a
 * torn end, checks the header lines, then takes each move line through parseMoveLine, checkMove,
 * checkPosition and applyLoggedMove, so that a move is judged on the board the earlier ones left.
 * The first bad line ends the reading with its number and a reason.
 */
#include "records/record_format.h"

#include <cmath>
#include <cstdio>

#include "records/game_record.h"
#include "records/text_files.h"
#include "rules/logged_move.h"
#include "rules/rules.h"
#include "texts/texts.h"

namespace zazu {

namespace {

// Pads on the left with blanks to `width`, which is only a minimum: a longer value would push
// every later field out of its column.
void field(std::string& out, long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, value);
    out += buf;
}

// Cuts toward zero (75.9 gives 75) and limits the result to what five characters hold; the sign
// takes one, hence -9999 below but 99999 above.
long long clockField(double seconds) {
    long long s = (long long)std::trunc(seconds);
    if (s > 99999) s = 99999;
    if (s < -9999) s = -9999;
    return s;
}

// Columns of the move line, from 1: start and width of each field.
struct Column {
    int start, width;
};
// The widths must match those formatMoveLine writes, in the same order. Each start is the one
// before plus its width, so a line is 37 characters long.
constexpr Column kColumns[11] = {{1, 2},  {3, 1},  {4, 1},  {5, 1},  {6, 4},  {10, 4},
                                 {14, 4}, {18, 5}, {23, 5}, {28, 5}, {33, 5}};

bool isPiece(int c) {
    switch (absolute(c)) {
        case 10: case 11: case 20: case 21: case 30: case 31: case 100: case 101: case 110: case 950:
            return true;
        default:
            return false;
    }
}

bool isDroppable(int c) {
    switch (absolute(c)) {
        case 10: case 20: case 30: case 100: case 110: return true;
        default: return false;
    }
}

// Promotion moves the number one away from zero: -20 may become -21, and 30 may become 31. Numbers
// that are no piece, such as 12 from 11, also pass, so isPiece has to come first.
bool promotedFrom(int after, int before) {
    return after == before || (before < 0 && after == before - 1) || (before > 0 && after == before + 1);
}

// Empty when the move can stand in a log; else what is wrong with it.
std::string checkMove(const MoveEntry& e) {
    // Looks at the entry alone, without a board; whether the piece really stands there is left to
    // checkPosition.
    const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y;
    const int before = e.TEJUN_MAE_KOMA, after = e.TEJUN_ATO_KOMA, taken = e.TEJUN_TORI_KOMA;
    if (tx < 1 || tx > 9 || ty < 1 || ty > 8) return translate("reason", "移動先が盤の外です");
    if (!isPiece(after) || !isPiece(before)) return translate("reason", "駒の番号が正しくありません");
    // The sign of a piece is its side, negative for the bottom and positive for the top, so a move
    // must keep it and a taken piece must have the other one.
    if ((after < 0) != (before < 0)) return translate("reason", "駒の先後が変わっています");
    if (taken != 0 && (!isPiece(taken) || (taken < 0) == (after < 0))) return translate("reason", "取った駒が相手の駒ではありません");
    if (fx >= 1 && fx <= 9) {
        if (fy < 1 || fy > 8) return translate("reason", "移動元が盤の外です");
        if (fx == tx && fy == ty) return translate("reason", "駒が動いていません");
        if (!promotedFrom(after, before)) return translate("reason", "移動後の駒が移動前の駒と合いません");
        return translate("reason", "");
    }
    if (fx == SITA_STAND_X) {
        if (fy < 4 || fy > 8) return translate("reason", "駒台の段が正しくありません");
        if (after > -10) return translate("reason", "相手の駒台から打っています");
    } else if (fx == UE_STAND_X) {
        if (fy < 1 || fy > 5) return translate("reason", "駒台の段が正しくありません");
        if (after < 10) return translate("reason", "相手の駒台から打っています");
    } else {
        return translate("reason", "移動元が盤の外です");
    }
    // A drop places an unpromoted piece and cannot promote it in the same move, so both piece
    // fields must be equal.
    if (!isDroppable(after) || before != after) return translate("reason", "打てない駒を打っています");
    if (taken != 0) return translate("reason", "駒を打って取っています");
    return translate("reason", "");
}

// Empty when the move can be made in `pos`; else why not. A move that takes a king ends the
// game: it may stand only as the last move (`kingTaken` tells the caller).
std::string checkPosition(const Position& pos, const MoveEntry& e, bool& kingTaken) {
    const MoveFault f = loggedMoveFault(pos, e.move(), e.TEJUN_TORI_KOMA);
    kingTaken = f == MoveFault::KingTaken;
    return kingTaken ? "" : translate("reason", moveFaultText(f));
}

// Empty when a header line (code page 932) can be a name of the game; else why not.
std::string badHeaderLine(const std::string& line, const char* what) {
    // Testing single bytes is enough in code page 932, where the second byte of a character is
    // never below 0x40 nor 0x7F.
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7F)
            return fill(translate("reason", "%1に制御文字（改行やﾀﾌﾞなど）は使えません"), {translate("reason", what)});
    // Every character takes one or two bytes.
    std::size_t n = 0;
    // More than twice the limit in bytes is too long whatever the characters are, so the
    // conversion is spared and the byte count stands in for the length.
    if (line.size() > 2 * kMaxHeaderCharacters) {
        n = line.size();
    } else {
        // Counts characters by skipping the continuation bytes of UTF-8.
        for (unsigned char c : fromCp932(line)) n += (c & 0xC0) != 0x80;
    }
    if (n > kMaxHeaderCharacters)
        return fill(translate("reason", "%1が長すぎます（%2 文字まで）"),
                    {translate("reason", what), std::to_string(kMaxHeaderCharacters)});
    return "";
}

}  // namespace

// Gives the untranslated text; checkPosition passes it through translate.
const char* moveFaultText(MoveFault fault) {
    switch (fault) {
        case MoveFault::None: return "";
        case MoveFault::NotOnOrigin: return ZAZU_TEXT("reason", "移動元に移動前の駒がありません");
        case MoveFault::NotInHand: return ZAZU_TEXT("reason", "打つ駒が持ち駒にありません");
        case MoveFault::TakenDiffers: return ZAZU_TEXT("reason", "取った駒が移動先の駒と合いません");
        case MoveFault::NotAllowed: return ZAZU_TEXT("reason", "その駒はそこへ動けません");
        case MoveFault::BadPromotion: return ZAZU_TEXT("reason", "その手では成れません");
        case MoveFault::MustPromote: return ZAZU_TEXT("reason", "その駒は成らずにそこへは動けません");
        case MoveFault::KingTaken: return ZAZU_TEXT("reason", "王を取る手は棋譜に書けません");
    }
    return "";
}

std::string formatMoveLine(const MoveEntry& e) {
    std::string s;
    field(s, e.TEJUN_MOTO_X, 2);
    field(s, e.TEJUN_MOTO_Y, 1);
    field(s, e.TEJUN_SAKI_X, 1);
    field(s, e.TEJUN_SAKI_Y, 1);
    // The piece after the move is written ahead of the piece before it, the reverse of their order
    // in MoveEntry.
    field(s, e.TEJUN_ATO_KOMA, 4);
    field(s, e.TEJUN_MAE_KOMA, 4);
    field(s, e.TEJUN_TORI_KOMA, 4);
    field(s, clockField(e.TEJUN_SITA_JIKAN_MAE), 5);
    field(s, clockField(e.TEJUN_SITA_JIKAN_ATO), 5);
    field(s, clockField(e.TEJUN_UE_JIKAN_MAE), 5);
    field(s, clockField(e.TEJUN_UE_JIKAN_ATO), 5);
    return s;
}

std::string formatMoveLine(const MoveLog& log, int k) {
    // The bound is the room in the log, not TEJUN_SU, so a left-over entry is formatted too; the
    // caller keeps k within the game.
    if (k < 1 || k > log.capacity()) return "";
    return formatMoveLine(log.entry(std::size_t(k)));
}

MoveEntry parseMoveLine(const std::string& line) {
    long v[11];
    for (int c = 0; c < 11; ++c) {
        // A field past the end of a short line reads as 0. Missing clocks thus become 0, while a
        // missing destination is refused later by checkMove.
        const auto start = std::size_t(kColumns[c].start - 1);
        v[c] = start < line.size() ? fieldValue(line.substr(start, std::size_t(kColumns[c].width))) : 0;
    }
    auto small = [](long x) { return i16(x < -32768 ? -32768 : x > 32767 ? 32767 : x); };
    MoveEntry m;
    m.TEJUN_MOTO_X = small(v[0]), m.TEJUN_MOTO_Y = small(v[1]), m.TEJUN_SAKI_X = small(v[2]);
    m.TEJUN_SAKI_Y = small(v[3]), m.TEJUN_ATO_KOMA = small(v[4]), m.TEJUN_MAE_KOMA = small(v[5]);
    m.TEJUN_TORI_KOMA = small(v[6]);
    m.setClocks({double(v[7]), double(v[8]), double(v[9]), double(v[10])});
    return m;
}

long fieldValue(const std::string& f) {
    std::size_t i = 0;
    while (i < f.size() && f[i] == ' ') ++i;
    bool negative = false;
    if (i < f.size() && (f[i] == '-' || f[i] == '+')) negative = f[i++] == '-';
    // Reading stops at the first non-digit or after nine significant digits, so the value fits a
    // 32-bit long; a blank field gives 0.
    long v = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9' && v < 100000000) v = v * 10 + (f[i++] - '0');
    return negative ? -v : v;
}

ParsedRecord parseRecord(const std::string& bytes) {
    ParsedRecord r;
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0') --end;
    // Three header lines, the most moves and one line more, which lets the count check further
    // down notice a file that is too long.
    std::vector<std::string> lines = splitLines(bytes.substr(0, end), std::size_t(kMaxRecordMoves) + 4);
    const bool unended = end > 0 && bytes[end - 1] != '\r' && bytes[end - 1] != '\n';
    // A last line without its line end is dropped only when shorter than a full move line. Header
    // lines are never dropped.
    if (unended && lines.size() > 3 && lines.size() <= std::size_t(kMaxRecordMoves) + 3 &&
        lines.back().size() < kMoveLineLength) {
        r.tornLine = int(lines.size());
        lines.pop_back();
    } else if (end < bytes.size()) {
        r.tornLine = int(lines.size()) + 1;  // zeros where the next line was to be
    }
    while (lines.size() > 3 && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    for (std::size_t i = 0; i < lines.size() && i < 3; ++i) {
        // The names go with the game, into its kept file and a KIF file written later: refused
        // here as writing them would be.
        if (const std::string why = badHeaderLine(lines[i], i == 0 ? ZAZU_TEXT("reason", "対局名") : ZAZU_TEXT("reason", "対局者名")); !why.empty()) {
            r.badLine = int(i) + 1;
            r.why = why;
            r.header.clear();
            return r;
        }
        r.header.push_back(lines[i]);
    }
    if (lines.size() > std::size_t(kMaxRecordMoves) + 3) {
        r.badLine = kMaxRecordMoves + 4;
        r.why = translate("reason", "手数が多すぎます");
        return r;
    }
    // The moves are followed from the start position, the only one a record is written from.
    Position pos;
    初期配置(pos);
    bool gameOver = false;  // a king was taken: the game ended there
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const MoveEntry m = parseMoveLine(lines[i]);
        std::string why = gameOver ? translate("reason", "王が取られた後に指し手があります") : checkMove(m);
        bool kingTaken = false;
        if (why.empty()) why = checkPosition(pos, m, kingTaken);
        // A king's capture is accepted here, but any move line after it is refused on the next
        // pass.
        gameOver = kingTaken;
        if (!why.empty()) {
            r.badLine = int(i) + 1;
            r.why = why;
            // Moves read so far are discarded, so a caller never gets part of a game; the header
            // lines stay.
            r.moves.clear();
            return r;
        }
        // Made only after both checks have passed, and before the next line is checked against
        // `pos`.
        applyLoggedMove(pos, m.move(), m.TEJUN_TORI_KOMA);
        r.moves.push_back(m);
    }
    return r;
}

}  // namespace zazu
