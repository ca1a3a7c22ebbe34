// The computer's stronger levels: an outside engine (Debian's fairy-stockfish) given this game's
// rules from a variant file, asked for a move in a position, and a ladder of strengths.
//
// Window-free: the game and the match tool both use it. The client (EngineClient) starts the
// engine when it is first wanted (in the background, as soon as a level of its own is chosen, or
// on first use) and keeps it for later moves; any failure kills it, and the next use starts it
// again. EnginePlayer is the engine as a player (player.h) at one step of the ladder.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "opponent/engine_notation.h"
#include "opponent/engine_process.h"
#include "opponent/player.h"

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

// Weakest first; each step measured against the one below with zazu-match --ladder, and none
// scores above 80 % against it (the README has the table). At the bottom the engine looks one
// move ahead and the move is drawn among its best 60 with a spread that narrows step by step:
// ENGINE1 is a true beginner, which never leaves its king to be taken but often leaves other
// pieces. Then the engine's best move at depth 1 and 2 (between them a draw at depth 2), then its
// best move after a number of nodes that grows about 1.45 times a step up to 10 000 and 1.55 times
// above. These play the same on any machine; their budget only bounds a slow machine's wait. The
// top one thinks for a time instead: 1.4 s, the engine's full strength in the time a person waits.
inline constexpr EngineStep kEngineLadder[] = {
    {"engine1", 20, 1, 0, 1000, 60, 50, 500},
    {"engine2", 20, 1, 0, 1000, 60, 35, 710},
    {"engine3", 20, 1, 0, 1000, 60, 25, 760},
    {"engine4", 20, 1, 0, 1000, 1, 0, 820},
    {"engine5", 20, 2, 0, 1000, 60, 12, 1010},
    {"engine6", 20, 2, 0, 1000, 1, 0, 1040},
    {"engine7", 20, 0, 1000, 1000, 1, 0, 1200},
    {"engine8", 20, 0, 1450, 1000, 1, 0, 1260},
    {"engine9", 20, 0, 2100, 1000, 1, 0, 1360},
    {"engine10", 20, 0, 3050, 1000, 1, 0, 1420},
    {"engine11", 20, 0, 4400, 1000, 1, 0, 1540},
    {"engine12", 20, 0, 6400, 1000, 1, 0, 1670},
    {"engine13", 20, 0, 9300, 1000, 1, 0, 1810},
    {"engine14", 20, 0, 14400, 1000, 1, 0, 1960},
    {"engine15", 20, 0, 22300, 1000, 1, 0, 2040},
    {"engine16", 20, 0, 34500, 1000, 1, 0, 2090},
    {"engine17", 20, 0, 53500, 1000, 1, 0, 2280},
    {"engine18", 20, 0, 83000, 1900, 1, 0, 2400},
    {"engine19", 20, 0, 128000, 1900, 1, 0, 2460},
    {"engine20", 20, 0, 199000, 1900, 1, 0, 2580},
    {"engine21", 20, 0, 0, 1400, 1, 0, 2760},
};
inline constexpr int kEngineSteps = int(sizeof kEngineLadder / sizeof kEngineLadder[0]);
// The hint's step: the engine's full strength at 1.4 s, the top of the ladder.
inline constexpr int kHintStep = kEngineSteps;
static_assert(kEngineLadder[kHintStep - 1].depth == 0 && kEngineLadder[kHintStep - 1].nodes == 0 &&
                  kEngineLadder[kHintStep - 1].budgetMs == 1400 && kEngineLadder[kHintStep - 1].choices == 1,
              "the hint asks the engine at its full strength for 1.4 s");

// Where the engine and the rules file lie. `found` when both exist.
struct EngineSetup {
    std::vector<std::string> argv;  // the program and its arguments
    std::string variantFile;
    bool found = false;
};

// What is missing when `found` is false, as a sentence for the person: the package to install,
// or the rules file of this game.
std::string engineMissingText(const EngineSetup& setup);

// An engine's own text as a message box may show it: printable ASCII as it is, control
// characters (a NUL, an escape sequence's ESC, line ends) removed, any other byte shown as '?',
// at most `limit` characters.
std::string shownEngineText(const std::string& text, std::size_t limit = 40);

// The installed engine (fairy-stockfish on PATH, or in /usr/games where Debian puts it) and the
// variant file beside the program or in the install tree's share/zazu.
EngineSetup findEngine();

struct EngineAnswer {
    enum Status {
        Move,     // `move` is legal for the side to move
        NoMove,   // the engine and the rules agree that the side to move has no move
        Failed,   // `error` says what went wrong; the engine has been stopped
    } status = Failed;
    zazu::Move move;
    std::string text;   // the engine's move text, as it wrote it
    std::string error;  // a sentence for a message box
    Score score;        // the last score the engine gave while it searched, if any
};

// The score of an engine's "info" line ("info depth 9 score cp -35 nodes ..." or "... score mate
// 3 ..."); Score::None when the line gives none or a malformed one.
Score engineScore(const std::string& line);

class EngineClient {
public:
    explicit EngineClient(EngineSetup setup);

    const EngineSetup& setup() const { return setup_; }

    // The engine's move for the side to move (`top`) at ladder step 1..kEngineSteps. The caller
    // sleeps in `wait` (engine_process.h) until the engine's answer, its end or its deadline
    // wakes it; without one it just sleeps. A move the rules do not allow is a failure, like a
    // crash, a hang past twice the budget or an unreadable answer.
    EngineAnswer chooseMove(const Position& pos, bool top, int step, const EngineProcess::Wait& wait);
    // The same with settings of one's own.
    EngineAnswer chooseMove(const Position& pos, bool top, const EngineStep& s, const EngineProcess::Wait& wait);

    // Starts the engine in the background, when it is found and not started yet: the hand-shake
    // and the reading of the rules go on while the person plays, and the first move finds them
    // done. Whatever goes wrong is told by the first move, as it would be without this.
    void prepare();

    // Tells the engine a new game begins (clears what it learnt of the last one).
    void newGame();

    // The draws among the engine's best moves (EngineStep::choices) follow this seed from now on;
    // without it they follow a seed of the system's.
    void seedChoices(std::uint64_t seed);

    // For measuring: a step limited by depth or nodes searches to its limit however long that
    // takes (up to a minute), instead of stopping at its budget, so that what it plays does not
    // depend on the machine's load. Steps limited by time alone keep their budget.
    void setUnhurried(bool on) { unhurried_ = on; }

    // As the program ends: closes the engine's input, gives it a moment to end by itself, then
    // ends it and everything left in its process group. A later move starts it again.
    void shutDown();

    // Sends one command and collects the lines up to the one starting with `until`, for tests and
    // checks of the rules file ("go perft 3" until "Nodes searched"). Empty on failure.
    std::vector<std::string> ask(const std::string& command, const std::string& until, int timeoutMs);

private:
    // Starts the engine and sends the hand-shake, without waiting for its answers.
    bool begin(std::string& error);
    // The engine started and its hand-shake answered, waiting for that in `wait` if need be.
    bool open(std::string& error, const EngineProcess::Wait& wait);
    EngineAnswer fail(const std::string& error);

    EngineSetup setup_;
    EngineProcess proc_;
    bool begun_ = false;  // started, its hand-shake sent
    bool ready_ = false;  // and answered
    std::chrono::steady_clock::time_point begunAt_{};
    bool unhurried_ = false;
    int skill_ = 20;    // the engine's settings as last sent
    int multiPV_ = 1;
    std::mt19937_64 draws_;
};

// The engine as a player of the game, at one step of the ladder (or settings of one's own). Any
// number of them may share one client, each at its own step: the game's computer and the hint do.
// A capture of the opposing king is played without asking the engine (king_capture.h).
class EnginePlayer : public Player {
public:
    EnginePlayer(EngineClient& client, const EngineStep& step) : client_(client), step_(step) {}

    PlayerKind kind() const override { return PlayerKind::Engine; }
    void newGame() override { client_.newGame(); }
    PlayerAnswer play(Turn& turn) override;

    const EngineClient& client() const { return client_; }
    const EngineStep& step() const { return step_; }
    void setStep(const EngineStep& step) { step_ = step; }

private:
    EngineClient& client_;
    EngineStep step_;
};

}  // namespace zazu
