// The end of a game through the game: a resignation, its end and players in the kept files and in
// the KIF file of the game reopened with 直前の対局 after the board was cleared.
#include <gtest/gtest.h>

#include "folder_contents.h"
#include "game_fixture.h"
#include "records/kept_games.h"
#include "records/kif.h"
#include "scratch_folder.h"

using namespace zazu;
using zazu::testing::contents;
using zazu::testing::GameFixture;
using zazu::testing::namesIn;

namespace {

class GameEnd_ : public ::testing::Test {
protected:
    GameEnd_() {
        f.win.keptFolder = folder_;
        f.win.folder = dir_;
        f.restart();  // the game keeps its games where the window says
    }
    // The game on the board written as a UTF-8 KIF file, as KIF書出 writes it.
    std::string exportedKif() {
        f.win.kifFile = dir_ + "/game.kifu";
        f.game->onMenu("KIF_WRITE");
        EXPECT_EQ(f.lastBox(), "KIF書出|KIFﾌｧｲﾙを書き込みました");
        return contents(f.win.kifFile);
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    zazu::testing::ScratchFolder scratch_{"game-end"};
    const std::string dir_ = scratch_.path();
    const std::string folder_ = dir_ + "/対局記録";
    GameFixture f;
};

}  // namespace

// Against the computer the person resigns: the end is told as a taken king's, the board is cleared
// with "続けますか？", and the game reopened with 直前の対局 writes a KIF file with its dates, the
// players (the person and the level) and the result. The kept record is the file 書込 writes.
TEST_F(GameEnd_, AResignationReachesTheKifOfTheGameReopened) {
    f.win.now = {2024, 6, 1, 10, 0, 0};
    f.game->onMenu("SENTE");
    f.click(7, 6), f.click(7, 5);  // LEVEL3 answers
    ASSERT_EQ(f.model().log().TEJUN_NO, 2);
    f.win.clock += 12;
    f.win.now = {2024, 6, 1, 10, 5, 0};
    const std::size_t sounds = f.snd.calls.size();
    f.game->onMenu("TOURYOU");
    ASSERT_GE(f.win.boxes.size(), 2u);
    EXPECT_EQ(f.win.boxes[f.win.boxes.size() - 2], "終了|ｺﾝﾋﾟｭｰﾀの勝ちです");
    EXPECT_EQ(f.win.boxes.back(), "再ゲーム|続けますか？");
    ASSERT_EQ(f.snd.calls.size(), sounds + 1);  // the piece sound, as when a king is taken
    EXPECT_EQ(f.snd.calls.back(), "play " + std::to_string(f.game->sounds().oto.OTO_KOMAOTO));
    EXPECT_EQ(f.model().sides().TEBAN, NASHI);
    EXPECT_TRUE(f.win.moveList.empty());
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"20240601-100000.対局情報", "20240601-100000.棋譜"}));

    f.game->onMenu("LAST_GAME");
    EXPECT_EQ(f.lastBox(), "棋譜|棋譜を '進 'で進めて下さい");
    EXPECT_EQ(f.game->state().opt.KIFU_MODE, 1);
    EXPECT_EQ(f.win.moveList.size(), 2u);
    // Written from a position before the end, the game has not ended there.
    f.game->onMenu("AFTER");
    EXPECT_FALSE(has(exportedKif(), "投了"));
    f.game->onMenu("AFTER");
    const std::string kif = exportedKif();
    for (const char* part : {"開始日時：2024/06/01 10:00:00\r\n", "終了日時：2024/06/01 10:05:00\r\n",
                             "先手：あなた\r\n", "後手：LEVEL3\r\n", "   3 投了          ( 0:12/00:00:12)\r\n",
                             "まで2手で後手の勝ち\r\n"})
        EXPECT_TRUE(has(kif, part)) << part << "\n" << kif;
    // Read and written again, the same text.
    const KifReading r = readKif(kif, KifEncoding::Utf8);
    ASSERT_EQ(r.badLine, 0) << r.why;
    std::string again, why;
    ASSERT_TRUE(kifText(r.game, again, why)) << why;
    EXPECT_EQ(again, kif);

    // 書込 of the same moves with nothing typed: the kept record's bytes.
    f.game->onMenu("KIFU_WRITE");
    f.win.text[1] = "書込";
    f.game->onReturnClick();
    EXPECT_EQ(contents(dir_ + "/書込.棋譜"), contents(folder_ + "/20240601-100000.棋譜"));
}

// Between two people the side to move resigns; names typed with 書込 win over none. A game kept
// as a KIF file (a handicap start) holds the end itself, with no information beside it.
TEST_F(GameEnd_, TheSideToMoveResignsAndAKeptKifHoldsTheEnd) {
    f.game->onMenu("LBEL_UP");
    f.game->onMenu("START");
    f.click(7, 6), f.click(7, 5);
    f.game->onMenu("TOURYOU");
    EXPECT_EQ(f.win.boxes[f.win.boxes.size() - 2], "終了|先手の勝ちです");
    f.restart();  // the program ends and starts again: the KIF file written again is in place
    const std::vector<std::string> names = namesIn(folder_);
    ASSERT_EQ(names.size(), 1u);
    const KifReading r = readKif(contents(folder_ + "/" + names[0]), KifEncoding::Cp932);
    ASSERT_EQ(r.badLine, 0) << r.why;
    EXPECT_EQ(r.game.result.end, GameEnd::Resigned);
    EXPECT_EQ(r.game.moves.size(), 1u);
    EXPECT_EQ(r.game.sente, "");
    EXPECT_TRUE(r.game.ended.known());

    // A resignation needs a game, and is not the person's on the computer's turn.
    f.game->onMenu("TOURYOU");
    EXPECT_EQ(f.lastBox(), "投了|対局中にだけ投了できます");
    f.game->onMenu("SENTE");
    f.click(7, 6), f.click(7, 5);
    f.game->onMenu("REPLAY");
    f.game->onMenu("TOURYOU");
    EXPECT_EQ(f.lastBox(), "投了|ｺﾝﾋﾟｭｰﾀの手番では投了できません");
    EXPECT_NE(f.model().sides().TEBAN, NASHI);
}
