#include "records/kif.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "records/record_format.h"
#include "records/text_files.h"
#include "rules/rules.h"
#include "texts/texts.h"

namespace zazu {

namespace {

const char* const kFileDigits[10] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
const char* const kNumerals[19] = {"",     "一",   "二",   "三",   "四",   "五",   "六",
                                   "七",   "八",   "九",   "十",   "十一", "十二", "十三",
                                   "十四", "十五", "十六", "十七", "十八"};
const char* const kMarker = "#zazu:";
const char* const kOwnFirstLine = "# ---- zazu 棋譜ファイル ----";
const char* const kSpace = "　";  // the full-width space

// The squares as the file counts them, in one direction or the other.
struct View {
    bool turned;  // 先手 is our top side: the board is read turned round
    int file(int x) const { return turned ? x : 10 - x; }
    int row(int y) const { return turned ? 9 - y : y; }
    int x(int file) const { return turned ? file : 10 - file; }
    int y(int row) const { return turned ? 9 - row : row; }
    // Whether a piece code belongs to 先手 of the file.
    bool sente(int code) const { return turned ? code > 0 : code < 0; }
};

// The name of a piece in a move, by the magnitude of its code.
const char* moveName(int code) {
    switch (absolute(code)) {
        case HU: return "歩";
        case TO: return "と";
        case KYOU: return "香";
        case NARIKYOU: return "成香";
        case KEI: return "桂";
        case NARIKEI: return "成桂";
        case GIN: return "銀";
        case NARIGIN: return "成銀";
        case KIN: return "金";
        case OU: return "玉";
        default: return "";
    }
}

// The one-character name of a piece in the position diagram.
const char* diagramName(int code) {
    switch (absolute(code)) {
        case NARIKYOU: return "杏";
        case NARIKEI: return "圭";
        case NARIGIN: return "全";
        default: return moveName(code);
    }
}

long long wholeSecondsOf(double s) {
    if (!(s == s)) return 0;  // NaN
    if (s > 1e15) s = 1e15;
    if (s < -1e15) s = -1e15;
    return (long long)std::trunc(s);
}

std::string spentText(long long s) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%2lld:%02lld", s / 60, s % 60);
    return buf;
}

std::string totalText(long long s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// The stand row a drop of `code` from its own stand is logged with when nothing else is said:
// the hand kind form, as the computer logs it.
int usualStandRow(int code) { return standRow(handKindOf(code), code > 0, StandRows::Kinds); }

// The clock fields a move gets from the time it took and its mover's total after it, with the
// other side's total carried from its last move (or the start).
struct Clock {
    long long sita = 0, ue = 0;  // each side's total so far
    void derive(MoveEntry& m, long long spent, long long total) {
        MoveClocks c;
        if (m.byTop()) {
            c.ueBefore = double(total - spent), c.ueAfter = double(total);
            c.sitaBefore = c.sitaAfter = double(sita);
        } else {
            c.sitaBefore = double(total - spent), c.sitaAfter = double(total);
            c.ueBefore = c.ueAfter = double(ue);
        }
        m.setClocks(c);
        sita = (long long)c.sitaAfter;
        ue = (long long)c.ueAfter;
    }
};

// What a move's line says about time: the seconds the move took and its mover's total.
void timesOf(const MoveEntry& whole, long long& spent, long long& total) {
    const MoveClocks c = whole.clocks();
    const long long before = wholeSecondsOf(whole.byTop() ? c.ueBefore : c.sitaBefore);
    const long long after = wholeSecondsOf(whole.byTop() ? c.ueAfter : c.sitaAfter);
    total = after < 0 ? 0 : after;
    spent = after - before;
    if (spent < 0) spent = 0;
    if (spent > total) spent = total;
}

bool hasControl(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string handText(const Position& pos, bool top) {
    std::string s;
    static constexpr int order[5] = {5, 4, 3, 2, 1};  // gold, silver, knight, lance, pawn
    for (int k : order) {
        const int n = top ? pos.UE_MOCHI(k) : pos.SITA_MOCHI(k);
        if (n <= 0) continue;
        s += moveName(kHandKindCode[k]);
        if (n > 1) s += n <= 18 ? kNumerals[n] : std::to_string(n);
        s += kSpace;
    }
    return s.empty() ? "なし" : s;
}

// ---- reading ---------------------------------------------------------------------------------

// The characters of a UTF-8 line, one string each.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

bool isBlank(const std::string& c) { return c == " " || c == "\t" || c == kSpace; }

// Without the blanks (" ", tab, the full-width space) at either end. The text is UTF-8, so the
// full-width space's three bytes at the end are that character.
std::string trimmed(const std::string& s) {
    const std::size_t wide = std::char_traits<char>::length(kSpace);
    std::size_t a = 0, b = s.size();
    for (;;) {
        if (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
        else if (b - a >= wide && s.compare(a, wide, kSpace) == 0) a += wide;
        else break;
    }
    for (;;) {
        if (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
        else if (b - a >= wide && s.compare(b - wide, wide, kSpace) == 0) b -= wide;
        else break;
    }
    return s.substr(a, b - a);
}

std::size_t characterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

int indexIn(const char* const* table, int from, int to, const std::string& c) {
    for (int i = from; i <= to; ++i)
        if (c == table[i]) return i;
    return 0;
}

// A count in kanji (一 to 十八) or plain digits; 0 when it is neither.
int countOf(const std::string& s) {
    for (int i = 1; i <= 18; ++i)
        if (s == kNumerals[i]) return i;
    if (!s.empty() && s.size() <= 3 && s.find_first_not_of("0123456789") == std::string::npos) return std::stoi(s);
    return 0;
}

// A piece by its name in a move or the diagram; 0 for none. `known` is set for a name of
// shogi that this board does not have (飛, 角 and their promotions).
int pieceNamed(const std::string& name, bool& foreign) {
    static const struct {
        const char* name;
        int code;
    } names[] = {{"歩", HU},       {"と", TO},     {"香", KYOU}, {"成香", NARIKYOU}, {"杏", NARIKYOU},
                 {"桂", KEI},      {"成桂", NARIKEI}, {"圭", NARIKEI}, {"銀", GIN},    {"成銀", NARIGIN},
                 {"全", NARIGIN},  {"金", KIN},    {"玉", OU},   {"王", OU}};
    for (const auto& n : names)
        if (name == n.name) return n.code;
    foreign = name == "飛" || name == "角" || name == "竜" || name == "龍" || name == "馬";
    return 0;
}

struct Reader {
    KifReading r;
    int line = 0;

    // Header.
    std::string handicap;
    bool haveHandicap = false;
    std::vector<std::string> rows;  // diagram rows, each the 9 cells' text
    std::vector<int> rowLines;      // the line each diagram row was read from
    bool inDiagram = false, diagramDone = false;
    std::string senteHand, goteHand;
    bool haveSenteHand = false, haveGoteHand = false;
    bool goteToMove = false;
    bool turned = false;
    struct DropNote {
        int fx, fy;
    };
    // The notes by the move they are for; of two notes for one move the later counts.
    std::map<std::size_t, DropNote> dropNotes;
    std::map<std::size_t, MoveClocks> clockNotes;

    // Moves.
    bool inMoves = false, stopped = false, kingTaken = false;
    // A 投了 or 詰み line was read: only the summary line ("まで…") is read after it.
    bool afterEnd = false;
    Position pos;
    Clock clock;

    bool fail(const std::string& why) { return failAt(line, why); }
    bool failAt(int at, const std::string& why) {
        if (!r.badLine) {
            r.badLine = at;
            r.why = why;
        }
        return false;
    }

    // A header text the game keeps: refused as writing refuses it (a control character would
    // break the line), and refused when longer than any name the game can show.
    bool headerText(const char* what, const std::string& value, std::string& into) {
        if (hasControl(value)) return fail(fill(translate("reason", "%1に制御文字（改行やﾀﾌﾞなど）は使えません"), {translate("reason", what)}));
        if (characterCount(value) > kMaxHeaderCharacters)
            return fail(fill(translate("reason", "%1が長すぎます（%2 文字まで）"),
                             {translate("reason", what), std::to_string(kMaxHeaderCharacters)}));
        into = value;
        return true;
    }

    bool headerLine(const std::string& key, const std::string& value) {
        if (key == "開始日時" || key == "終了日時") {
            DateTime d;
            if (std::sscanf(value.c_str(), "%d/%d/%d %d:%d:%d", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                            &d.second) >= 3 &&
                d.year > 0 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31)
                (key == "開始日時" ? r.game.began : r.game.ended) = d;
        } else if (key == "棋戦") {
            return headerText(ZAZU_TEXT("reason", "棋戦"), value, r.game.title);
        } else if (key == "先手" || key == "下手") {
            return headerText(ZAZU_TEXT("reason", "先手"), value, r.game.sente);
        } else if (key == "後手" || key == "上手") {
            return headerText(ZAZU_TEXT("reason", "後手"), value, r.game.gote);
        } else if (key == "手合割") {
            handicap = value;
            haveHandicap = true;
        } else if (key == "先手の持駒" || key == "下手の持駒") {
            senteHand = value;
            haveSenteHand = true;
        } else if (key == "後手の持駒" || key == "上手の持駒") {
            goteHand = value;
            haveGoteHand = true;
        }
        return true;
    }

    bool diagramLine(const std::string& text) {
        const std::vector<std::string> cs = characters(text);
        if (cs.size() < 21 || cs[0] != "|" || cs[19] != "|") return fail(translate("reason", "局面図の段が正しくありません"));
        const int row = int(rows.size()) + 1;
        if (row > 8) return fail(translate("reason", "局面図の段が多すぎます（この盤は８段です）"));
        if (cs[20] != kNumerals[row]) return fail(translate("reason", "局面図の段の名前が正しくありません"));
        std::string cells;
        for (int i = 1; i < 19; ++i) cells += cs[std::size_t(i)] + "\x1f";
        rows.push_back(cells);
        rowLines.push_back(line);
        return true;
    }

    bool readHand(const std::string& value, bool sente, Position& p) {
        if (value.empty() || value == "なし") return true;
        std::vector<std::string> cs = characters(value);
        std::size_t i = 0;
        while (i < cs.size()) {
            if (isBlank(cs[i])) {
                ++i;
                continue;
            }
            bool foreign = false;
            const int code = pieceNamed(cs[i], foreign);
            const int kind = code == KIN ? 5 : code == HU || code == KYOU || code == KEI || code == GIN ? handKindOf(code) : 0;
            if (kind == 0) return fail(foreign ? translate("reason", "この盤にない駒が持駒にあります") : translate("reason", "持駒が正しくありません"));
            ++i;
            std::string count;
            while (i < cs.size() && !isBlank(cs[i])) count += cs[i++];
            const int n = count.empty() ? 1 : countOf(count);
            if (n <= 0) return fail(translate("reason", "持駒の数が正しくありません"));
            const bool top = sente == turned;  // 先手 is the top side exactly when the board is turned
            SmallArray<5>& hand = top ? p.UE_MOCHI : p.SITA_MOCHI;
            hand.add(kind, n);
            if (hand(kind) > 18) return fail(translate("reason", "持駒の数が正しくありません"));
        }
        return true;
    }

    // Settles the start position once the header is over.
    bool startPosition() {
        Position p;
        if (!rows.empty() || haveSenteHand || haveGoteHand) {
            if (rows.size() != 8) return fail(translate("reason", "局面図が８段ではありません"));
            for (int k = 1; k <= 5; ++k) p.SITA_MOCHI.set(k, 0), p.UE_MOCHI.set(k, 0);
            const View v{turned};
            for (int row = 1; row <= 8; ++row) {
                // Cells of two characters each: the owner mark (blank or v) and the piece or ・.
                std::vector<std::string> cs;
                std::string cell;
                for (char c : rows[std::size_t(row - 1)]) {
                    if (c == '\x1f') {
                        cs.push_back(cell);
                        cell.clear();
                    } else {
                        cell += c;
                    }
                }
                for (int col = 1; col <= 9; ++col) {
                    const std::string& mark = cs[std::size_t(2 * col - 2)];
                    const std::string& name = cs[std::size_t(2 * col - 1)];
                    const int x = v.x(10 - col), y = v.y(row);
                    if (name == "・") {
                        if (mark != " " && mark != "v") return fail(translate("reason", "局面図の升が正しくありません"));
                        p.BAN.set(x, y, KARA);
                        continue;
                    }
                    bool foreign = false;
                    const int code = pieceNamed(name, foreign);
                    if (code == 0 || (mark != " " && mark != "v"))
                        return fail(foreign ? translate("reason", "この盤にない駒が局面図にあります") : translate("reason", "局面図の升が正しくありません"));
                    const bool sente = mark == " ";
                    const bool top = sente == turned;
                    p.BAN.set(x, y, top ? code : -code);
                }
            }
            if (!readHand(goteHand, false, p) || !readHand(senteHand, true, p)) return false;
            // Every piece of the game at most once: kings one a side, the others as many as the set has.
            int count[6] = {}, kings[2] = {};
            for (int x = 1; x <= 9; ++x)
                for (int y = 1; y <= 8; ++y) {
                    const int c = p.BAN(x, y);
                    if (absolute(c) == OU) ++kings[c > 0];
                    else if (c != KARA) ++count[handKindOf(c)];
                }
            for (int k = 1; k <= 5; ++k) count[k] += p.SITA_MOCHI(k) + p.UE_MOCHI(k);
            if (kings[0] != 1 || kings[1] != 1) return fail(translate("reason", "局面図の玉が一枚ずつではありません"));
            if (count[1] > 18 || count[2] > 4 || count[3] > 4 || count[4] > 4 || count[5] > 4)
                return fail(translate("reason", "局面図の駒の数がこの盤の駒より多くなっています"));
            // What play cannot leave on the board: named on the diagram's row that holds it.
            int x = 0, y = 0;
            if (const PlacementFault f = placementFault(p, x, y); f != PlacementFault::None) {
                const int at = rowLines[std::size_t(v.row(y) - 1)];
                const std::string side = v.sente(p.BAN(x, y)) ? translate("reason", "先手") : translate("reason", "後手");
                if (f == PlacementFault::TwoPawns)
                    return failAt(at, fill(translate("reason", "局面図の%1の歩が二歩になっています（%2筋）"),
                                          {side, kFileDigits[v.file(x)]}));
                return failAt(at, fill(translate("reason", "局面図の%1の%2%3%4は動けない駒です（成っていない駒は置けません）"),
                                      {side, kFileDigits[v.file(x)], kNumerals[v.row(y)], moveName(p.BAN(x, y))}));
            }
        } else if (haveHandicap && handicap != "平手") {
            return fail(fill(translate("reason", "手合割「%1」はこの盤にありません（局面図が要ります）"), {handicap}));
        } else {
            p = initialStart();
        }
        p.SITA_MOCHI_SU = p.UE_MOCHI_SU = 0;
        for (int k = 1; k <= 5; ++k) {
            p.SITA_MOCHI_SU = i16(p.SITA_MOCHI_SU + p.SITA_MOCHI(k));
            p.UE_MOCHI_SU = i16(p.UE_MOCHI_SU + p.UE_MOCHI(k));
        }
        r.game.start = p;
        r.diagram = !rows.empty();
        r.game.topFirst = turned != goteToMove;
        r.game.goteFirst = goteToMove;
        pos = p;
        return true;
    }

    bool markerLine(const std::string& text) {
        const std::string rest = text.substr(std::string(kMarker).size());
        if (inMoves) return fail(translate("reason", "補足の行は指し手より前に書きます"));
        if (rest == "先手 上") {
            turned = true;
            return true;
        }
        if (rest == "先手 下") {
            turned = false;
            return true;
        }
        long long k = 0, a = 0, b = 0, c = 0, d = 0;
        int used = 0;
        if (startsWith(rest, "打 ")) {
            if (std::sscanf(rest.c_str() + std::string("打 ").size(), "%lld %lld %lld%n", &k, &a, &b, &used) == 3 &&
                rest.size() == std::string("打 ").size() + std::size_t(used) && k >= 1 && k <= kMaxRecordMoves &&
                ((a == SITA_STAND_X && b >= 4 && b <= 8) || (a == UE_STAND_X && b >= 1 && b <= 5))) {
                dropNotes[std::size_t(k)] = {int(a), int(b)};
                return true;
            }
            return fail(translate("reason", "補足の行（打）が正しくありません"));
        }
        if (startsWith(rest, "時間 ")) {
            // Totals a move's time field can say again (up to 100000000 hours), so that the file
            // written from what was read reads too.
            constexpr long long kLimit = 100000000LL * 3600;
            if (std::sscanf(rest.c_str() + std::string("時間 ").size(), "%lld %lld %lld %lld %lld%n", &k, &a, &b, &c,
                            &d, &used) == 5 &&
                rest.size() == std::string("時間 ").size() + std::size_t(used) && k >= 1 && k <= kMaxRecordMoves &&
                std::llabs(a) < kLimit && std::llabs(b) < kLimit && std::llabs(c) < kLimit && std::llabs(d) < kLimit) {
                clockNotes[std::size_t(k)] = MoveClocks{double(a), double(b), double(c), double(d)};
                return true;
            }
            return fail(translate("reason", "補足の行（時間）が正しくありません"));
        }
        return fail(translate("reason", "補足の行が正しくありません"));
    }

    // "( m:ss/h:mm:ss)" into seconds; false when it is not that.
    static bool timeField(const std::string& s, long long& spent, long long& total) {
        long long m = 0, sec = 0, h = 0, mm = 0, ss = 0;
        int used = 0;
        if (std::sscanf(s.c_str(), " ( %lld : %lld / %lld : %lld : %lld )%n", &m, &sec, &h, &mm, &ss, &used) != 5)
            return false;
        if (std::size_t(used) != s.size()) return false;
        if (m < 0 || sec < 0 || sec > 59 || h < 0 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return false;
        if (m > 100000000 || h > 100000000) return false;
        spent = m * 60 + sec;
        total = h * 3600 + mm * 60 + ss;
        return spent <= total;
    }

    bool moveLine(const std::string& text) {
        if (kingTaken) return fail(translate("reason", "王が取られた後に指し手があります"));
        std::size_t i = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        long long number = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 1000000) number = number * 10 + (text[i++] - '0');
        const std::size_t k = r.game.moves.size() + 1;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::string joined = text.substr(i);
        // 投了 and 詰み end the game as a loss for the side to move, which the summary line
        // after them may name otherwise; the other endings say nothing the game keeps.
        for (const char* e : {"投了", "詰み"})
            if (startsWith(joined, e)) {
                GameResult& result = r.game.result;
                result.end = std::string(e) == "投了" ? GameEnd::Resigned : GameEnd::Mated;
                const bool loserTop = r.game.moves.empty() ? turned != goteToMove : !r.game.moves.back().byTop();
                result.topWon = !loserTop;
                // Only the time the loser took: its total is the clock's, which the moves give.
                long long m = 0, sec = 0;
                const std::string time = joined.substr(std::string(e).size());
                const bool read = std::sscanf(time.c_str(), " ( %lld : %lld /", &m, &sec) == 2 && m >= 0 &&
                                  m <= 100000000 && sec >= 0 && sec <= 59;
                result.spent = read ? double(m * 60 + sec) : 0;
                afterEnd = true;
                return true;
            }
        static const char* const endings[] = {"中断", "千日手", "持将棋", "不詰", "切れ負け", "反則勝ち",
                                              "反則負け", "入玉勝ち", "封じ手"};
        for (const char* e : endings)
            if (startsWith(joined, e)) {
                stopped = true;
                return true;
            }
        if (number != (long long)k) return fail(fill(translate("reason", "手数が %1 になっていません"), {std::to_string(k)}));
        if (k > std::size_t(kMaxRecordMoves)) return fail(translate("reason", "手数が多すぎます"));
        // A move and its time take a few dozen bytes; what is far longer is no move line.
        if (joined.size() > 1000) return fail(translate("reason", "指し手の行として読めません"));
        const std::vector<std::string> cs = characters(joined);
        const View v{turned};
        std::size_t j = 0;
        auto at = [&](std::size_t n) -> std::string { return n < cs.size() ? cs[n] : std::string(); };
        int tx = 0, ty = 0;
        if (at(j) == "同") {
            if (r.game.moves.empty()) return fail(translate("reason", "「同」の前に指し手がありません"));
            tx = r.game.moves.back().TEJUN_SAKI_X, ty = r.game.moves.back().TEJUN_SAKI_Y;
            ++j;
            while (isBlank(at(j))) ++j;
        } else {
            int file = indexIn(kFileDigits, 1, 9, at(j));
            if (!file && at(j).size() == 1 && at(j)[0] >= '1' && at(j)[0] <= '9') file = at(j)[0] - '0';
            if (!file) return fail(translate("reason", "移動先の筋が読めません"));
            const int row = indexIn(kNumerals, 1, 9, at(j + 1));
            if (!row) return fail(translate("reason", "移動先の段が読めません"));
            if (row > 8) return fail(translate("reason", "移動先の段が盤の外です（この盤は八段までです）"));
            tx = v.x(file), ty = v.y(row);
            j += 2;
        }
        bool foreign = false;
        int named = 0;
        if (at(j) == "成" && !at(j + 1).empty()) {
            named = pieceNamed(at(j) + at(j + 1), foreign);
            if (named) j += 2;
        }
        if (!named) {
            named = pieceNamed(at(j), foreign);
            if (!named) return fail(foreign ? translate("reason", "この盤にない駒の指し手です") : translate("reason", "駒の名前が読めません"));
            ++j;
        }
        enum { Plain, Promote, Keep, Drop } how = Plain;
        if (at(j) == "不" && at(j + 1) == "成") how = Keep, j += 2;
        else if (at(j) == "成") how = Promote, ++j;
        else if (at(j) == "打") how = Drop, ++j;
        bool haveOrigin = false;
        int of = 0, orow = 0;
        if (at(j) == "(" && at(j + 3) == ")" && at(j + 1).size() == 1 && at(j + 2).size() == 1 &&
            std::isdigit((unsigned char)at(j + 1)[0]) && std::isdigit((unsigned char)at(j + 2)[0])) {
            of = at(j + 1)[0] - '0', orow = at(j + 2)[0] - '0';
            haveOrigin = true;
            j += 4;
        }
        std::string rest;
        for (std::size_t n = j; n < cs.size(); ++n) rest += cs[n];
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '+')) rest.pop_back();
        bool haveTime = false;
        long long spent = 0, total = 0;
        if (!trimmed(rest).empty()) {
            if (!timeField(rest, spent, total)) return fail(translate("reason", "消費時間が読めません"));
            haveTime = true;
        }

        MoveEntry m;
        m.TEJUN_SAKI_X = i16(tx), m.TEJUN_SAKI_Y = i16(ty);
        if (haveOrigin) {
            if (how == Drop) return fail(translate("reason", "打つ手に移動元があります"));
            if (of < 1 || of > 9 || orow < 1 || orow > 8) return fail(translate("reason", "移動元が盤の外です"));
            m.TEJUN_MOTO_X = i16(v.x(of)), m.TEJUN_MOTO_Y = i16(v.y(orow));
            const int before = pos.BAN(m.TEJUN_MOTO_X, m.TEJUN_MOTO_Y);
            if (before == KARA) return fail(translate("reason", "移動元に駒がありません"));
            if (absolute(before) != named) return fail(translate("reason", "移動元の駒が指し手の駒と違います"));
            m.TEJUN_MAE_KOMA = i16(before);
            m.TEJUN_ATO_KOMA = i16(how == Promote ? (before < 0 ? before - 1 : before + 1) : before);
        } else {
            if (how == Promote || how == Keep) return fail(translate("reason", "移動元のない指し手です"));
            if (named != HU && named != KYOU && named != KEI && named != GIN && named != KIN)
                return fail(translate("reason", "打てない駒を打っています"));
            // Odd moves are 先手's, even ones 後手's, unless a note says which stand it came from.
            const bool senteMoves = (k % 2 == 1) != goteToMove;
            const bool top = senteMoves == turned;
            m.TEJUN_MAE_KOMA = m.TEJUN_ATO_KOMA = i16(top ? named : -named);
            m.TEJUN_MOTO_X = i16(standColumn(top));
            m.TEJUN_MOTO_Y = i16(usualStandRow(m.TEJUN_MAE_KOMA));
            if (const auto note = dropNotes.find(k); note != dropNotes.end()) {
                m.TEJUN_MOTO_X = i16(note->second.fx), m.TEJUN_MOTO_Y = i16(note->second.fy);
                m.TEJUN_MAE_KOMA = m.TEJUN_ATO_KOMA = i16(note->second.fx == UE_STAND_X ? named : -named);
            }
        }
        m.TEJUN_TORI_KOMA = pos.BAN(tx, ty);
        const MoveFault fault = loggedMoveFault(pos, m.move(), m.TEJUN_TORI_KOMA);
        if (fault == MoveFault::KingTaken) kingTaken = true;
        else if (fault != MoveFault::None) return fail(translate("reason", moveFaultText(fault)));
        if (!haveTime) {
            total = m.byTop() ? clock.ue : clock.sita;
            spent = 0;
        }
        clock.derive(m, spent, total);
        if (const auto note = clockNotes.find(k); note != clockNotes.end()) {
            m.setClocks(note->second);
            clock.sita = (long long)note->second.sitaAfter, clock.ue = (long long)note->second.ueAfter;
        }
        applyLoggedMove(pos, m.move(), m.TEJUN_TORI_KOMA);
        r.game.moves.push_back(m);
        return true;
    }

    // "まで N手で先手の勝ち" (or 後手, 下手, 上手) after the game's N moves names the winner of the
    // game's end `end`. A summary of another form or count is passed over.
    void summaryLine(const std::string& text, GameEnd end) {
        const std::string t = trimmed(text.substr(std::string("まで").size()));
        std::size_t i = 0;
        long long n = 0;
        while (i < t.size() && i < 7 && t[i] >= '0' && t[i] <= '9') n = n * 10 + (t[i++] - '0');
        if (i == 0 || n != (long long)r.game.moves.size()) return;
        const std::string rest = t.substr(i);
        bool senteWon = false;
        if (rest == "手で先手の勝ち" || rest == "手で下手の勝ち") senteWon = true;
        else if (rest != "手で後手の勝ち" && rest != "手で上手の勝ち") return;
        r.game.result.end = end;
        r.game.result.topWon = senteWon == turned;  // 先手 is the top side exactly when the board is turned
    }

    bool readLine(const std::string& raw) {
        std::string text = raw;
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        if (trimmed(text).empty()) return true;
        if (afterEnd) {
            // Comments may stand between the end and its summary; whatever else follows the end
            // (another line of play, a variation) is not read, as after every ending.
            if (text[0] == '#' || text[0] == '*' || text[0] == '&') return true;
            if (startsWith(text, "まで")) summaryLine(text, r.game.result.end);
            stopped = true;
            return true;
        }
        if (startsWith(text, kMarker)) return markerLine(text);
        if (text[0] == '#' || text[0] == '*' || text[0] == '&') return true;
        if (startsWith(text, "変化：") || startsWith(text, "変化:")) {
            stopped = true;
            return true;
        }
        if (startsWith(text, "まで")) {
            if (inMoves && kingTaken) summaryLine(text, GameEnd::KingTaken);
            return true;
        }
        if (startsWith(text, "手数----") || startsWith(text, "手数＝")) {
            if (!inMoves && !startPosition()) return false;
            inMoves = true;
            return true;
        }
        const std::string t = trimmed(text);
        if (t[0] >= '0' && t[0] <= '9') {
            if (!inMoves && !startPosition()) return false;
            inMoves = true;
            return moveLine(text);
        }
        if (inMoves) return fail(translate("reason", "指し手の行として読めません"));
        if (startsWith(text, "|")) {
            if (diagramDone || !inDiagram) return fail(translate("reason", "局面図が正しくありません"));
            return diagramLine(text);
        }
        if (startsWith(text, "+-")) {
            if (diagramDone) return fail(translate("reason", "局面図が正しくありません"));
            if (inDiagram) diagramDone = true;
            inDiagram = !inDiagram;
            return true;
        }
        if (startsWith(t, "９") && !inDiagram) return true;  // the files above the diagram
        if (t == "後手番" || t == "上手番") {
            goteToMove = true;
            return true;
        }
        if (t == "先手番" || t == "下手番") return true;
        for (const char* colon : {"：", ":"}) {
            const std::size_t c = text.find(colon);
            if (c != std::string::npos && c > 0)
                return headerLine(trimmed(text.substr(0, c)), trimmed(text.substr(c + std::string(colon).size())));
        }
        return fail(translate("reason", "棋譜の行として読めません"));
    }
};

}  // namespace

bool kifSenteIsTop(const GameRecord& game) { return firstMoverIsTop(game) != game.goteFirst; }

std::string kifMoveText(const GameRecord& game, std::size_t i) {
    if (i >= game.moves.size()) return "";
    const View v{kifSenteIsTop(game)};
    const Move m = game.moves[i].move();
    std::string s;
    if (i > 0 && game.moves[i - 1].TEJUN_SAKI_X == m.toX && game.moves[i - 1].TEJUN_SAKI_Y == m.toY) {
        s = std::string("同") + kSpace;
    } else {
        const int f = v.file(m.toX), r = v.row(m.toY);
        s = std::string(f >= 1 && f <= 9 ? kFileDigits[f] : "?") + (r >= 1 && r <= 8 ? kNumerals[r] : "?");
    }
    s += moveName(m.before);
    if (m.isDrop()) return s + "打";
    i16 promoted = 0;
    if (m.promotes()) s += "成";
    else if (調査_駒成(m.fromX, m.fromY, m.toX, m.toY, m.before, promoted) == 1) s += "不成";
    return s + "(" + std::to_string(v.file(m.fromX)) + std::to_string(v.row(m.fromY)) + ")";
}

std::string kifSpentText(const GameRecord& game, std::size_t i) {
    if (i >= game.moves.size()) return "";
    long long spent = 0, total = 0;
    timesOf(wholeSeconds(game.moves[i]), spent, total);
    return trimmed(spentText(spent));
}

namespace {
// The players a file names: the names given, else who the game knows played.
const std::string& senteName(const GameRecord& game) { return game.sente.empty() ? game.senteKnown : game.sente; }
const std::string& goteName(const GameRecord& game) { return game.gote.empty() ? game.goteKnown : game.gote; }
}  // namespace

bool kifHeadText(const GameRecord& game, std::string& text, std::string& why) {
    const struct {
        const char* what;
        const std::string& value;
    } texts[] = {{ZAZU_TEXT("reason", "棋戦"), game.title},
                 {ZAZU_TEXT("reason", "先手"), senteName(game)},
                 {ZAZU_TEXT("reason", "後手"), goteName(game)}};
    for (const auto& t : texts)
        if (hasControl(t.value)) {
            why = fill(translate("reason", "%1に制御文字（改行やﾀﾌﾞなど）は使えません"), {translate("reason", t.what)});
            return false;
        }
    const bool turned = kifSenteIsTop(game);
    const View v{turned};
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\r\n"; };
    line(kOwnFirstLine);
    for (const auto& [key, d] : {std::pair<const char*, const DateTime&>{"開始日時", game.began}, {"終了日時", game.ended}})
        if (d.known()) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                          d.second);
            line(std::string(key) + "：" + buf);
        }
    line("棋戦：" + game.title);
    if (samePlacement(game.start, initialStart())) {
        line("手合割：平手");
    } else {
        line("後手の持駒：" + handText(game.start, !turned));
        line("  ９ ８ ７ ６ ５ ４ ３ ２ １");
        line("+---------------------------+");
        for (int row = 1; row <= 8; ++row) {
            std::string l = "|";
            for (int col = 1; col <= 9; ++col) {
                const int c = game.start.BAN(v.x(10 - col), v.y(row));
                if (c == KARA || !*diagramName(c)) l += " ・";
                else l += std::string(v.sente(c) ? " " : "v") + diagramName(c);
            }
            line(l + "|" + kNumerals[row]);
        }
        line("+---------------------------+");
        line("先手の持駒：" + handText(game.start, turned));
    }
    if (game.goteFirst) line("後手番");
    line("先手：" + senteName(game));
    line("後手：" + goteName(game));
    // What the notation leaves out, in the notes the reader takes back.
    if (turned) line(std::string(kMarker) + "先手 上");
    for (std::size_t i = 0; i < game.moves.size(); ++i) s += kifNoteLines(game, i);
    line("手数----指手---------消費時間--");
    text = s;
    return true;
}

std::string kifNoteLines(const GameRecord& game, std::size_t i) {
    if (i >= game.moves.size()) return "";
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\r\n"; };
    const MoveEntry whole = wholeSeconds(game.moves[i]);
    const std::size_t k = i + 1;
    if (whole.isDrop()) {
        const bool senteMoves = (k % 2 == 1) != game.goteFirst;
        const bool top = senteMoves == kifSenteIsTop(game);
        if (whole.TEJUN_MOTO_X != standColumn(top) || whole.TEJUN_MOTO_Y != usualStandRow(whole.TEJUN_MAE_KOMA))
            line(std::string(kMarker) + "打 " + std::to_string(k) + " " + std::to_string(whole.TEJUN_MOTO_X) + " " +
                 std::to_string(whole.TEJUN_MOTO_Y));
    }
    // The totals the move's line gives, from the time it took and its mover's total after it, and
    // the other side's total after the move before (which the notes, where there are any, give).
    long long spent = 0, total = 0;
    timesOf(whole, spent, total);
    Clock clock;
    if (i > 0) {
        clock.sita = wholeSecondsOf(game.moves[i - 1].TEJUN_SITA_JIKAN_ATO);
        clock.ue = wholeSecondsOf(game.moves[i - 1].TEJUN_UE_JIKAN_ATO);
    }
    MoveEntry derived = whole;
    clock.derive(derived, spent, total);
    if (derived != whole) {
        const MoveClocks c = whole.clocks();
        line(std::string(kMarker) + "時間 " + std::to_string(k) + " " + std::to_string(wholeSecondsOf(c.sitaBefore)) +
             " " + std::to_string(wholeSecondsOf(c.sitaAfter)) + " " + std::to_string(wholeSecondsOf(c.ueBefore)) +
             " " + std::to_string(wholeSecondsOf(c.ueAfter)));
    }
    return s;
}

namespace {

// A line of the moves: its number, the move (or the end) and the time, with CR LF.
std::string moveRow(std::size_t k, const std::string& move, long long spent, long long total) {
    // The time starts in the same column on every line: full-width characters take two.
    int width = 0;
    for (const std::string& c : characters(move)) width += c.size() > 1 ? 2 : 1;
    char number[32];
    std::snprintf(number, sizeof number, "%4zu ", k);
    return number + move + std::string(std::size_t(width < 14 ? 14 - width : 1), ' ') + "(" + spentText(spent) + "/" +
           totalText(total) + ")\r\n";
}

}  // namespace

std::string kifMoveLine(const GameRecord& game, std::size_t i) {
    if (i >= game.moves.size()) return "";
    long long spent = 0, total = 0;
    timesOf(wholeSeconds(game.moves[i]), spent, total);
    return moveRow(i + 1, kifMoveText(game, i), spent, total);
}

std::string kifEndText(const GameRecord& game) {
    // How the game ended: the loser's 投了 or 詰み as one more line, with the time its clock ran
    // after the last move; then the summary, which names the winner.
    std::string s;
    const GameResult& result = game.result;
    if (result.end == GameEnd::Resigned || result.end == GameEnd::Mated) {
        long long total = 0;
        if (!game.moves.empty()) {
            const MoveEntry& last = game.moves.back();
            total = std::max(0LL, wholeSecondsOf(result.topWon ? last.TEJUN_SITA_JIKAN_ATO : last.TEJUN_UE_JIKAN_ATO));
        }
        const long long spent = std::max(0LL, wholeSecondsOf(result.spent));
        s += moveRow(game.moves.size() + 1, result.end == GameEnd::Resigned ? "投了" : "詰み", spent, total + spent);
    }
    if (result.end != GameEnd::None)
        s += "まで" + std::to_string(game.moves.size()) + "手で" + (result.topWon == kifSenteIsTop(game) ? "先手" : "後手") +
             "の勝ち\r\n";
    return s;
}

bool kifText(const GameRecord& game, std::string& text, std::string& why) {
    std::string s;
    if (!kifHeadText(game, s, why)) return false;
    for (std::size_t i = 0; i < game.moves.size(); ++i) s += kifMoveLine(game, i);
    s += kifEndText(game);
    text = s;
    return true;
}

bool writeKif(const GameRecord& game, std::string& bytes, std::string& why) {
    std::string text;
    if (!kifText(game, text, why)) return false;
    std::string out;
    if (!toCp932(text, out)) {
        const struct {
            const char* what;
            const std::string& value;
        } texts[] = {{ZAZU_TEXT("reason", "棋戦"), game.title},
                 {ZAZU_TEXT("reason", "先手"), senteName(game)},
                 {ZAZU_TEXT("reason", "後手"), goteName(game)}};
        why = translate("reason", "KIFに書けない文字があります");
        std::string probe;
        for (const auto& t : texts)
            if (!toCp932(t.value, probe))
                why = fill(translate("reason", "%1にKIFに書けない文字があります"), {translate("reason", t.what)});
        return false;
    }
    bytes = out;
    return true;
}

KifEncoding kifEncodingFor(const std::string& path) {
    const std::string suffix = ".kifu";
    if (path.size() >= suffix.size()) {
        std::string tail = path.substr(path.size() - suffix.size());
        for (char& c : tail) c = char(std::tolower((unsigned char)c));
        if (tail == suffix) return KifEncoding::Utf8;
    }
    return KifEncoding::Cp932;
}

namespace {

// Whether the last line of a file this program wrote, found without its line end, was cut off:
// every line the writer writes ends with CR LF, and the last one is a move's line, which ends with
// the time it took, or the summary of the game's end, which ends with its winner. Anything else
// there is what was left of a line.
bool tornLastLine(const std::string& line) {
    const std::string t = trimmed(line);
    const std::string won = "の勝ち";
    if (startsWith(t, "まで")) return t.size() < won.size() || t.compare(t.size() - won.size(), won.size(), won) != 0;
    if (t.empty() || t[0] < '0' || t[0] > '9') return true;
    std::string tail = line;
    while (!tail.empty() && (tail.back() == ' ' || tail.back() == '\t')) tail.pop_back();
    const std::size_t open = tail.rfind('(');
    long long spent = 0, total = 0;
    return open == std::string::npos || !Reader::timeField(tail.substr(open), spent, total);
}

}  // namespace

KifReading readKif(const std::string& bytes, KifEncoding encoding) {
    Reader rd;
    // Zero bytes at the very end are space a file system gave the file before the data reached it.
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0') --end;
    std::string text = bytes.substr(0, end);
    const bool bom = startsWith(text, "\xEF\xBB\xBF");
    if (bom) text = text.substr(3);
    const bool utf8 = bom || encoding == KifEncoding::Utf8;
    if (!utf8) text = fromCp932(text);
    std::vector<std::string> lines = splitLines(text, std::size_t(-1));
    const bool unended = !text.empty() && text.back() != '\r' && text.back() != '\n';
    int torn = 0;
    if (unended && lines.size() > 1 && lines.front() == kOwnFirstLine && tornLastLine(lines.back())) {
        torn = int(lines.size());
        lines.pop_back();
    } else if (end < bytes.size()) {
        torn = int(lines.size()) + 1;  // zeros where the next line was to be
    }
    for (const std::string& l : lines) {
        ++rd.line;
        if (utf8 && !isUtf8(l)) {
            if (!rd.afterEnd) rd.fail(translate("reason", "UTF-8 として読めない文字があります"));
            break;
        }
        if (!rd.readLine(l) || rd.stopped) break;
    }
    // A file without moves still has its start position; a fault in it is on the last line.
    if (!rd.r.badLine && !rd.inMoves) {
        if (rd.line < 1) rd.line = 1;
        rd.startPosition();
    }
    // A first move made by the side the turn would not give (a file that did not say 後手番):
    // that side moved first, and the file's view stays as it was.
    if (!rd.r.badLine && !rd.r.game.moves.empty() && rd.r.game.moves[0].byTop() != rd.r.game.topFirst) {
        rd.r.game.topFirst = !rd.r.game.topFirst;
        rd.r.game.goteFirst = !rd.r.game.goteFirst;
    }
    if (rd.r.badLine) {
        KifReading failed;
        failed.badLine = rd.r.badLine;
        failed.why = rd.r.why;
        return failed;
    }
    rd.r.tornLine = torn;
    return rd.r;
}

}  // namespace zazu
