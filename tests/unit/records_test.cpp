// Record files: the move line's columns, the reader's checks, the header position, file names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "records/record_format.h"
#include "records/text_files.h"
#include "rules/rules.h"
#include "rules/logged_move.h"
#include "rules/moves.h"

using namespace zazu;

namespace {

// Builds a log whose one move is entry 1, with both counters set to 1, so formatMoveLine(log, 1)
// can print it. The arguments go in unchecked: origin column and row, destination column and row,
// the piece before, the piece after, the piece taken, then the clocks before and after the move,
// bottom side (s0, s1) first and top side (u0, u1) second.
MoveLog logWith(int fx, int fy, int tx, int ty, int before, int after, int taken, double s0, double s1, double u0,
                double u1) {
    MoveLog log;
    log.entry(1).TEJUN_MOTO_X = i16(fx);
    log.entry(1).TEJUN_MOTO_Y = i16(fy);
    log.entry(1).TEJUN_SAKI_X = i16(tx);
    log.entry(1).TEJUN_SAKI_Y = i16(ty);
    log.entry(1).TEJUN_MAE_KOMA = i16(before);
    log.entry(1).TEJUN_ATO_KOMA = i16(after);
    log.entry(1).TEJUN_TORI_KOMA = i16(taken);
    log.entry(1).TEJUN_SITA_JIKAN_MAE = s0;
    log.entry(1).TEJUN_SITA_JIKAN_ATO = s1;
    log.entry(1).TEJUN_UE_JIKAN_MAE = u0;
    log.entry(1).TEJUN_UE_JIKAN_ATO = u1;
    log.TEJUN_NO = log.TEJUN_SU = 1;
    return log;
}

// The reader takes the first three lines as the header, and line numbers start at 1. With this in
// front, move n stands on line n + 3, and the badLine values expected below rest on that.
const std::string kHeader = "a\r\nb\r\nc\r\n";

}  // namespace

// The widths are 2 for the origin column, 1 each for origin row, destination column and
// destination row, 4 for each of three piece codes and 5 for each of four clocks: 5 + 12 + 20 = 37
// characters. A clock loses its fraction, so 3.9 prints as 3. In the file the piece after the move
// comes before the piece that stood on the origin; here both are -10, but a promotion further down
// reads "-11 -10".
TEST(MoveLine, TheKnownLine) {
    EXPECT_EQ(formatMoveLine(logWith(7, 6, 7, 5, -10, -10, 0, 0, 3.9, 0, 0), 1),
              " 7675 -10 -10   0    0    3    0    0");
    // The stands are columns 11 and -1, the reason the origin column is two characters wide; a
    // board column gets a leading blank.
    EXPECT_EQ(formatMoveLine(logWith(11, 8, 5, 5, -110, -110, 0, 0, 0, 0, 0), 1).substr(0, 2), "11");
    EXPECT_EQ(formatMoveLine(logWith(-1, 1, 5, 5, 110, 110, 0, 0, 0, 0, 0), 1).substr(0, 5), "-1155");
}

// The reader finds fields by position, so a clock of six digits would push the later ones out of
// place. Values from 100000 up are therefore written as 99999, and fractions are cut, not rounded:
// 59.99 gives 59.
TEST(MoveLine, ClocksKeepTheirFiveColumns) {
    const struct {
        double seconds;
        const char* field;
    } cases[] = {{0, "    0"},      {9, "    9"},      {10, "   10"},     {999, "  999"},
                 {1000, " 1000"},   {59.99, "   59"},   {99999.9, "99999"}, {100000, "99999"},
                 {1e9, "99999"}};
    for (const auto& c : cases) {
        const std::string line = formatMoveLine(logWith(5, 6, 5, 5, -10, -10, 0, c.seconds, 0, 0, 0), 1);
        // The length is asserted first because substr throws when its start lies past the end of
        // the string.
        ASSERT_EQ(line.size(), 37u);
        // The first clock starts at offset 17, after 5 characters of squares and 12 of piece
        // codes.
        EXPECT_EQ(line.substr(17, 5), c.field) << c.seconds;
    }
}

// The move has to be playable from the start position, since the reader plays each line on a
// board: this is the bottom silver stepping from (3, 8) to the empty (4, 7). Clocks come back as
// whole seconds, 12.5 as 12 and 20.7 as 20, so a round trip does not keep the fractions.
TEST(RecordReader, ReadsWhatTheWriterWrites) {
    const MoveLog log = logWith(3, 8, 4, 7, -100, -100, 0, 12.5, 20.7, 3, 3);
    const ParsedRecord r = parseRecord(kHeader + formatMoveLine(log, 1) + "\r\n");
    ASSERT_EQ(r.badLine, 0);
    ASSERT_EQ(r.header.size(), 3u);
    ASSERT_EQ(r.moves.size(), 1u);
    const MoveEntry& m = r.moves[0];
    EXPECT_EQ(m.TEJUN_MOTO_X, 3);
    EXPECT_EQ(m.TEJUN_MOTO_Y, 8);
    EXPECT_EQ(m.TEJUN_SAKI_X, 4);
    EXPECT_EQ(m.TEJUN_SAKI_Y, 7);
    EXPECT_EQ(m.TEJUN_MAE_KOMA, -100);
    EXPECT_EQ(m.TEJUN_SITA_JIKAN_MAE, 12);
    EXPECT_EQ(m.TEJUN_SITA_JIKAN_ATO, 20);
}

// Leading blanks are skipped, digits are read up to the first other character, and a field with no
// leading number counts as 0. Bad text in a field is therefore not refused here; it becomes a
// number that the later checks judge.
TEST(RecordReader, FieldsReadAsTheGameReadsThem) {
    EXPECT_EQ(fieldValue("   7"), 7);
    EXPECT_EQ(fieldValue(" -10"), -10);
    EXPECT_EQ(fieldValue("    "), 0);
    EXPECT_EQ(fieldValue("  x1"), 0);
    EXPECT_EQ(fieldValue("12ab"), 12);
}

TEST(RecordReader, RefusesLinesNoGameCouldHaveWritten) {
    // To read a row, split it by the column widths: "11355" is origin column 11, row 3,
    // destination (5, 5). The board has rows 1 to 8, so a destination in row 9 is refused. The
    // bottom stand takes rows 4 to 8, the top stand stops at row 5, and a stand gives out only
    // unpromoted pieces of its own side, never a king.
    const struct {
        const char* line;
        const char* what;
    } bad[] = {
        {" 7670 -10 -10   0    0    0    0    0", "destination row 0"},
        {" 7679 -10 -10   0    0    0    0    0", "destination row 9"},
        {" 7605 -10 -10   0    0    0    0    0", "destination column 0"},
        {" 0655 -10 -10   0    0    0    0    0", "origin column 0"},
        {"10655 -10 -10   0    0    0    0    0", "origin column 10"},
        {" 7075 -10 -10   0    0    0    0    0", "origin row 0"},
        {" 7675 -55 -10   0    0    0    0    0", "no such piece"},
        {" 7675 -10  10   0    0    0    0    0", "piece changes sides"},
        {" 7675 -11 -10 -10    0    0    0    0", "captures its own side"},
        {" 7675-110 -10   0    0    0    0    0", "after is another kind"},
        {" 7676 -10 -10   0    0    0    0    0", "does not move"},
        {"11355 -10 -10   0    0    0    0    0", "bottom stand row 3"},
        {"11955 -10 -10   0    0    0    0    0", "bottom stand row 9"},
        {"-1655  10  10   0    0    0    0    0", "top stand row 6"},
        {"11455  10  10   0    0    0    0    0", "top piece from the bottom stand"},
        {"-1555 -10 -10   0    0    0    0    0", "bottom piece from the top stand"},
        {"11855-950-950   0    0    0    0    0", "a king dropped"},
        {"11455 -11 -11   0    0    0    0    0", "a promoted piece dropped"},
        {"11455 -10 -10  10    0    0    0    0", "a drop that captures"},
        {" 5", "a cut-off line"},
        {"", "a blank line among the moves"},
    };
    for (const auto& c : bad) {
        const std::string file = kHeader + " 7675 -10 -10   0    0    0    0    0\r\n" + c.line + "\r\n" +
                                 " 3334  10  10   0    0    0    0    0\r\n";
        const ParsedRecord r = parseRecord(file);
        EXPECT_EQ(r.badLine, 5) << c.what;
        EXPECT_FALSE(r.why.empty()) << c.what;
        EXPECT_TRUE(r.moves.empty()) << c.what;
    }
}

TEST(RecordReader, HeadersOnlyShortFilesAndTrailingBlankLines) {
    EXPECT_EQ(parseRecord(kHeader).moves.size(), 0u);
    EXPECT_EQ(parseRecord("only one line").header.size(), 1u);
    EXPECT_EQ(parseRecord("").header.size(), 0u);
    // Blank lines after the last move are ignored, including one that holds only spaces.
    const ParsedRecord r = parseRecord(kHeader + " 7675 -10 -10   0    0    0    0    0\r\n\r\n  \r\n");
    EXPECT_EQ(r.badLine, 0);
    EXPECT_EQ(r.moves.size(), 1u);
    // Line ends of any kind, and no end on the last line.
    EXPECT_EQ(parseRecord("a\nb\rc\n 7675 -10 -10   0    0    0    0    0").moves.size(), 1u);
}

// The header lines are the game's names, written again with the game: refused as 書込 refuses
// them (a control character) and when longer than any name the game shows.
TEST(RecordReader, HeaderLinesThatCannotBeNames) {
    // The limit counts characters, not bytes: long256 takes 512 bytes in code page 932 and is
    // still accepted, while long257 is one character over.
    std::string long256, long257;
    for (int i = 0; i < 256; ++i) long256 += "\x82\xa0";  // あ in code page 932
    long257 = long256 + "a";
    const std::string move = " 7675 -10 -10   0    0    0    0    0\r\n";
    const struct {
        std::string header;
        int line;
        const char* why;
    } cases[] = {
        {"a\tb\r\nb\r\nc\r\n", 1, "対局名に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {"a\r\nb\r\nc" + std::string(1, '\0') + "\r\n", 3, "対局者名に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {"a\r\n" + long257 + "\r\nc\r\n", 2, "対局者名が長すぎます（256 文字まで）"},
        {"a\r\n" + std::string(600, 'x') + "\r\nc\r\n", 2, "対局者名が長すぎます（256 文字まで）"},
        {long256 + "\r\nb\r\nc\r\n", 0, ""},
    };
    for (const auto& c : cases) {
        const ParsedRecord r = parseRecord(c.header + move);
        EXPECT_EQ(r.badLine, c.line) << c.why;
        EXPECT_EQ(r.why, c.why);
        EXPECT_EQ(r.moves.size(), c.line ? 0u : 1u) << c.why;
    }
}

TEST(RecordReader, MoreMovesThanALogHolds) {
    std::string file = kHeader;
    for (int i = 0; i <= kMaxRecordMoves; ++i) file += " 7675 -10 -10   0    0    0    0    0\r\n";
    const ParsedRecord r = parseRecord(file);
    EXPECT_EQ(r.badLine, kMaxRecordMoves + 4);
    EXPECT_TRUE(r.moves.empty());
}

// Each line is well formed; the position it is played on does not allow it.
TEST(RecordReader, RefusesMovesThePositionDoesNotAllow) {
    // Each row starts from the start position, plays the moves in before, then tries line. In the
    // two-pawn row the bottom pawn goes from (7, 6) to (7, 5), the top pawn meets it on (7, 4) and
    // is taken, which puts a pawn in hand; the drop on (5, 5) then fails because column 5 still
    // has its pawn on (5, 6). The exact message matters, since it shows which check answered: a
    // gold stepping onto its own silver is reported as a wrong captured piece, not as an
    // impossible move.
    const struct {
        std::vector<const char*> before;  // moves that are fine
        const char* line;
        const char* why;
        const char* what;
    } bad[] = {
        {{}, " 7372 -10 -10   0    0    0    0    0", "移動元に移動前の駒がありません",
         "a bottom pawn from a square holding a top pawn"},
        {{}, " 5554 -10 -10   0    0    0    0    0", "移動元に移動前の駒がありません", "from an empty square"},
        {{}, " 4838-110-110   0    0    0    0    0", "取った駒が移動先の駒と合いません",
         "a gold onto its own silver, captured 0"},
        {{}, " 5655 -10 -10  10    0    0    0    0", "取った駒が移動先の駒と合いません",
         "a capture of a piece that is not there"},
        {{}, "11455 -10 -10   0    0    0    0    0", "打つ駒が持ち駒にありません", "a pawn drop from an empty hand"},
        {{" 7675 -10 -10   0    0    0    0    0", " 7374  10  10   0    0    0    0    0",
          " 7574 -10 -10  10    0    0    0    0"},
         "11455 -10 -10   0    0    0    0    0", "その駒はそこへ動けません",
         "a pawn drop into a column holding a pawn"},
        {{}, " 5851-950-950 950    0    0    0    0", "その駒はそこへ動けません",
         "the king across the board onto the other king"},
        {{}, " 2827 -30 -30   0    0    0    0    0", "その駒はそこへ動けません", "a knight stepping like a king"},
        {{}, " 1814 -20 -20   0    0    0    0    0", "その駒はそこへ動けません", "a lance through its own pawn"},
        {{}, " 7675-110-110   0    0    0    0    0", "移動元に移動前の駒がありません", "a pawn turned into a gold"},
        {{}, " 7675-110 -10   0    0    0    0    0", "移動後の駒が移動前の駒と合いません",
         "a pawn turning into a gold on the way"},
        {{}, " 7675 -11 -10   0    0    0    0    0", "その手では成れません", "a promotion outside the zone"},
        {{" 5655 -10 -10   0    0    0    0    0", " 5554 -10 -10   0    0    0    0    0",
          " 5453 -10 -10  10    0    0    0    0", " 5352 -10 -10   0    0    0    0    0"},
         " 5251 -10 -10 950    0    0    0    0", "その駒は成らずにそこへは動けません",
         "a pawn onto the last row unpromoted, taking the king"},
    };
    for (const auto& c : bad) {
        std::string file = kHeader;
        for (const char* l : c.before) file += std::string(l) + "\r\n";
        // A move that would be fine follows, so only the bad line can be the one refused.
        file += std::string(c.line) + "\r\n 3334  10  10   0    0    0    0    0\r\n";
        const ParsedRecord r = parseRecord(file);
        EXPECT_EQ(r.badLine, int(c.before.size()) + 4) << c.what;
        EXPECT_EQ(r.why, c.why) << c.what;
        EXPECT_TRUE(r.moves.empty()) << c.what;
        // The lines before it were fine on their own.
        std::string prefix = kHeader;
        for (const char* l : c.before) prefix += std::string(l) + "\r\n";
        // Without this, a mistake in one of the setup moves could pass for the refusal being
        // tested.
        EXPECT_EQ(parseRecord(prefix).badLine, 0) << c.what;
    }
}

// A finished game: the king may be taken by the last move, which then puts the king in no hand
// (stepping onto it, as 進 does, leaves both hands and their totals as they were); a move after it
// is refused at its own line.
TEST(RecordReader, KingTakenOnlyAsTheLastMove) {
    // The bottom pawn walks up column 5 alone, which the reader allows because it does not ask the
    // sides to alternate. It takes the pawn on (5, 3), promotes on reaching (5, 2) (-11 after, -10
    // before) and takes the king, 950, on (5, 1).
    const char* const moves[] = {" 5655 -10 -10   0    0    0    0    0", " 5554 -10 -10   0    0    0    0    0",
                                 " 5453 -10 -10  10    0    0    0    0", " 5352 -11 -10   0    0    0    0    0",
                                 " 5251 -11 -11 950    0    0    0    0"};
    std::string file = kHeader;
    for (const char* l : moves) file += std::string(l) + "\r\n";
    const ParsedRecord r = parseRecord(file);
    ASSERT_EQ(r.badLine, 0) << r.why;
    ASSERT_EQ(r.moves.size(), 5u);

    Position pos;
    初期配置(pos);
    // The captured piece is passed in from the entry, so applying and taking back a move both work
    // from what the log recorded.
    for (const MoveEntry& m : r.moves) applyLoggedMove(pos, m.move(), m.TEJUN_TORI_KOMA);
    EXPECT_EQ(pos.BAN(5, 1), -11);
    EXPECT_EQ(pos.SITA_MOCHI(1), 1);  // the pawn of move 3, and nothing for the king
    // The total must stay at 1. Making the same capture with 駒移動 would add the king to the total,
    // as the rules tests expect of it, so the two ways of making a move differ here on purpose.
    EXPECT_EQ(pos.SITA_MOCHI_SU, 1);
    EXPECT_EQ(pos.UE_MOCHI_SU, 0);
    const MoveEntry& last = r.moves.back();
    // The king returns to the board from the recorded code, and the total is not lowered for it,
    // matching the step forward that never counted it.
    takeBackLoggedMove(pos, last.move(), last.TEJUN_TORI_KOMA);
    EXPECT_EQ(pos.BAN(5, 1), 950);
    EXPECT_EQ(pos.SITA_MOCHI_SU, 1);

    const ParsedRecord more = parseRecord(file + " 3334  10  10   0    0    0    0    0\r\n");
    EXPECT_EQ(more.badLine, 9);
    EXPECT_EQ(more.why, "王が取られた後に指し手があります");
    EXPECT_TRUE(more.moves.empty());
}

// Games played by a random mover over every kind of move, both sides, promotions, captures and
// drops, and with one side sometimes moving twice in a row: each reads back whole, and
// following it gives the position the game reached.
TEST(RecordReader, AcceptsEveryGameTheRulesAllow) {
    // The fixed seed makes a failing game come up again on the next run with the same standard
    // library.
    std::mt19937 rng(20240611);
    int drops = 0, promotions = 0, captures = 0;
    for (int game = 0; game < 20; ++game) {
        Position pos;
        初期配置(pos);
        MoveLog log;
        std::string file = kHeader;
        bool top = false;
        for (int k = 1; k <= 200; ++k) {
            Position flags = pos;
            // Move generation relies on the two-pawn flags, which do not follow the board by
            // themselves, so they are refreshed before every move. This is done on a copy, leaving
            // pos to be changed by applyLoggedMove alone.
            調査_2歩フラグ設定(flags);
            std::vector<Move> moves;
            forEachMove(flags, top, [&](const Move& m) {
                const int taken = pos.BAN(m.toX, m.toY);
                // King captures are left out because the reader refuses any move after one, which
                // would cut the game short.
                if (taken != OU && taken != -OU) moves.push_back(m);
            });
            if (moves.empty()) break;
            const Move m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
            // The captured piece has to be read before the move is applied; afterwards this square
            // holds the piece that moved.
            const int taken = pos.BAN(m.toX, m.toY);
            drops += m.isDrop();
            promotions += m.promotes();
            captures += taken != 0;
            // The same move is checked directly against the position it is played from, so a
            // disagreement between the move generator and the logged-move check shows up here,
            // before any file is read.
            ASSERT_EQ(loggedMoveFault(pos, m, taken), MoveFault::None);
            applyLoggedMove(pos, m, taken);
            log.entry(std::size_t(k)) = logEntry(m, StandRows::Kinds, taken, {});
            // formatMoveLine prints entry k, so the entry must be filled in first.
            file += formatMoveLine(log, k) + "\r\n";
            if (rng() % 10 != 0) top = !top;  // now and then the same side again
        }
        const ParsedRecord r = parseRecord(file);
        ASSERT_EQ(r.badLine, 0) << "game " << game << ": " << r.why;
        Position again;
        初期配置(again);
        for (const MoveEntry& m : r.moves) applyLoggedMove(again, m.move(), m.TEJUN_TORI_KOMA);
        EXPECT_TRUE(again.BAN == pos.BAN);
        // Hands hold kinds 1 to 5, pawn to gold; the king has no kind of its own.
        for (int kind = 1; kind <= 5; ++kind) {
            EXPECT_EQ(again.SITA_MOCHI(kind), pos.SITA_MOCHI(kind));
            EXPECT_EQ(again.UE_MOCHI(kind), pos.UE_MOCHI(kind));
        }
    }
    // The counts run over all the games and guard the test itself: without them it could pass
    // although no drop, promotion or capture was ever written and read.
    EXPECT_GT(drops, 0);
    EXPECT_GT(promotions, 0);
    EXPECT_GT(captures, 0);
}
