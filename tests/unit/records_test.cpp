// Record files: the move line's columns, the reader's checks, the header position, file names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "fake_platform.h"
#include "flow/zazu.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "rules/rules.h"

using namespace zazu;
using zazu::testing::FakePlatform;
using zazu::testing::RecordingSound;

namespace {

MoveLog logWith(int fx, int fy, int tx, int ty, int before, int after, int taken, double s0, double s1, double u0,
                double u1) {
    MoveLog log;
    log.TEJUN_MOTO_X[1] = i16(fx);
    log.TEJUN_MOTO_Y[1] = i16(fy);
    log.TEJUN_SAKI_X[1] = i16(tx);
    log.TEJUN_SAKI_Y[1] = i16(ty);
    log.TEJUN_MAE_KOMA[1] = i16(before);
    log.TEJUN_ATO_KOMA[1] = i16(after);
    log.TEJUN_TORI_KOMA[1] = i16(taken);
    log.TEJUN_SITA_JIKAN_MAE[1] = s0;
    log.TEJUN_SITA_JIKAN_ATO[1] = s1;
    log.TEJUN_UE_JIKAN_MAE[1] = u0;
    log.TEJUN_UE_JIKAN_ATO[1] = u1;
    log.TEJUN_NO = log.TEJUN_SU = 1;
    return log;
}

const std::string kHeader = "a\r\nb\r\nc\r\n";

}  // namespace

TEST(MoveLine, TheKnownLine) {
    EXPECT_EQ(formatMoveLine(logWith(7, 6, 7, 5, -10, -10, 0, 0, 3.9, 0, 0), 1),
              " 7675 -10 -10   0    0    3    0    0");
    EXPECT_EQ(formatMoveLine(logWith(11, 8, 5, 5, -110, -110, 0, 0, 0, 0, 0), 1).substr(0, 2), "11");
    EXPECT_EQ(formatMoveLine(logWith(-1, 1, 5, 5, 110, 110, 0, 0, 0, 0, 0), 1).substr(0, 5), "-1155");
}

TEST(MoveLine, ClocksKeepTheirFiveColumns) {
    const struct {
        double seconds;
        const char* field;
    } cases[] = {{0, "    0"},      {9, "    9"},      {10, "   10"},     {999, "  999"},
                 {1000, " 1000"},   {59.99, "   59"},   {99999.9, "99999"}, {100000, "99999"},
                 {1e9, "99999"}};
    for (const auto& c : cases) {
        const std::string line = formatMoveLine(logWith(5, 6, 5, 5, -10, -10, 0, c.seconds, 0, 0, 0), 1);
        ASSERT_EQ(line.size(), 37u);
        EXPECT_EQ(line.substr(17, 5), c.field) << c.seconds;
    }
}

TEST(RecordReader, ReadsWhatTheWriterWrites) {
    const MoveLog log = logWith(3, 8, 4, 7, -100, -100, 0, 12.5, 20.7, 3, 3);
    const ParsedRecord r = parseRecord(kHeader + formatMoveLine(log, 1) + "\r\n");
    ASSERT_EQ(r.badLine, 0);
    ASSERT_EQ(r.header.size(), 3u);
    ASSERT_EQ(r.moves.size(), 1u);
    const RecordMove& m = r.moves[0];
    EXPECT_EQ(m.fx, 3);
    EXPECT_EQ(m.fy, 8);
    EXPECT_EQ(m.tx, 4);
    EXPECT_EQ(m.ty, 7);
    EXPECT_EQ(m.before, -100);
    EXPECT_EQ(m.sitaBefore, 12);
    EXPECT_EQ(m.sitaAfter, 20);
}

TEST(RecordReader, FieldsReadAsTheGameReadsThem) {
    EXPECT_EQ(fieldValue("   7"), 7);
    EXPECT_EQ(fieldValue(" -10"), -10);
    EXPECT_EQ(fieldValue("    "), 0);
    EXPECT_EQ(fieldValue("  x1"), 0);
    EXPECT_EQ(fieldValue("12ab"), 12);
}

TEST(RecordReader, RefusesLinesNoGameCouldHaveWritten) {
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
    const ParsedRecord r = parseRecord(kHeader + " 7675 -10 -10   0    0    0    0    0\r\n\r\n  \r\n");
    EXPECT_EQ(r.badLine, 0);
    EXPECT_EQ(r.moves.size(), 1u);
    // Line ends of any kind, and no end on the last line.
    EXPECT_EQ(parseRecord("a\nb\rc\n 7675 -10 -10   0    0    0    0    0").moves.size(), 1u);
}

TEST(RecordReader, MoreMovesThanALogHolds) {
    std::string file = kHeader;
    for (int i = 0; i <= kMaxRecordMoves; ++i) file += " 7675 -10 -10   0    0    0    0    0\r\n";
    const ParsedRecord r = parseRecord(file);
    EXPECT_EQ(r.badLine, kMaxRecordMoves + 4);
    EXPECT_TRUE(r.moves.empty());
}

TEST(RecordHeader, PlacedByItsLength) {
    EXPECT_DOUBLE_EQ(Zazu::取得_棋譜のX座標("1234567890123"), 2535);
    EXPECT_DOUBLE_EQ(Zazu::取得_棋譜のX座標(""), 3822);
    EXPECT_DOUBLE_EQ(Zazu::取得_棋譜のX座標("春の大会"), 1050 + (3 + 9.0 / 5) * 495);  // characters, not bytes
}

namespace {

// The game on a recording window, in a fresh folder for its record files.
class RecordGame : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zazu-records-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        win.folder = dir_;
        game = std::make_unique<Zazu>(win, snd);
        game->起動定数();
        game->初期設定();
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void click(int x, int y) { game->onMouseDown(1, BAN_X0 + (x + 0.5) * MASU_W, BAN_Y0 + (y + 0.5) * MASU_H); }
    // The side to move steps its king to the other of its two squares.
    void stepKing() {
        const GameState& g = game->g;
        const bool bottom = g.sides.TEBAN == g.sides.SITA_TEBAN;
        const int home = bottom ? 8 : 1, out = bottom ? 7 : 2;
        const int from = g.pos.BAN(5, home) == (bottom ? -OU : OU) ? home : out;
        click(5, from);
        click(5, from == home ? out : home);
    }
    void save(const std::string& name) {
        win.text[1] = name;
        game->onReturnClick();
    }
    std::string lastBox() const { return win.boxes.empty() ? "" : win.boxes.back(); }

    FakePlatform win;
    RecordingSound snd;
    std::unique_ptr<Zazu> game;
    std::string dir_;
};

}  // namespace

// Two kings stepping to and fro until the log is full: the next move is refused with nothing
// changed, and the full game is saved, read back, stepped to its end and played on from one
// move before it.
TEST_F(RecordGame, AGameStopsAtTheLongestRecord) {
    GameState& g = game->g;
    game->START_Click();
    for (int k = 1; k <= MoveLog::kMaxMoves; ++k) stepKing();
    ASSERT_EQ(g.log.TEJUN_NO, MoveLog::kMaxMoves);
    ASSERT_EQ(g.TESUU, MoveLog::kMaxMoves);
    const BoardArray full = g.pos.BAN;
    const i16 toMove = g.sides.TEBAN;

    stepKing();
    EXPECT_EQ(lastBox(), "対局|手数が上限の 32767 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）");
    EXPECT_EQ(g.log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(g.log.TEJUN_SU, MoveLog::kMaxMoves);
    EXPECT_EQ(g.TESUU, MoveLog::kMaxMoves);
    EXPECT_EQ(g.input.SENTAKU, 0);
    EXPECT_EQ(g.sides.TEBAN, toMove);
    EXPECT_TRUE(g.pos.BAN == full);

    save("長い対局");
    ASSERT_EQ(lastBox(), "  |棋譜を書き込みました");
    game->onFileClick("長い対局.棋譜");
    ASSERT_EQ(win.boxes[win.boxes.size() - 2], "棋譜| 読み込みました");
    ASSERT_EQ(g.log.TEJUN_SU, MoveLog::kMaxMoves);
    for (int k = 1; k <= MoveLog::kMaxMoves; ++k) game->AFTER_Click();
    EXPECT_EQ(g.log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(g.TESUU, MoveLog::kMaxMoves);
    EXPECT_TRUE(g.pos.BAN == full);
    game->AFTER_Click();
    EXPECT_EQ(lastBox(), "進む|終わり");

    game->START_Click();
    stepKing();
    EXPECT_EQ(lastBox(), "対局|手数が上限の 32767 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）");
    EXPECT_TRUE(g.pos.BAN == full);
    game->REPLAY_Click();
    EXPECT_EQ(g.log.TEJUN_NO, MoveLog::kMaxMoves - 1);
    stepKing();
    EXPECT_EQ(g.log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(g.log.TEJUN_SU, MoveLog::kMaxMoves);
    EXPECT_EQ(g.TESUU, MoveLog::kMaxMoves);
}

// Against the computer, the person's move that fills the log is the last: the computer does
// not answer.
TEST_F(RecordGame, TheComputerDoesNotMovePastTheLimit) {
    GameState& g = game->g;
    game->SENTE_Click();
    g.log.TEJUN_NO = g.log.TEJUN_SU = g.TESUU = MoveLog::kMaxMoves - 1;
    g.log.reserveEntries(MoveLog::kMaxMoves);
    click(7, 6);
    click(7, 5);
    EXPECT_EQ(g.pos.BAN(7, 5), -HU);
    EXPECT_EQ(g.log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(lastBox(), "対局|手数が上限の 32767 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）");
    Position start;
    初期配置(start);
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 3; ++y) EXPECT_EQ(g.pos.BAN(x, y), start.BAN(x, y)) << x << "," << y;
}
