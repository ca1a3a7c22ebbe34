// The engine behind the stronger levels: its copy of the rules against our own move generation,
// its reading of our notation, and every way it can fail, played by a stand-in engine.
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include <map>

#include "../unit/scratch_folder.h"
#include "opponent/engine_player.h"
#include "opponent/king_capture.h"
#include "processes.h"
#include "rules/logged_move.h"
#include "rules/moves.h"
#include "rules/perft.h"
#include "rules/rules.h"

using namespace zazu;
using namespace zazu::testing;

namespace {

const char* const kFake = ZAZU_SOURCE_DIR "/tests/engine/fake_engine.sh";

// The real engine, or a skip where it is not installed.
#define NEED_ENGINE(setup)                                                                   \
    const EngineSetup setup = findEngine();                                                  \
    if (!setup.found) GTEST_SKIP() << "the engine is not installed (" << kEnginePackage << ")"

long long enginePerft(EngineClient& e, const std::string& fen, int depth) {
    const auto lines = e.ask("position fen " + fen + "\ngo perft " + std::to_string(depth), "Nodes searched", 120000);
    if (lines.empty()) return -1;
    return std::atoll(lines.back().c_str() + std::string("Nodes searched:").size());
}

EngineSetup fake(const std::string& mode) {
    EngineSetup s;
    s.argv = {"/bin/sh", kFake, mode};
    s.variantFile = ZAZU_SOURCE_DIR "/assets/engine/zazu-variant.ini";
    s.found = true;
    return s;
}

Position start() {
    Position p;
    初期配置(p);
    return p;
}

// A caller's wait on the engine (EngineProcess::Wait) that counts how often it is entered and how
// long it sleeps; `during` runs first each time.
struct CountedWait {
    int waits = 0;
    double slept = 0;
    std::function<void(std::chrono::steady_clock::time_point deadline)> during;
    EngineProcess::Wait wait() {
        return [this](int fd, std::chrono::steady_clock::time_point deadline) {
            ++waits;
            if (during) during(deadline);
            const auto t0 = std::chrono::steady_clock::now();
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - t0).count() + 1;
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, int(std::max<long long>(0, left)));
            slept += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
    }
};

}  // namespace

// The variant file's rules are ours: the same number of move sequences from the start and from
// positions with pieces in hand (drops, the two-pawn rule, the dead-drop rows), promoted pieces
// (silvers promoting on the way out of the zone, forced promotions) and a lone king.
TEST(EngineRules, PerftEqualsOurs) {
    NEED_ENGINE(setup);
    EngineClient e(setup);
    const long long startCounts[] = {26, 676, 17108, 432957};
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(perft(start(), false, d), startCounts[d - 1]);
        EXPECT_EQ(enginePerft(e, toEngineFen(start(), false), d), startCounts[d - 1]) << "depth " << d;
    }
    const char* const positions[] = {
        // Hands on both sides, free and blocked pawn files.
        "l2gkgs1l/9/pp1p1pp1p/4n4/3P5/1PP1PP1P1/9/L2GK1SNL[GNLPsnpp] w - - 0 1",
        "l2gkgs1l/9/pp1p1pp1p/4n4/3P5/1PP1PP1P1/9/L2GK1SNL[GNLPsnpp] b - - 0 1",
        // Promoted pieces of every kind, knights and lances before the last rows, silvers in and
        // out of the zones.
        "3k1+S3/1+L2P4/2S1+n1N2/9/2n6/1s1+P1L3/3p+l4/4K4[SNp] w - - 0 1",
        "3k1+S3/1+L2P4/2S1+n1N2/9/2n6/1s1+P1L3/3p+l4/4K4[SNp] b - - 0 1",
        // A lone king that can be taken, and one that can run.
        "9/9/4k4/2G6/9/4L4/3P5/4K4[GNP] w - - 0 1",
        "9/9/4k4/2G6/9/4L4/3P5/4K4[GNP] b - - 0 1",
        // Drops only: the rows each kind may not be dropped on, for both sides.
        "k8/9/9/9/9/9/9/8K[LNPlnp] w - - 0 1",
    };
    for (const char* fen : positions) {
        SCOPED_TRACE(fen);
        const auto p = fromEngineFen(fen);
        ASSERT_TRUE(p);
        EXPECT_EQ(enginePerft(e, fen, 3), perft(p->pos, p->topToMove, 3));
    }
}

// Position strings as the game copies and pastes them, on positions with pieces in both hands
// reached by random play from the start: the string read back is the position, and the engine
// given the string counts the move sequences of depth 2 as we count them from what was read.
TEST(EngineRules, PastedPositionsCountAsOurs) {
    NEED_ENGINE(setup);
    EngineClient e(setup);
    std::mt19937 rng(2424);
    int checked = 0, topToMove = 0;
    while (checked < 20) {
        Position pos = start();
        bool top = rng() % 2;
        const int plies = 20 + int(rng() % 80);
        for (int k = 0; k < plies; ++k) {
            Position flags = pos;
            調査_2歩フラグ設定(flags);
            std::vector<Move> moves;
            forEachMove(flags, top, [&](const Move& m) {
                const int taken = pos.BAN(m.toX, m.toY);
                if (taken != OU && taken != -OU) moves.push_back(m);
            });
            if (moves.empty()) break;
            const Move m = moves[rng() % moves.size()];
            applyLoggedMove(pos, m, pos.BAN(m.toX, m.toY));
            top = !top;
        }
        if (pos.SITA_MOCHI_SU == 0 || pos.UE_MOCHI_SU == 0) continue;
        const std::string copied = toEngineFen(pos, top);
        SCOPED_TRACE(copied);
        FenPosition pasted;
        std::string why;
        ASSERT_TRUE(readPositionString(copied + "\n", pasted, why)) << why;
        EXPECT_EQ(toEngineFen(pasted.pos, pasted.topToMove), copied);
        const long long ours = perft(pasted.pos, pasted.topToMove, 2);
        EXPECT_EQ(ours, perft(pos, top, 2));
        EXPECT_EQ(enginePerft(e, copied, 2), ours);
        ++checked;
        topToMove += top;
    }
    EXPECT_GT(topToMove, 3);
}

// The engine reads our notation as we write it: the line it prints back is the same position
// (its hands in an order of its own).
TEST(EngineRules, ReadsOurPositions) {
    NEED_ENGINE(setup);
    EngineClient e(setup);
    for (const char* fen : {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] b - - 0 1",
                            "3k1+S3/1+L2P4/2S1+n1N2/9/2n6/1s1+P1L3/3p+l4/4K4[GGSNPPsnp] w - - 0 1"}) {
        const auto lines = e.ask("position fen " + std::string(fen) + "\nd", "Fen:", 10000);
        ASSERT_FALSE(lines.empty());
        const auto back = fromEngineFen(lines.back().substr(5));
        ASSERT_TRUE(back) << lines.back();
        EXPECT_EQ(toEngineFen(back->pos, back->topToMove), fen);
    }
}

// Each step of the ladder answers a legal move within its budget, for either side.
TEST(EngineRules, EveryStepAnswersALegalMove) {
    NEED_ENGINE(setup);
    EngineClient e(setup);
    const auto p = fromEngineFen("l2gkgs1l/9/pp1p1pp1p/4n4/3P5/1PP1PP1P1/9/L2GK1SNL[GNLPsnpp] b - - 0 1");
    ASSERT_TRUE(p);
    for (int step = 1; step <= kEngineSteps; ++step) {
        for (bool top : {true, false}) {
            SCOPED_TRACE(std::string(kEngineLadder[step - 1].name) + (top ? " top" : " bottom"));
            const EngineAnswer a = e.chooseMove(p->pos, top, step, nullptr);
            ASSERT_EQ(a.status, EngineAnswer::Move) << a.error;
            EXPECT_TRUE(isLegalMove(p->pos, top, a.move));
        }
    }
}

TEST(EngineFailures, EachIsReportedAndTheEngineStopped) {
    const Position pos = start();
    struct Case {
        const char* mode;
        const char* error;  // the start of the message
    } cases[] = {
        {"crash", "思考エンジンが止まりました"},
        {"hang", "思考エンジンが時間内に答えません"},
        {"illegal", "思考エンジンの指し手が反則です (e8e6)"},
        {"garbage", "思考エンジンの指し手が読めません (z9q)"},
        // Control characters are not shown; other bytes are shown as '?'.
        {"control", "思考エンジンの指し手が読めません (z[2Jq??x)"},
        {"none", "思考エンジンが指し手を返しません"},
        {"norules", "思考エンジンがルールのファイルを読めません"},
        {"silent", "思考エンジンが応答しません"},
        {"chatter", "思考エンジンが止まりました"},
    };
    // A short budget for the stand-in's searches: it is killed at twice that.
    const EngineStep quick{"quick", 20, 0, 0, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EngineClient e(fake(c.mode));
        const auto t0 = std::chrono::steady_clock::now();
        CountedWait w;
        const EngineAnswer a = e.chooseMove(pos, true, quick, w.wait());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_EQ(a.status, EngineAnswer::Failed);
        EXPECT_EQ(a.error.rfind(c.error, 0), 0u) << a.error;
        if (std::string(c.mode) == "hang") {
            EXPECT_GE(seconds, 0.3);
            EXPECT_LT(seconds, 2.0);
            EXPECT_GE(w.slept, 0.25) << "the caller sleeps in its wait (the window's, in the game)";
            EXPECT_LE(w.waits, 4) << "woken by nothing but the hand-shake and the deadline";
        }
    }
}

// The engine's output is read on a thread of its own: the caller sleeps through the lines of a
// search and is woken once, by its answer; an engine started ahead of its first move has its
// hand-shake done by then, and the move waits for nothing else.
TEST(EngineClient, TheCallerIsWokenByTheAnswerAlone) {
    EngineClient e(fake("chatty"));
    const Position pos = start();
    e.prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the person thinks meanwhile
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE(move);
        CountedWait w;
        const EngineAnswer a = e.chooseMove(pos, true, 1, w.wait());
        ASSERT_EQ(a.status, EngineAnswer::Move) << a.error;
        EXPECT_GE(w.slept, 0.2) << "30 lines a hundredth of a second apart";
        EXPECT_LE(w.waits, 2) << "woken by the answer, not by each line";
    }
}

TEST(EngineFailures, AMissingProgramOrRulesFile) {
    EngineSetup none = fake("good");
    none.argv = {"/nonexistent/fairy-stockfish"};
    EngineClient a(none);
    EXPECT_EQ(a.chooseMove(start(), true, 1, nullptr).status, EngineAnswer::Failed);
    EngineSetup nothing;
    EngineClient b(nothing);
    const EngineAnswer r = b.chooseMove(start(), true, 1, nullptr);
    EXPECT_EQ(r.status, EngineAnswer::Failed);
    EXPECT_NE(r.error.find(kEnginePackage), std::string::npos) << r.error;
    // A file name that would end the protocol's command line is never sent.
    EngineSetup lineEnd = fake("good");
    lineEnd.variantFile = "/tmp/x\nsetoption name Threads value 512";
    EngineClient c(lineEnd);
    EXPECT_EQ(c.chooseMove(start(), true, 1, nullptr).status, EngineAnswer::Failed);
}

TEST(EngineFailures, AfterAFailureTheNextMoveStartsTheEngineAgain) {
    EngineClient e(fake("good"));
    const Position pos = start();
    EngineAnswer a = e.chooseMove(pos, true, 1, nullptr);
    ASSERT_EQ(a.status, EngineAnswer::Move) << a.error;
    EXPECT_EQ(a.move, Move::onBoard(5, 3, 5, 4, HU, HU));
    // A move of the other side's piece is refused, and the engine restarted for the next one.
    a = e.chooseMove(pos, false, 1, nullptr);
    EXPECT_EQ(a.status, EngineAnswer::Failed);
    a = e.chooseMove(pos, true, 1, nullptr);
    EXPECT_EQ(a.status, EngineAnswer::Move) << a.error;
}

// With no move at all the engine's "(none)" is believed.
TEST(EngineFailures, NoMoveWhenTheRulesAgree) {
    Position p;
    p.BAN.set(5, 8, -OU);  // the top side has nothing
    EngineClient e(fake("none"));
    EXPECT_EQ(e.chooseMove(p, true, 1, nullptr).status, EngineAnswer::NoMove);
}

// A king that can be taken is taken, by either side, whichever way its taker may go; drops never
// take. The engine is not asked at all: an engine level over a stand-in that crashes on every
// search plays it.
TEST(KingCapture, TakenBeforeTheEngineIsAsked) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, int>> pieces;  // (x, y) and code
        bool top;
        std::optional<Move> expected;
    };
    const Case cases[] = {
        {"a top gold beside the bottom king", {{{5, 6}, KIN}, {{5, 7}, -OU}, {{1, 1}, OU}}, true,
         Move::onBoard(5, 6, 5, 7, KIN, KIN)},
        {"a bottom silver into the zone, unpromoted first", {{{5, 3}, -GIN}, {{5, 2}, OU}, {{9, 8}, -OU}}, false,
         Move::onBoard(5, 3, 5, 2, -GIN, -GIN)},
        {"a lance along its file", {{{2, 8}, -KYOU}, {{2, 1}, OU}, {{9, 8}, -OU}}, false,
         Move::onBoard(2, 8, 2, 1, -KYOU, -NARIKYOU)},
        {"a lance behind a piece", {{{2, 8}, -KYOU}, {{2, 4}, -HU}, {{2, 1}, OU}, {{9, 8}, -OU}}, false, std::nullopt},
        {"the other side's turn", {{{5, 6}, KIN}, {{5, 7}, -OU}, {{1, 1}, OU}}, false, std::nullopt},
        {"a king out of reach", {{{5, 5}, KIN}, {{5, 8}, -OU}, {{1, 1}, OU}}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Position p;
        for (const auto& [at, code] : c.pieces) p.BAN.set(at.first, at.second, code);
        EXPECT_EQ(kingCapture(p, c.top), c.expected);
        if (!c.expected) continue;
        EngineClient client(fake("crash"));
        EnginePlayer player(client, kEngineLadder[0]);
        KingSquares kings;
        Turn turn{p, kings, c.top};
        const PlayerAnswer a = player.play(turn);
        ASSERT_EQ(a.status, PlayerAnswer::Moved) << a.error;
        EXPECT_EQ(a.move, *c.expected);
    }
    // A piece in hand next to the king takes nothing.
    Position p;
    p.BAN.set(5, 1, OU), p.BAN.set(9, 8, -OU);
    p.SITA_MOCHI.set(5, 1), p.SITA_MOCHI_SU = 1;
    EXPECT_FALSE(kingCapture(p, false));
}

// Drawn among the best moves the engine reports: the same draws from the same seed, never a move
// that loses the king, one the rules do not allow or one only bounded, and the better of the two
// that remain the more often, about as the spread says (e^(-10/20) = 0.61 times as often).
TEST(EngineChoices, DrawnAmongTheReportedMovesFromTheSeed) {
    const EngineStep step{"drawn", 20, 1, 0, 1000, 5, 20};
    auto draws = [&](std::uint64_t seed) {
        EngineClient e(fake("several"));
        e.seedChoices(seed);
        std::map<std::string, int> count;
        std::string order;
        for (int i = 0; i < 200; ++i) {
            const EngineAnswer a = e.chooseMove(start(), true, step, nullptr);
            EXPECT_EQ(a.status, EngineAnswer::Move) << a.error;
            ++count[engineMoveText(a.move)];
            if (i < 40) order += engineMoveText(a.move) + " ";
        }
        return std::pair{count, order};
    };
    const auto [count, order] = draws(7);
    EXPECT_EQ(draws(7).second, order);
    EXPECT_NE(draws(8).second, order);
    EXPECT_EQ(count.size(), 2u) << order;
    EXPECT_GT(count.at("e6e5"), count.at("a6a5"));
    EXPECT_NEAR(double(count.at("a6a5")) / count.at("e6e5"), 0.61, 0.2);
    // With one choice the engine's best move is played as it names it.
    EngineClient e(fake("several"));
    EXPECT_EQ(engineMoveText(e.chooseMove(start(), true, EngineStep{"best", 20, 1, 0, 1000}, nullptr).move), "e6e5");
}

// Nothing of the engine outlives it, however it ends: stopped after a move, crashed, or stopped
// while it thinks and reads nothing any more. The engine is a wrapper with a child of its own,
// in a process group of its own.
TEST(EngineProcesses, NothingOfTheEngineOutlivesIt) {
    const Position pos = start();
    const EngineStep quick{"quick", 20, 0, 0, 1000};
    for (const char* mode : {"good", "crash", "deaf"}) {
        SCOPED_TRACE(mode);
        ScratchFolder folder("engine");
        const std::string pidFile = folder.path() + "/pids";
        setenv("FAKE_PIDFILE", pidFile.c_str(), 1);
        setenv("FAKE_CHILD", "1", 1);
        EngineClient e(fake(mode));
        std::vector<pid_t> pids;
        const auto t0 = std::chrono::steady_clock::now();
        CountedWait w;
        w.during = [&](std::chrono::steady_clock::time_point deadline) {
            // The deaf engine is stopped while it thinks (the move's deadline, twice its budget, is
            // nearer than the hand-shake's), as when the game quits then.
            if (!pids.empty() || std::string(mode) != "deaf" || deadline - t0 > std::chrono::seconds(3)) return;
            ASSERT_TRUE(within(2, [&] { return stubPids(pidFile).size() == 2; }));
            pids = stubPids(pidFile);
            e.shutDown();
        };
        const EngineAnswer a = e.chooseMove(pos, true, quick, w.wait());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (pids.empty()) pids = stubPids(pidFile);
        ASSERT_EQ(pids.size(), 2u);
        if (std::string(mode) == "good") {
            ASSERT_EQ(a.status, EngineAnswer::Move) << a.error;
            EXPECT_EQ(processStat(pids[0]).group, pids[0]) << "a process group of its own";
            EXPECT_EQ(processStat(pids[1]).group, pids[0]);
            e.shutDown();
        } else {
            EXPECT_EQ(a.status, EngineAnswer::Failed);
        }
        if (std::string(mode) == "deaf") {
            EXPECT_LT(seconds, 1.0) << "stopped well before the budget ran out";
        }
        EXPECT_EQ(processStat(pids[0]).state, 0) << "the engine is reaped";
        EXPECT_TRUE(within(2, [&] { return !running(pids[1]); })) << "its child is ended";
        // A killed group's members end as soon as the kernel has run them once more.
        EXPECT_TRUE(within(2, [&] { return runningInGroup(pids[0]) == 0; })) << "something of its group runs on";
        unsetenv("FAKE_PIDFILE");
        unsetenv("FAKE_CHILD");
    }
}

// An engine that ends between two moves is reaped at once, its child ended with it; the next
// move is its failure, and the one after starts it again.
TEST(EngineProcesses, OneThatEndsBetweenMovesLeavesNoZombie) {
    ScratchFolder folder("engine");
    const std::string pidFile = folder.path() + "/pids";
    setenv("FAKE_PIDFILE", pidFile.c_str(), 1);
    setenv("FAKE_CHILD", "1", 1);
    EngineClient e(fake("exits"));
    const Position pos = start();
    ASSERT_EQ(e.chooseMove(pos, true, 1, nullptr).status, EngineAnswer::Move);
    const std::vector<pid_t> pids = stubPids(pidFile);
    unsetenv("FAKE_PIDFILE");
    unsetenv("FAKE_CHILD");
    ASSERT_EQ(pids.size(), 2u);
    EXPECT_TRUE(within(2, [&] { return processStat(pids[0]).state == 0; })) << "still a zombie";
    EXPECT_TRUE(within(2, [&] { return !running(pids[1]); })) << "its child is left running";
    EXPECT_EQ(e.chooseMove(pos, true, 1, nullptr).status, EngineAnswer::Failed);
    EXPECT_EQ(e.chooseMove(pos, true, 1, nullptr).status, EngineAnswer::Move);
}
