// zazu-match: games between two of the computer's levels, headless, on the game model and the
// core alone.
//
//   zazu-match A B [--games N] [--seed S] [--max-moves M] [--jobs J]
//   zazu-match --ladder [--steps A-B] [--games N] [--seed S] [--max-moves M] [--jobs J]
//   zazu-match --list
//
// A and B are level1..level3 (the built-in search) or engine1..engineK (the engine's ladder,
// weakest first; --list prints them all), or engine:SKILL:DEPTH:NODES:MS[:CHOICES:SPREAD] for
// settings of one's own (the engine's Skill Level -20..20, a depth and a node limit, 0 for none,
// the time budget of a move in milliseconds, and how many of the engine's best moves one is drawn
// from, with the spread of the draw in centipawns: EngineStep). Games come in pairs from the same
// opening, a few random legal moves drawn from the seed, with the sides swapped; the bottom side
// moves first. A captured king or a side with no legal move ends a game; M moves (opening
// included) make it a draw. One line per game, a line for each player (how often it left a
// capture of the king unplayed, its time per move), the score's 95 % interval, and last
//   A vs B: +W =D -L score P%
// with P the score of A, (W + D/2) / N. Each game's line names the opening in the engine's move
// notation (files a..i from the left, ranks 1..8 from the bottom).
//
// J games are played at once (default: one for each of the machine's cores). Each game is a pure
// function of the seed, its number and the two players' settings: every game starts fresh
// engines, the draws among the engine's best moves follow a seed made from the same three, and a
// step limited by depth or nodes searches to its limit however long it takes. Only settings
// limited by time alone (the engine's budget, MS with no depth or node limit) depend on the
// machine and its load, and so does their strength; and the engine's own Skill Level below 20
// draws from a seed of the engine's clock, so those games differ from run to run.
//
// --ladder plays each step of the ladder against the step below, N games each (default 100),
// and prints one line per step (the score, its 95 % interval, the Elo difference and each side's
// time per move), the ratings that follow from ENGINE1's, and the span from the first step to
// the last. --steps A-B plays only the steps from engineA to engineB, each against the one below.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/model/game_model.h"
#include "opponent/builtin_player.h"
#include "opponent/engine_player.h"
#include "opponent/king_capture.h"
#include "rules/moves.h"
#include "rules/rules.h"

using namespace zazu;

namespace {

constexpr int kOpeningPlies = 4;

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "zazu-match: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: zazu-match A B [--games N] [--seed S] [--max-moves M] [--jobs J]\n"
                 "       zazu-match --ladder [--steps A-B] [--games N] [--seed S] [--max-moves M] [--jobs J]\n"
                 "       zazu-match --list\n"
                 "  A, B: a name that --list prints, or engine:SKILL:DEPTH:NODES:MS[:CHOICES:SPREAD]\n");
    std::exit(2);
}

// Who plays: a built-in level, or the engine with its settings.
struct Entrant {
    std::string name;
    int level = 0;  // 1..3 for the built-in search
    EngineStep step{};
};

// One side's player in a game: a built-in level, or the engine at its settings with a client
// of its own.
class Contestant {
public:
    Contestant(const Entrant& entrant, const EngineSetup& setup) : entrant_(entrant) {
        if (entrant.level) {
            player_ = std::make_unique<BuiltInPlayer>(entrant.level);
            return;
        }
        client_ = std::make_unique<EngineClient>(setup);
        client_->setUnhurried(true);
        player_ = std::make_unique<EnginePlayer>(*client_, entrant.step);
    }
    // A new game, whose draws (where a player makes any) follow `seed`.
    void newGame(std::uint64_t seed) {
        if (client_) {
            // Started before the first move, so that its time per move is the search's alone.
            client_->ask("isready", "readyok", 5000);
            client_->seedChoices(seed);
        }
        player_->newGame();
    }
    // False when the side has no move, or when the player failed (then `error` says why).
    bool choose(GameModel& game, bool top, Move& m, std::string& error) {
        const PlayerAnswer a = game.ask(*player_, top, nullptr, nullptr);
        if (a.status == PlayerAnswer::Failed) {
            error = entrant_.name + ": " + a.error;
            return false;
        }
        if (a.status != PlayerAnswer::Moved) return false;
        m = a.move;
        return true;
    }
    Player& player() { return *player_; }

private:
    Entrant entrant_;
    std::unique_ptr<EngineClient> client_;
    std::unique_ptr<Player> player_;
};

Entrant parsePlayer(const std::string& name, const EngineSetup& setup) {
    Entrant entrant;
    entrant.name = name;
    for (int l = 1; l <= 3; ++l)
        if (name == "level" + std::to_string(l)) {
            entrant.level = l;
            return entrant;
        }
    bool known = false;
    for (const EngineStep& s : kEngineLadder)
        if (name == s.name) entrant.step = s, known = true;
    // engine:SKILL:DEPTH:NODES:MS[:CHOICES:SPREAD], settings of one's own (0 for no depth or node
    // limit).
    int skill = 0, depth = 0, ms = 0, choices = 1, spread = 0;
    long nodes = 0;
    char end = 0;
    const int n = known ? 0
                        : std::sscanf(name.c_str(), "engine:%d:%d:%ld:%d:%d:%d%c", &skill, &depth, &nodes, &ms,
                                      &choices, &spread, &end);
    if (n == 4 || n == 6) {
        // Four numbers read and nothing after them, or all six.
        if (skill < -20 || skill > 20 || depth < 0 || nodes < 0 || ms < 1 || choices < 1 || choices > 500 ||
            spread < 0 || (n == 4 && std::count(name.begin(), name.end(), ':') != 4))
            usage("bad engine settings '" + name + "'");
        entrant.step = {"engine", skill, depth, nodes, ms, choices, spread};
        known = true;
    }
    if (!known) usage("unknown player '" + name + "'");
    if (!setup.found) usage(std::string("the engine is not installed (Debian package ") + kEnginePackage + ")");
    return entrant;
}

// Says on stderr when a player's games cannot be repeated from the seed.
void noteUnrepeatable(const Entrant& p) {
    if (p.level) return;
    if (p.step.depth == 0 && p.step.nodes == 0)
        std::fprintf(stderr,
                     "zazu-match: %s is limited by time alone: its games depend on the machine and its load, "
                     "and cannot be repeated\n",
                     p.name.c_str());
    if (p.step.skill < 20)
        std::fprintf(stderr,
                     "zazu-match: %s uses the engine's Skill Level, which draws from a seed of the engine's clock: "
                     "its games cannot be repeated\n",
                     p.name.c_str());
}

long number(const std::string& flag, const char* text, long lo) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < lo) usage(flag + " needs a whole number of at least " + std::to_string(lo));
    return v;
}

void apply(Position& pos, Sides& sides, const Move& m) {
    KingSquares kings;
    NoPaint none;
    makeMove(pos, sides, kings, m, none);
}

// A 64-bit mix of a few numbers (splitmix64's finaliser over each in turn).
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (std::uint64_t v : {a, b, c}) {
        h ^= v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9u;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebu;
        h ^= h >> 31;
    }
    return h;
}

// What a player did in a game: the time of each move, and the captures of the king it had and
// did not make.
struct PlayerRecord {
    std::vector<double> seconds;
    long kingChances = 0, kingPassed = 0;
    void add(const PlayerRecord& o) {
        seconds.insert(seconds.end(), o.seconds.begin(), o.seconds.end());
        kingChances += o.kingChances;
        kingPassed += o.kingPassed;
    }
};

struct GameResult {
    std::string line;
    int forA = 0;  // +1 A won, -1 A lost, 0 a draw
    PlayerRecord a, b;
    std::string error;  // a player failed: the match stops
};

struct Settings {
    long games = 20;
    std::uint64_t seed = 1;
    long maxMoves = 300;
    int jobs = 1;
};

// The opening of pair `pair`: a few random legal moves from the seed.
Position opening(std::uint64_t seed, long pair, std::string& text) {
    std::mt19937_64 rng(seed * 1000003u + std::uint64_t(pair));
    Position pos;
    初期配置(pos);
    text.clear();
    Sides sides;
    bool top = false;
    for (int ply = 0; ply < kOpeningPlies; ++ply, top = !top) {
        Position p = pos;
        調査_2歩フラグ設定(p);
        std::vector<Move> moves;
        forEachMove(p, top, [&](const Move& m) { moves.push_back(m); });
        const Move& m = moves[rng() % moves.size()];
        text += (ply ? " " : "") + engineMoveText(m);
        apply(pos, sides, m);
    }
    return pos;
}

// Game g (from 0) of A against B: even games A is the bottom side, which moves first; odd games B
// is. Fresh players each game.
GameResult playGame(const Entrant& entrantA, const Entrant& entrantB, long g, const Settings& set,
                    const EngineSetup& setup) {
    using Clock = std::chrono::steady_clock;
    GameResult r;
    std::string openingText;
    Position pos = opening(set.seed, g / 2, openingText);
    const std::unique_ptr<Contestant> a = std::make_unique<Contestant>(entrantA, setup),
                                      b = std::make_unique<Contestant>(entrantB, setup);
    a->newGame(mix(set.seed, std::uint64_t(g), 1));
    b->newGame(mix(set.seed, std::uint64_t(g), 2));
    const bool aBottom = g % 2 == 0;
    Contestant* bottom = aBottom ? a.get() : b.get();
    Contestant* top = aBottom ? b.get() : a.get();
    PlayerRecord& bottomRecord = aBottom ? r.a : r.b;
    PlayerRecord& topRecord = aBottom ? r.b : r.a;
    // The game is played on the model from the opening's position; the moves take no time.
    GameModel game;
    game.reset(false);
    GameRecord start;
    start.start = pos;
    game.load(start);
    bool topToMove = false;  // after an even number of opening plies
    long moves = kOpeningPlies;
    int winner = 0;  // +1 the bottom side, -1 the top side
    std::string how = "move limit";
    while (moves < set.maxMoves && !game.logFull()) {
        Move m;
        Contestant* p = topToMove ? top : bottom;
        PlayerRecord& record = topToMove ? topRecord : bottomRecord;
        const bool kingThere = kingCapture(game.position(), topToMove).has_value();
        const auto t0 = Clock::now();
        const bool moved = p->choose(game, topToMove, m, r.error);
        record.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!r.error.empty()) return r;
        if (!moved) {
            winner = topToMove ? +1 : -1;
            how = "no legal move";
            break;
        }
        if (!isLegalMove(game.position(), topToMove, m)) {
            r.error = "an illegal move was chosen in game " + std::to_string(g + 1);
            return r;
        }
        const int captured = game.play(m, p->player(), game.charging(!topToMove, 0));
        const bool takesKing = captured == OU || captured == -OU;
        if (kingThere) {
            ++record.kingChances;
            if (!takesKing) ++record.kingPassed;
        }
        ++moves;
        if (takesKing) {
            winner = topToMove ? -1 : +1;
            how = "king captured";
            break;
        }
        topToMove = !topToMove;
    }
    r.forA = aBottom ? winner : -winner;
    char buf[64];
    std::snprintf(buf, sizeof buf, " after %ld moves", moves);
    r.line = "game " + std::to_string(g + 1) + ": " + (aBottom ? entrantA.name : entrantB.name) + " (bottom) - " +
             (aBottom ? entrantB.name : entrantA.name) + " (top), opening " + openingText + ": " +
             (winner > 0 ? "bottom wins" : winner < 0 ? "top wins" : "draw") + ", " + how + buf;
    return r;
}

// One match of the pool: two players and their games' results as they come.
struct Match {
    Entrant a, b;
    std::vector<std::optional<GameResult>> results;
};

// Plays every game of every match, `jobs` at a time, in the order of the matches; `done` is
// called on this thread for each game in order, as soon as it and all before it are played.
// False, with the first failure in `error`, when a player failed.
template <class Done>
bool playAll(std::vector<Match>& matches, const Settings& set, const EngineSetup& setup, Done&& done,
             std::string& error) {
    struct Task {
        std::size_t match;
        long game;
    };
    std::vector<Task> tasks;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        matches[i].results.assign(std::size_t(set.games), std::nullopt);
        for (long g = 0; g < set.games; ++g) tasks.push_back({i, g});
    }
    std::mutex lock;
    std::condition_variable ready;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        for (;;) {
            const std::size_t t = next++;
            if (t >= tasks.size() || stop) return;
            Match& m = matches[tasks[t].match];
            GameResult r = playGame(m.a, m.b, tasks[t].game, set, setup);
            std::lock_guard<std::mutex> hold(lock);
            if (!r.error.empty()) stop = true;
            m.results[std::size_t(tasks[t].game)] = std::move(r);
            ready.notify_all();
        }
    };
    std::vector<std::thread> workers;
    const std::size_t jobs = std::min<std::size_t>(std::size_t(std::max(1, set.jobs)), tasks.size());
    for (std::size_t i = 0; i < jobs; ++i) workers.emplace_back(work);
    bool ok = true;
    for (const Task& t : tasks) {
        std::unique_lock<std::mutex> hold(lock);
        std::optional<GameResult>& slot = matches[t.match].results[std::size_t(t.game)];
        ready.wait(hold, [&] { return slot.has_value() || stop; });
        if (!slot || !slot->error.empty()) {
            // The failure may be another game's: find it once every worker has stopped.
            ok = false;
            break;
        }
        const GameResult& r = *slot;
        hold.unlock();
        done(t.match, t.game, r);
    }
    for (std::thread& w : workers) w.join();
    if (!ok)
        for (const Match& m : matches)
            for (const auto& r : m.results)
                if (r && !r->error.empty() && error.empty()) error = r->error;
    return ok;
}

// A match's totals and the score's 95 % interval, from the pairs of games: the two games of a
// pair share an opening, so the pair is the unit the spread is measured over.
struct Totals {
    long won = 0, drawn = 0, lost = 0;
    PlayerRecord a, b;
    std::vector<double> units;  // each pair's points
    std::vector<int> unitGames;
    double score = 0, lo = 0, hi = 0;  // as fractions
    void add(long game, const GameResult& r) {
        if (r.forA > 0) ++won;
        else if (r.forA < 0) ++lost;
        else ++drawn;
        a.add(r.a);
        b.add(r.b);
        if (game % 2 == 0) units.push_back(0), unitGames.push_back(0);
        units.back() += r.forA > 0 ? 1 : r.forA < 0 ? 0 : 0.5;
        unitGames.back() += 1;
    }
    void finish() {
        const double n = double(won + drawn + lost);
        score = (double(won) + double(drawn) / 2) / n;
        const double k = double(units.size());
        double var = 0;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const double d = units[i] - score * unitGames[i];
            var += d * d;
        }
        var = k > 1 ? var * k / (k - 1) / (n * n) : 0;
        const double half = 1.959964 * std::sqrt(var);
        lo = std::max(0.0, score - half);
        hi = std::min(1.0, score + half);
    }
};

double elo(double score) { return -400.0 * std::log10(1.0 / score - 1.0); }

std::string eloText(double score) {
    if (score >= 1) return "+inf";
    if (score <= 0) return "-inf";
    char buf[32];
    const double e = std::round(elo(score));
    std::snprintf(buf, sizeof buf, "%+.0f", e == 0 ? 0.0 : e);
    return buf;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The time a player took for its moves. A step limited by depth or nodes searches to its limit
// here, where the game stops it at its budget: how many moves took longer says how often the game
// would have cut it short on this machine, under this load.
std::string timeText(const PlayerRecord& r, const Entrant& entrant) {
    char buf[160];
    const double longest = r.seconds.empty() ? 0 : *std::max_element(r.seconds.begin(), r.seconds.end());
    int n = std::snprintf(buf, sizeof buf, "median %.3f s, max %.3f s", median(r.seconds), longest);
    if (!entrant.level && (entrant.step.depth > 0 || entrant.step.nodes > 0)) {
        const double budget = entrant.step.budgetMs / 1000.0;
        const long over = long(std::count_if(r.seconds.begin(), r.seconds.end(), [&](double t) { return t > budget; }));
        std::snprintf(buf + n, sizeof buf - std::size_t(n), ", %ld over the budget of %g s", over, budget);
    }
    return buf;
}

std::string intervalText(const Totals& t) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "[%.1f, %.1f] Elo %s [%s, %s]", 100 * t.lo, 100 * t.hi, eloText(t.score).c_str(),
                  eloText(t.lo).c_str(), eloText(t.hi).c_str());
    return buf;
}

int defaultJobs() {
    const unsigned n = std::thread::hardware_concurrency();
    return n ? int(n) : 1;
}

int listLevels() {
    for (int l = 1; l <= 3; ++l) std::printf("level%d\n", l);
    for (const EngineStep& s : kEngineLadder) std::printf("%s\n", s.name);
    return 0;
}

int playMatch(const Entrant& a, const Entrant& b, const Settings& set, const EngineSetup& setup) {
    std::vector<Match> matches{{a, b, {}}};
    Totals t;
    std::string error;
    const bool ok = playAll(matches, set, setup, [&](std::size_t, long g, const GameResult& r) {
        std::printf("%s\n", r.line.c_str());
        std::fflush(stdout);
        t.add(g, r);
    }, error);
    if (!ok) {
        std::fprintf(stderr, "zazu-match: %s\n", error.c_str());
        return 1;
    }
    t.finish();
    const bool same = a.name == b.name;
    for (int side = 0; side < 2; ++side) {
        const PlayerRecord& r = side ? t.b : t.a;
        const std::string who = (side ? b.name : a.name) + (same ? (side ? " (second)" : " (first)") : "");
        std::printf("%s: king capture passed up %ld of %ld times; time per move %s (%zu moves)\n", who.c_str(),
                    r.kingPassed, r.kingChances, timeText(r, side ? b : a).c_str(), r.seconds.size());
    }
    std::printf("%s vs %s: 95%% interval %s\n", a.name.c_str(), b.name.c_str(), intervalText(t).c_str());
    std::printf("%s vs %s: +%ld =%ld -%ld score %.1f%%\n", a.name.c_str(), b.name.c_str(), t.won, t.drawn, t.lost,
                100 * t.score);
    return 0;
}

// Steps `first`..`last` (1-based, `first` at least 2): each against the one below.
int playLadder(const Settings& set, const EngineSetup& setup, int first, int last) {
    if (!setup.found) usage(std::string("the engine is not installed (Debian package ") + kEnginePackage + ")");
    std::vector<Match> matches;
    for (int k = first; k <= last; ++k)
        matches.push_back(
            {parsePlayer(kEngineLadder[k - 1].name, setup), parsePlayer(kEngineLadder[k - 2].name, setup), {}});
    for (int k = first - 1; k <= last; ++k) noteUnrepeatable(parsePlayer(kEngineLadder[k - 1].name, setup));
    std::vector<Totals> totals(matches.size());
    std::string error;
    const bool ok = playAll(matches, set, setup, [&](std::size_t i, long g, const GameResult& r) {
        totals[i].add(g, r);
        if (g + 1 < set.games) return;
        Totals& t = totals[i];
        t.finish();
        std::printf("%s vs %s: +%ld =%ld -%ld score %.1f%% %s; time per move %s: %s, %s: %s\n",
                    matches[i].a.name.c_str(), matches[i].b.name.c_str(), t.won, t.drawn, t.lost, 100 * t.score,
                    intervalText(t).c_str(), matches[i].a.name.c_str(), timeText(t.a, matches[i].a).c_str(),
                    matches[i].b.name.c_str(), timeText(t.b, matches[i].b).c_str());
        std::fflush(stdout);
    }, error);
    if (!ok) {
        std::fprintf(stderr, "zazu-match: %s\n", error.c_str());
        return 1;
    }
    // The ratings: the step below the first one's as the ladder has it, each step adding what it
    // measured. The span's interval adds the steps' in quadrature: each step is its own games.
    const EngineStep& base = kEngineLadder[first - 2];
    double rating = base.rating, span = 0, spread = 0;
    bool bounded = true;
    std::printf("rating %s %.0f\n", base.name, rating);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const Totals& t = totals[i];
        const char* name = kEngineLadder[first - 1 + int(i)].name;
        // A step that won or lost (nearly) every game measures no Elo: it and the steps above have
        // no rating.
        if (!bounded || t.lo <= 0 || t.hi >= 1) {
            bounded = false;
            std::printf("rating %s unknown\n", name);
            continue;
        }
        const double step = elo(t.score), half = (elo(t.hi) - elo(t.lo)) / 2;
        rating += step, span += step, spread += half * half;
        std::printf("rating %s %.0f\n", name, rating);
    }
    const char* top = kEngineLadder[last - 1].name;
    if (bounded)
        std::printf("span %s to %s: %+.0f Elo [%+.0f, %+.0f]\n", base.name, top, span, span - std::sqrt(spread),
                    span + std::sqrt(spread));
    else
        std::printf("span %s to %s: at least %+.0f Elo (a step won or lost nearly every game)\n", base.name, top, span);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names;
    Settings set;
    set.jobs = defaultJobs();
    bool ladder = false, list = false, gamesGiven = false;
    int first = 2, last = kEngineSteps;
    for (int i = 1; i < argc; ++i) {
        const std::string f = argv[i];
        if (f == "--list") {
            list = true;
            continue;
        }
        if (f == "--ladder") {
            ladder = true;
            continue;
        }
        if (f.rfind("--", 0) != 0) {
            names.push_back(f);
            continue;
        }
        if (i + 1 >= argc) usage(f + " needs a value");
        if (f == "--games") set.games = number(f, argv[++i], 1), gamesGiven = true;
        else if (f == "--seed") set.seed = std::uint64_t(number(f, argv[++i], 0));
        else if (f == "--max-moves") set.maxMoves = number(f, argv[++i], 1);
        else if (f == "--jobs") set.jobs = int(std::min(number(f, argv[++i], 1), 4096L));
        else if (f == "--steps") {
            // A-B: the steps from engineA to engineB, each against the one below.
            char end = 0;
            if (std::sscanf(argv[++i], "%d-%d%c", &first, &last, &end) != 2 || first < 2 || last < first ||
                last > kEngineSteps)
                usage("--steps needs A-B with 2 <= A <= B <= " + std::to_string(kEngineSteps));
        }
        else usage("unknown option '" + f + "'");
    }
    if (!ladder && (first != 2 || last != kEngineSteps)) usage("--steps is for --ladder");
    if (list) {
        if (ladder || !names.empty()) usage("--list takes nothing else");
        return listLevels();
    }
    const EngineSetup setup = findEngine();
    if (ladder) {
        if (!names.empty()) usage("--ladder plays the ladder's own steps, not '" + names[0] + "'");
        if (!gamesGiven) set.games = 100;
        return playLadder(set, setup, first, last);
    }
    if (names.size() != 2) usage("two players are needed");
    const Entrant a = parsePlayer(names[0], setup), b = parsePlayer(names[1], setup);
    noteUnrepeatable(a);
    if (b.name != a.name) noteUnrepeatable(b);
    return playMatch(a, b, set, setup);
}
