// KIF files read through the game: a refused file leaves the game as it was, a diagram without
// moves is set up.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game_fixture.h"
#include "kif_diagram.h"
#include "records/text_files.h"

using namespace zazu;
using zazu::testing::diagramKif;

// Through the game: a refused file leaves the game on the board as it was; a diagram without
// moves is set up, and the box says the position was read.
TEST(KifFiles, TheGameLoadsADiagramWithoutMoves) {
    zazu::testing::FakePlatform win;
    zazu::testing::RecordingSound snd;
    Zazu game(win, snd);
    game.startWithoutSettings();
    game.onMenu("START");
    game.onMouseDown(1, BAN_X0 + 7.5 * MASU_W, BAN_Y0 + 6.5 * MASU_H);
    game.onMouseDown(1, BAN_X0 + 7.5 * MASU_W, BAN_Y0 + 5.5 * MASU_H);
    const BoardArray played = game.model().position().BAN;
    char tmpl[] = "/tmp/zazu-kif-diagram-XXXXXX";
    const int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    auto read = [&](const std::string& text) {
        std::string bytes, why;
        ASSERT_TRUE(toCp932(text, bytes));  // the file's name does not end in ".kifu"
        ASSERT_TRUE(writeFileReplacing(tmpl, bytes, why)) << why;
        win.kifFile = tmpl;
        game.onMenu("KIF_READ");
    };
    read(diagramKif({{7, 4, " 歩"}, {7, 6, " 歩"}}, {}));
    EXPECT_EQ(win.boxes.back(),
              "棋譜|KIFﾌｧｲﾙの 9 行目が正しくありません（局面図の先手の歩が二歩になっています（７筋））。読み込みをやめました");
    EXPECT_TRUE(game.model().position().BAN == played);
    EXPECT_EQ(game.model().log().TEJUN_NO, 1);

    read(diagramKif({{7, 6, " 歩"}}, {}));
    EXPECT_EQ(win.boxes.back(), "棋譜|局面を読み込みました");
    EXPECT_EQ(game.model().position().BAN(3, 6), -HU);
    EXPECT_EQ(game.model().position().BAN(5, 8), -OU);
    EXPECT_EQ(game.model().position().BAN(1, 1), OU);
    EXPECT_EQ(game.model().position().BAN(7, 5), KARA);
    EXPECT_EQ(game.model().log().TEJUN_SU, 0);
    EXPECT_EQ(game.state().opt.KIFU_MODE, 1);
    unlink(tmpl);
}
