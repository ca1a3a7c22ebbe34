// The engine's levels and the hint in the game, with a stand-in engine: the menu items, the
// computer's turn at an engine level, and the fall-back to LEVEL3 when the engine fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "../engine/processes.h"
#include "game/controls.h"
#include "game_fixture.h"
#include "scratch_folder.h"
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
        game->startWithoutSettings();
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
SearchResult builtInOpening() {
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

// The engine is started as soon as one of its levels is chosen, or a game begins at one, well
// before its first move is asked for; the built-in levels start nothing; quitting ends it.
TEST_F(EngineGame, AnEngineLevelStartsTheEngineBeforeItsFirstMove) {
    ScratchFolder folder("engine");
    const std::string pidFile = folder.path() + "/pids";
    setenv("FAKE_PIDFILE", pidFile.c_str(), 1);
    setenv("FAKE_CHILD", "1", 1);
    auto started = [&] { return within(2, [&] { return stubPids(pidFile).size() == 2; }); };
    useEngine("good");
    game->onMenu("LEVEL1");
    game->onMenu("SENTE");
    usleep(200000);
    EXPECT_TRUE(stubPids(pidFile).empty()) << "started for a built-in level";
    game->onMenu("ENGINE1");
    EXPECT_TRUE(started()) << "not started when its level was chosen";
    // A new engine behind the level is started when a game begins at it.
    useEngine("good");
    unlink(pidFile.c_str());
    game->onMenu("CANCEL");
    EXPECT_TRUE(stubPids(pidFile).empty());
    game->onMenu("SENTE");
    EXPECT_TRUE(started()) << "not started when a game began at its level";
    const std::vector<pid_t> pids = stubPids(pidFile);
    unsetenv("FAKE_PIDFILE");
    unsetenv("FAKE_CHILD");
    win.quitThrows = true;
    EXPECT_THROW(game->onClose(), FakePlatform::Quitted);
    EXPECT_EQ(processStat(pids[0]).state, 0) << "the engine is ended and reaped";
    EXPECT_TRUE(within(2, [&] { return !running(pids[1]); })) << "its child is ended";
    EXPECT_EQ(runningInGroup(pids[0]), 0);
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
    const GameModel& g = game->model();
    EXPECT_EQ(g.position().BAN(5, 3), KARA);
    EXPECT_EQ(g.position().BAN(5, 4), HU);
    EXPECT_EQ(g.moveNumber(), 1);
    EXPECT_EQ(g.sides().TEBAN, g.sides().SITA_TEBAN);
    EXPECT_EQ(levels(), "ENGINE1");
    EXPECT_TRUE(win.boxes.empty()) << lastBox();
}

// Each failure: a message, the level back at LEVEL3, and the built-in search makes that move.
TEST_F(EngineGame, AFailingEngineHandsTheMoveToLevel3) {
    const SearchResult expected = builtInOpening();
    ASSERT_TRUE(expected.found);
    for (const char* mode : {"crash", "hang", "illegal", "garbage"}) {
        SCOPED_TRACE(mode);
        SetUp();
        useEngine(mode);
        // The stand-in hangs until it is killed at twice the step's budget.
        game->onMenu("ENGINE1");
        game->onMenu("GOTE");
        const GameModel& g = game->model();
        ASSERT_EQ(win.boxes.size(), 1u);
        EXPECT_EQ(lastBox().rfind("思考エンジン|思考エンジン", 0), 0u) << lastBox();
        EXPECT_NE(lastBox().find("\r\rLEVEL3 で続けます"), std::string::npos) << lastBox();
        EXPECT_EQ(levels(), "LEVEL3");
        EXPECT_EQ(game->state().opt.ENGINE_LEVEL, 0);
        EXPECT_EQ(g.moveNumber(), 1);
        EXPECT_EQ(g.position().BAN(expected.move.toX, expected.move.toY), expected.move.after);
        EXPECT_EQ(g.sides().TEBAN, g.sides().SITA_TEBAN);
        if (std::string(mode) == "hang") EXPECT_GT(win.keptAlive, 0) << "the window is kept alive meanwhile";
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
    const Position before = game->model().position();
    const Sides sidesBefore = game->model().sides();
    const InputState inputBefore = game->state().input;
    const int movesBefore = game->model().log().TEJUN_NO;
    win.boxColours.clear();
    game->onMenu("HINT");
    EXPECT_TRUE(win.boxes.empty()) << lastBox();
    EXPECT_EQ(win.boxColours, (std::vector<int>{11, 11}));
    const GameState& g = game->state();
    EXPECT_TRUE(game->model().position().BAN == before.BAN);
    EXPECT_EQ(game->model().sides().TEBAN, sidesBefore.TEBAN);
    EXPECT_EQ(game->model().log().TEJUN_NO, movesBefore);
    EXPECT_EQ(g.input.SENTAKU, inputBefore.SENTAKU);
    // The next click first takes the outlines away, then goes on as usual.
    win.boxColours.clear();
    click(3, 6);
    ASSERT_GE(win.boxColours.size(), 2u);
    EXPECT_EQ(win.boxColours[0], 2);
    EXPECT_EQ(win.boxColours[1], 2);
    EXPECT_EQ(g.input.SENTAKU, 1);

    // A drop is shown on its stand cell. The picked pawn loses its highlight, as with a click
    // beside the board, and stays picked. (The position is set up anew under the game.)
    setenv("FAKE_MOVE", "P@e5", 1);
    Position pos = game->model().position();
    pos.SITA_MOCHI.set(1, 1);
    pos.SITA_MOCHI_SU = 1;
    pos.BAN.set(5, 6, KARA);
    game->model().load(startingFrom(pos));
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
        Position pos = game->model().position();
        pos.BAN.set(5, 7, KIN);  // beside the person's king, which stays
        game->model().load(startingFrom(pos));
        click(1, 6);
        click(1, 5);
        ASSERT_GE(win.boxes.size(), 1u);
        EXPECT_EQ(win.boxes[0], "終了|ｺﾝﾋﾟｭｰﾀの勝ちです");
        for (const std::string& box : win.boxes) EXPECT_EQ(box.find("思考エンジン"), std::string::npos) << box;
        // The game begins again after the question; its log still holds the capture.
        const MoveEntry& taken = game->model().log().entry(2);
        EXPECT_EQ(taken.TEJUN_MOTO_X * 10 + taken.TEJUN_MOTO_Y, 57);
        EXPECT_EQ(taken.TEJUN_SAKI_X * 10 + taken.TEJUN_SAKI_Y, 58);
        EXPECT_EQ(taken.TEJUN_TORI_KOMA, -OU);
    }
}

// Nothing the person does while the computer thinks reaches the game: a click on the move list
// (the fault: it stepped back inside the turn, and the engine's answer was played on the stepped
// back position, so the computer moved twice in a row), a menu command, a board click, a key.
TEST_F(EngineGame, InputWhileTheEngineThinksIsDropped) {
    setenv("FAKE_MOVE", "e6e5 a6a5", 1);
    setenv("FAKE_DELAY", "0.2", 1);
    useEngine("good");
    game->onMenu("ENGINE5");
    game->onMenu("SENTE");
    click(7, 6), click(7, 5);
    ASSERT_EQ(game->model().log().TEJUN_NO, 2);
    int delivered = 0;
    win.whileKeptAlive = [&] {
        if (delivered++) return;
        game->onMoveListClick(2);
        game->onMenu("REPLAY");
        click(3, 5);
        game->onKey('a');
    };
    click(3, 6), click(3, 5);
    unsetenv("FAKE_DELAY");
    win.whileKeptAlive = nullptr;
    ASSERT_GT(delivered, 0) << "the engine answered before the window was kept alive";
    const GameModel& g = game->model();
    const MoveLog& log = g.log();
    EXPECT_EQ(log.TEJUN_NO, 4);
    EXPECT_EQ(log.TEJUN_SU, 4);
    // The sides alternate: the person's moves are bottom pieces, the computer's top pieces.
    for (int k = 1; k <= log.TEJUN_SU; ++k)
        EXPECT_EQ(log.entry(std::size_t(k)).TEJUN_MAE_KOMA, k % 2 ? -HU : HU) << "move " << k;
    EXPECT_EQ(g.position().BAN(3, 5), -HU);
    EXPECT_EQ(g.position().BAN(1, 4), HU);
    EXPECT_EQ(g.sides().TEBAN, g.sides().SITA_TEBAN);
    EXPECT_EQ(game->state().input.SENTAKU, 0);
    EXPECT_EQ(levels(), "ENGINE5");
}

// The engine's level is charged the engine's own time, also when it answers before the clock's
// first tick of its turn (the fault: it was charged what the tick last measured, the person's
// turn). The person thinks 7 seconds; the engine answers at once, or after 3 seconds in which no
// tick came.
TEST_F(EngineGame, TheEngineIsChargedItsOwnTime) {
    for (const double thinking : {0.0, 3.0}) {
        SCOPED_TRACE(thinking);
        SetUp();
        win.checked["KEIKA"] = true;
        if (thinking > 0) setenv("FAKE_DELAY", "0.1", 1);
        useEngine("good");
        bool advanced = false;
        win.whileKeptAlive = [&] {
            if (!advanced) win.clock += thinking, advanced = true;
        };
        game->onMenu("ENGINE1");
        game->onMenu("SENTE");
        game->onTimer();
        win.clock += 7;
        game->onTimer();
        click(7, 6), click(7, 5);
        unsetenv("FAKE_DELAY");
        win.whileKeptAlive = nullptr;
        ASSERT_EQ(game->model().log().TEJUN_NO, 2);
        if (thinking > 0) {
            ASSERT_TRUE(advanced);
        }
        const MoveEntry& reply = game->model().log().entry(2);
        EXPECT_EQ(reply.TEJUN_SITA_JIKAN_MAE, 7);
        EXPECT_EQ(reply.TEJUN_SITA_JIKAN_ATO, 7);
        EXPECT_EQ(reply.TEJUN_UE_JIKAN_MAE, 0);
        EXPECT_EQ(reply.TEJUN_UE_JIKAN_ATO, thinking);
        EXPECT_EQ(game->model().clocks().UE_JIKAN, thinking);
        EXPECT_EQ(game->model().clocks().SITA_JIKAN, 7);
        ASSERT_EQ(win.moveList.size(), 2u);
        EXPECT_EQ(win.moveList[1].substr(win.moveList[1].rfind(' ') + 1), thinking > 0 ? "0:03" : "0:00");
    }
}

// Closing the window while the engine thinks ends the engine, and what it started, with the
// game, also when it reads nothing any more (the fault: the game ended at once and left it).
TEST_F(EngineGame, QuittingWhileTheEngineThinksEndsIt) {
    ScratchFolder folder("engine");
    const std::string pidFile = folder.path() + "/pids";
    setenv("FAKE_PIDFILE", pidFile.c_str(), 1);
    setenv("FAKE_CHILD", "1", 1);
    useEngine("deaf");
    game->onMenu("ENGINE1");
    game->onMenu("SENTE");
    click(7, 6);
    std::vector<pid_t> pids;
    win.quitThrows = true;
    win.whileKeptAlive = [&] {
        if (!pids.empty()) return;
        ASSERT_TRUE(within(2, [&] { return stubPids(pidFile).size() == 2; }));
        pids = stubPids(pidFile);
        game->onClose();
    };
    EXPECT_THROW(click(7, 5), FakePlatform::Quitted);
    win.whileKeptAlive = nullptr;
    unsetenv("FAKE_PIDFILE");
    unsetenv("FAKE_CHILD");
    ASSERT_EQ(pids.size(), 2u);
    EXPECT_EQ(processStat(pids[0]).state, 0) << "the engine is ended and reaped";
    EXPECT_TRUE(within(2, [&] { return !running(pids[1]); })) << "its child is ended";
    EXPECT_EQ(runningInGroup(pids[0]), 0);
}
