// The computer's stronger levels: an outside engine (Debian's fairy-stockfish) given this game's
// rules from a variant file, asked for a move in a position, and a ladder of strengths.
//
// Window-free: the game and the match tool both use it. The engine is started on first use and
// kept for later moves; any failure kills it, and the next use starts it again.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "opponent/engine_notation.h"
#include "opponent/engine_process.h"

namespace zazu {

// The Debian package that provides the engine, for messages and the README.
inline constexpr const char* kEnginePackage = "fairy-stockfish";
// The variant's name inside the variant file.
inline constexpr const char* kEngineVariant = "zazu";

// One step of the ladder: the engine's skill setting, how far it may search, and how the move
// is taken from what it found. Every step has a time budget: the engine is told to stop by then,
// and is killed at twice the budget.
struct EngineStep {
    const char* name;  // as the match tool spells it: the menu item's control name in lower case
    int skill;         // the engine's "Skill Level", -20 .. 20 (20 plays its best move)
    int depth;         // 0: no depth limit
    long nodes;        // 0: no node limit
    int budgetMs;
    // 1: the engine's best move. More: the engine reports its best `choices` moves, and one of
    // them is drawn, a move scoring `spreadCp` centipawns below the best e times less often than
    // the best (a move that loses the king is never drawn while another does not).
    int choices = 1;
    int spreadCp = 0;
    // The strength the menu shows: ENGINE1's is fixed by convention, and each rung above adds
    // what it measured over the rung below (zazu-match --ladder).
    int rating = 0;
};

// Weakest first. Measured with zazu-match, the engine at its full skill limited by the nodes it
// may search beats LEVEL3 from about 1000 nodes on, and five times the nodes beat the step below
// most of the time; the top step has a time budget instead, a little under two seconds with
// the turn's pause. The budgets of the lower steps only bound a slow machine's wait.
inline constexpr EngineStep kEngineLadder[] = {
    {"engine1", 20, 0, 2000, 1000},
    {"engine2", 20, 0, 8000, 1000},
    {"engine3", 20, 0, 30000, 1000},
    {"engine4", 20, 0, 150000, 1000},
    {"engine5", 20, 0, 0, 1400},
};
inline constexpr int kEngineSteps = int(sizeof kEngineLadder / sizeof kEngineLadder[0]);

// Where the engine and the rules file lie. `found` when both exist.
struct EngineSetup {
    std::vector<std::string> argv;  // the program and its arguments
    std::string variantFile;
    bool found = false;
};

// What is missing when `found` is false, as a sentence for the person: the package to install,
// or the rules file of this game.
std::string engineMissingText(const EngineSetup& setup);

// The installed engine (fairy-stockfish on PATH, or in /usr/games where Debian puts it) and the
// variant file beside the program or in the install tree's share/zazu.
EngineSetup findEngine();

struct EngineAnswer {
    enum Status {
        Move,     // `move` is legal for the side to move
        NoMove,   // the engine and the rules agree that the side to move has no move
        Failed,   // `error` says what went wrong; the engine has been stopped
    } status = Failed;
    EngineMove move;
    std::string text;   // the engine's move text, as it wrote it
    std::string error;  // a sentence for a message box
};

class EnginePlayer {
public:
    explicit EnginePlayer(EngineSetup setup);

    const EngineSetup& setup() const { return setup_; }

    // The engine's move for the side to move (`top`) at ladder step 1..kEngineSteps. `idle` runs
    // about every 20 ms while the engine thinks. A move the rules do not allow is a failure,
    // like a crash, a hang past twice the budget or an unreadable answer. A capture of the
    // opposing king is played without asking the engine (king_capture.h).
    EngineAnswer chooseMove(const Position& pos, bool top, int step, const std::function<void()>& idle);
    // The same with settings of one's own.
    EngineAnswer chooseMove(const Position& pos, bool top, const EngineStep& s, const std::function<void()>& idle);

    // Tells the engine a new game begins (clears what it learnt of the last one).
    void newGame();

    // The draws among the engine's best moves (EngineStep::choices) follow this seed from now on;
    // without it they follow a seed of the system's.
    void seedChoices(std::uint64_t seed);

    // For measuring: a step limited by depth or nodes searches to its limit however long that
    // takes (up to a minute), instead of stopping at its budget, so that what it plays does not
    // depend on the machine's load. Steps limited by time alone keep their budget.
    void setUnhurried(bool on) { unhurried_ = on; }

    // Sends one command and collects the lines up to the one starting with `until`, for tests and
    // checks of the rules file ("go perft 3" until "Nodes searched"). Empty on failure.
    std::vector<std::string> ask(const std::string& command, const std::string& until, int timeoutMs);

private:
    bool open(std::string& error, const std::function<void()>& idle);
    EngineAnswer fail(const std::string& error);

    EngineSetup setup_;
    EngineProcess proc_;
    bool ready_ = false;
    bool unhurried_ = false;
    int skill_ = 20;    // the engine's settings as last sent
    int multiPV_ = 1;
    std::mt19937_64 draws_;
};

// The one entry point of the turn: the top side's move at engine step `step`.
inline EngineAnswer engineTopSideMove(EnginePlayer& engine, const Position& pos, int step,
                                      const std::function<void()>& idle) {
    return engine.chooseMove(pos, true, step, idle);
}

}  // namespace zazu
