// The engine's levels and the hint in the game, with a stand-in engine: the menu items, the
// computer's turn at an engine level, and the fall-back to LEVEL3 when the engine fails.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fake_platform.h"
#include "game/controls.h"
#include "game/state_access.h"
#include "opponent/search.h"
#include "rules/rules.h"

using namespace zazu;
using namespace zazu::testing;

namespace {

EngineSetup fake(const std::string& mode) {
    EngineSetup s;
    s.argv = {"/bin/sh", ZAZU_SOURCE_DIR "/tests/engine/fake_engine.sh", mode};
    s.variantFile = ZAZU_SOURCE_DIR "/assets/engine/zazu-variant.ini";
    s.found = true;
    return s;
}

class EngineGame : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("FAKE_MOVE");
        game = std::make_unique<Zazu>(win, snd);
        StateAccess(*game).起動定数();
        StateAccess(*game).初期設定();
    }
    void useEngine(const std::string& mode) { game->useEngine(fake(mode)); }
    void click(int x, int y) { game->onMouseDown(1, BAN_X0 + (x + 0.5) * MASU_W, BAN_Y0 + (y + 0.5) * MASU_H); }
    std::string lastBox() const { return win.boxes.empty() ? "" : win.boxes.back(); }
    std::string levels() const {
        std::string s = win.checkedList({"LEVEL1", "LEVEL2", "LEVEL3"});
        for (int k = 1; k <= kEngineSteps; ++k)
            if (win.isChecked(kEngineItems[k])) s += std::string(s.empty() ? "" : " ") + kEngineItems[k];
        return s;
    }

    FakePlatform win;
    RecordingSound snd;
    std::unique_ptr<Zazu> game;
};

// The built-in search's first move as the first mover, at LEVEL3.
ChosenMove builtInOpening() {
    Position p;
    初期配置(p);
    InfluenceMaps maps;
    KingSquares kings;
    SearchContext ctx;
    i16 nari = 0;
    return com_search(p, maps, kings, ctx, 3, nari, [] {});
}

}  // namespace

TEST_F(EngineGame, TheItemsFollowLevel3AndCheckLikeTheLevels) {
    EXPECT_EQ(levels(), "LEVEL3");
    game->onMenu("ENGINE2");
    EXPECT_EQ(levels(), "ENGINE2");
    EXPECT_EQ(game->state().opt.ENGINE_LEVEL, 2);
    EXPECT_EQ(game->state().opt.COM_LEVEL, 3);
    game->onMenu("LEVEL1");
    EXPECT_EQ(levels(), "LEVEL1");
    EXPECT_EQ(game->state().opt.ENGINE_LEVEL, 0);
    EXPECT_EQ(game->state().opt.COM_LEVEL, 1);
}

TEST_F(EngineGame, WithoutTheEngineItsItemsAreDisabledAndSaySo) {
    game->useEngine(EngineSetup{});
    for (int k = 1; k <= kEngineSteps; ++k) {
        const std::string item = "ENGINE" + std::to_string(k);
        EXPECT_FALSE(win.enabled[item]);
        EXPECT_NE(win.tooltips[item].find("fairy-stockfish"), std::string::npos);
    }
    // Nothing else is disabled: LEVEL3 and the hint stay as they were.
    for (const auto& [name, on] : win.enabled)
        if (!on) EXPECT_EQ(name.rfind("ENGINE", 0), 0u) << name;
    game->onMenu("HINT");
    EXPECT_EQ(lastBox(), "ヒント|対局中にだけ使えます");
    game->onMenu("SENTE");
    game->onMenu("HINT");
    EXPECT_EQ(lastBox(), "ヒント|思考エンジンがありません: fairy-stockfish を入れて下さい");
    useEngine("good");
    EXPECT_TRUE(win.enabled["ENGINE1"]);
}

// The engine's move is the computer's move, with the turn around it as at the built-in levels.
TEST_F(EngineGame, TheEngineMovesForTheComputer) {
    useEngine("good");
    game->onMenu("ENGINE1");
    game->onMenu("GOTE");
    const GameState& g = game->state();
    EXPECT_EQ(g.pos.BAN(5, 3), KARA);
    EXPECT_EQ(g.pos.BAN(5, 4), HU);
    EXPECT_EQ(g.TESUU, 1);
    EXPECT_EQ(g.sides.TEBAN, g.sides.SITA_TEBAN);
    EXPECT_EQ(levels(), "ENGINE1");
    EXPECT_TRUE(win.boxes.empty()) << lastBox();
}

// Each failure: a message, the level back at LEVEL3, and the built-in search makes that move.
TEST_F(EngineGame, AFailingEngineHandsTheMoveToLevel3) {
    const ChosenMove expected = builtInOpening();
    ASSERT_TRUE(expected.found);
    for (const char* mode : {"crash", "hang", "illegal", "garbage"}) {
        SCOPED_TRACE(mode);
        SetUp();
        useEngine(mode);
        // The stand-in hangs until it is killed at twice the step's budget.
        game->onMenu("ENGINE1");
        game->onMenu("GOTE");
        const GameState& g = game->state();
        ASSERT_EQ(win.boxes.size(), 1u);
        EXPECT_EQ(lastBox().rfind("思考エンジン|思考エンジン", 0), 0u) << lastBox();
        EXPECT_NE(lastBox().find("\r\rLEVEL3 で続けます"), std::string::npos) << lastBox();
        EXPECT_EQ(levels(), "LEVEL3");
        EXPECT_EQ(g.opt.ENGINE_LEVEL, 0);
        EXPECT_EQ(g.TESUU, 1);
        EXPECT_EQ(g.pos.BAN(expected.tx, expected.ty), expected.after);
        EXPECT_EQ(g.sides.TEBAN, g.sides.SITA_TEBAN);
        if (std::string(mode) == "hang") EXPECT_GT(win.keptAlive, 5) << "the window is kept alive meanwhile";
        win.boxes.clear();
    }
}

TEST_F(EngineGame, TheHintOutlinesTheMoveAndChangesNothing) {
    game->onMenu("HINT");
    EXPECT_EQ(lastBox(), "ヒント|対局中にだけ使えます");

    useEngine("good");
    setenv("FAKE_MOVE", "c3c4", 1);
    game->onMenu("SENTE");
    win.boxes.clear();
    const GameState before = game->state();
    const int movesBefore = game->moveLog().TEJUN_NO;
    win.boxColours.clear();
    game->onMenu("HINT");
    EXPECT_TRUE(win.boxes.empty()) << lastBox();
    EXPECT_EQ(win.boxColours, (std::vector<int>{11, 11}));
    const GameState& g = game->state();
    EXPECT_TRUE(g.pos.BAN == before.pos.BAN);
    EXPECT_EQ(g.sides.TEBAN, before.sides.TEBAN);
    EXPECT_EQ(game->moveLog().TEJUN_NO, movesBefore);
    EXPECT_EQ(g.input.SENTAKU, before.input.SENTAKU);
    // The next click first takes the outlines away, then goes on as usual.
    win.boxColours.clear();
    click(3, 6);
    ASSERT_GE(win.boxColours.size(), 2u);
    EXPECT_EQ(win.boxColours[0], 2);
    EXPECT_EQ(win.boxColours[1], 2);
    EXPECT_EQ(g.input.SENTAKU, 1);

    // A drop is shown on its stand cell. The picked pawn loses its highlight, as with a click
    // beside the board, and stays picked.
    setenv("FAKE_MOVE", "P@e5", 1);
    Position& pos = StateAccess(*game).state().pos;
    pos.SITA_MOCHI.set(1, 1);
    pos.SITA_MOCHI_SU = 1;
    pos.BAN.set(5, 6, KARA);
    win.boxColours.clear();
    game->onMenu("HINT");
    EXPECT_TRUE(win.boxes.empty()) << lastBox();
    ASSERT_GE(win.boxColours.size(), 2u);
    EXPECT_EQ(std::vector<int>(win.boxColours.end() - 2, win.boxColours.end()), (std::vector<int>{11, 11}));
    EXPECT_EQ(g.input.SENTAKU, 1);
}

// When the person leaves the king to be taken, every engine level takes it, without asking the
// engine: a stand-in that crashes on every search plays the capture, and the computer wins.
TEST_F(EngineGame, AnEngineLevelTakesTheKingWithoutAskingTheEngine) {
    for (int k : {1, kEngineSteps}) {
        SCOPED_TRACE(kEngineItems[k]);
        SetUp();
        useEngine("crash");
        game->onMenu(kEngineItems[k]);
        game->onMenu("SENTE");
        win.boxes.clear();
        StateAccess(*game).state().pos.BAN.set(5, 7, KIN);  // beside the person's king, which stays
        click(1, 6);
        click(1, 5);
        ASSERT_GE(win.boxes.size(), 1u);
        EXPECT_EQ(win.boxes[0], "終了|ｺﾝﾋﾟｭｰﾀの勝ちです");
        for (const std::string& box : win.boxes) EXPECT_EQ(box.find("思考エンジン"), std::string::npos) << box;
        // The game begins again after the question; its log still holds the capture.
        const MoveEntry& taken = game->moveLog().entry(2);
        EXPECT_EQ(taken.TEJUN_MOTO_X * 10 + taken.TEJUN_MOTO_Y, 57);
        EXPECT_EQ(taken.TEJUN_SAKI_X * 10 + taken.TEJUN_SAKI_Y, 58);
        EXPECT_EQ(taken.TEJUN_TORI_KOMA, -OU);
    }
}
