// The record panel through the game: the longest game a log holds saved, read and played on,
// the computer stopping at the limit, and header fields refusing control characters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "game_fixture.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "scratch_folder.h"

using namespace zazu;
using zazu::testing::FakePlatform;
using zazu::testing::RecordingSound;

namespace {

// The game on a recording window, in a fresh folder for its record files.
class RecordGame : public ::testing::Test {
protected:
    void SetUp() override {
        win.folder = dir_;
        game = std::make_unique<Zazu>(win, snd);
        game->startWithoutSettings();
    }
    void click(int x, int y) { game->onMouseDown(1, BAN_X0 + (x + 0.5) * MASU_W, BAN_Y0 + (y + 0.5) * MASU_H); }
    // The side to move steps its king to the other of its two squares.
    void stepKing() {
        const GameModel& g = game->model();
        const bool bottom = g.sides().TEBAN == g.sides().SITA_TEBAN;
        const int home = bottom ? 8 : 1, out = bottom ? 7 : 2;
        const int from = g.position().BAN(5, home) == (bottom ? -OU : OU) ? home : out;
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
    zazu::testing::ScratchFolder scratch_{"records"};
    const std::string dir_ = scratch_.path();
};

}  // namespace

// Two kings stepping to and fro until the log is full: the next move is refused with nothing
// changed, and the full game is saved, read back, stepped to its end and played on from one
// move before it.
TEST_F(RecordGame, AGameStopsAtTheLongestRecord) {
    const GameModel& g = game->model();
    const MoveLog& log = g.log();
    game->onMenu("START");
    for (int k = 1; k <= MoveLog::kMaxMoves; ++k) stepKing();
    ASSERT_EQ(log.TEJUN_NO, MoveLog::kMaxMoves);
    ASSERT_EQ(g.moveNumber(), MoveLog::kMaxMoves);
    const BoardArray full = g.position().BAN;
    const i16 toMove = g.sides().TEBAN;

    stepKing();
    EXPECT_EQ(lastBox(), "対局|手数が上限の 32767 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）");
    EXPECT_EQ(log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(log.TEJUN_SU, MoveLog::kMaxMoves);
    EXPECT_EQ(g.moveNumber(), MoveLog::kMaxMoves);
    EXPECT_EQ(game->state().input.SENTAKU, 0);
    EXPECT_EQ(g.sides().TEBAN, toMove);
    EXPECT_TRUE(g.position().BAN == full);

    save("長い対局");
    ASSERT_EQ(lastBox(), "  |棋譜を書き込みました");
    game->onFileClick("長い対局.棋譜");
    ASSERT_EQ(win.boxes[win.boxes.size() - 2], "棋譜| 読み込みました");
    ASSERT_EQ(log.TEJUN_SU, MoveLog::kMaxMoves);
    for (int k = 1; k <= MoveLog::kMaxMoves; ++k) game->onMenu("AFTER");
    EXPECT_EQ(log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(g.moveNumber(), MoveLog::kMaxMoves);
    EXPECT_TRUE(g.position().BAN == full);
    game->onMenu("AFTER");
    EXPECT_EQ(lastBox(), "進む|終わり");

    game->onMenu("START");
    stepKing();
    EXPECT_EQ(lastBox(), "対局|手数が上限の 32767 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）");
    EXPECT_TRUE(g.position().BAN == full);
    game->onMenu("REPLAY");
    EXPECT_EQ(log.TEJUN_NO, MoveLog::kMaxMoves - 1);
    stepKing();
    EXPECT_EQ(log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(log.TEJUN_SU, MoveLog::kMaxMoves);
    EXPECT_EQ(g.moveNumber(), MoveLog::kMaxMoves);
}

// Against the computer, the person's move that fills the log is the last: the computer does
// not answer. The game is set up as a log of king steps one short of the limit, made on the board.
TEST_F(RecordGame, TheComputerDoesNotMovePastTheLimit) {
    GameRecord steps;
    for (int k = 1; k < MoveLog::kMaxMoves; ++k) {
        const bool bottom = k % 2 == 1;
        const int home = bottom ? 8 : 1, out = bottom ? 7 : 2;
        const bool leaving = (k + 1) / 2 % 2 == 1;
        const int code = bottom ? -OU : OU;
        const Move m = Move::onBoard(5, leaving ? home : out, 5, leaving ? out : home, code, code);
        steps.moves.push_back(logEntry(m, StandRows::Kinds, KARA, {}));
    }
    game->onMenu("START");
    GameModel& g = game->model();
    g.load(steps);
    ASSERT_TRUE(g.stepTo(MoveLog::kMaxMoves - 1));
    const MoveLog& log = g.log();
    game->onMenu("SENTE");
    ASSERT_EQ(log.TEJUN_NO, MoveLog::kMaxMoves - 1);
    ASSERT_EQ(g.moveNumber(), MoveLog::kMaxMoves - 1);
    const Position before = g.position();
    click(7, 6);
    click(7, 5);
    EXPECT_EQ(g.position().BAN(7, 5), -HU);
    EXPECT_EQ(log.TEJUN_NO, MoveLog::kMaxMoves);
    EXPECT_EQ(lastBox(), "対局|手数が上限の 32767 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）");
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 3; ++y) EXPECT_EQ(g.position().BAN(x, y), before.BAN(x, y)) << x << "," << y;
}

// Control characters typed or pasted into a header field would break the file's lines: the
// save is refused naming the field, and nothing is written.
TEST_F(RecordGame, HeaderFieldsRefuseControlCharacters) {
    game->onMenu("START");
    click(7, 6);
    click(7, 5);
    const struct {
        int field;
        const char* text;
        const char* box;
    } cases[] = {
        {2, "春の\r\n大会", "棋譜保存|対局名に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {2, "line\nend", "棋譜保存|対局名に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {3, "先手\tの人", "棋譜保存|先手に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {4, "後手\x1b", "棋譜保存|後手に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {4, "\x7f", "棋譜保存|後手に制御文字（改行やﾀﾌﾞなど）は使えません"},
    };
    for (const auto& c : cases) {
        for (int f = 2; f <= 4; ++f) win.text[f] = "";
        win.text[c.field] = c.text;
        save("見出し");
        EXPECT_EQ(lastBox(), c.box) << c.text;
        EXPECT_NE(access((dir_ + "/見出し.棋譜").c_str(), F_OK), 0) << c.text;
    }
    win.text[2] = "春の大会";
    win.text[3] = "先手の人";
    win.text[4] = "後手の人";
    save("見出し");
    EXPECT_EQ(lastBox(), "  |棋譜を書き込みました");
    std::string bytes;
    ASSERT_TRUE(readFilePrefix(dir_ + "/見出し.棋譜", 1000, bytes));
    const ParsedRecord r = parseRecord(bytes);
    EXPECT_EQ(r.badLine, 0);
    ASSERT_EQ(r.header.size(), 3u);
    EXPECT_EQ(fromCp932(r.header[0]), "春の大会");
    EXPECT_EQ(r.moves.size(), 1u);
}

TEST(RecordHeader, PlacedByItsLength) {
    EXPECT_DOUBLE_EQ(RecordFiles::取得_棋譜のX座標("1234567890123"), 2535);
    EXPECT_DOUBLE_EQ(RecordFiles::取得_棋譜のX座標(""), 3822);
    EXPECT_DOUBLE_EQ(RecordFiles::取得_棋譜のX座標("春の大会"), 1050 + (3 + 9.0 / 5) * 495);  // characters, not bytes
}
