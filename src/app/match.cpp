// zazu-match: games between two of the computer's levels, headless, on the game model and the
// core alone.
//
//   zazu-match A B [--games N] [--seed S] [--max-moves M]
//
// A and B are level1..level3 (the built-in search) or engine1..engineK (the engine's ladder,
// weakest first), or engine:SKILL:DEPTH:NODES:MS for settings of one's own (the engine's Skill
// Level -20..20, a depth and a node limit, 0 for none, and the time budget of a move in
// milliseconds). Games come in pairs from the same opening, a few random legal moves drawn from
// the seed, with the sides swapped; the bottom side moves first. A captured king or a side with
// no legal move ends a game; M moves (opening included) make it a draw. One line per game, then
//   A vs B: +W =D -L score P%
// with P the score of A, (W + D/2) / N. Each game's line names the opening in the engine's move
// notation (files a..i from the left, ranks 1..8 from the bottom).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/model/game_model.h"
#include "opponent/builtin_player.h"
#include "opponent/engine_player.h"
#include "rules/moves.h"
#include "rules/rules.h"

using namespace zazu;

namespace {

constexpr int kOpeningPlies = 4;

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "zazu-match: %s\n", why.c_str());
    std::fprintf(stderr, "usage: zazu-match A B [--games N] [--seed S] [--max-moves M]\n");
    std::fprintf(stderr, "  A, B: level1 level2 level3");
    for (const auto& s : kEngineLadder) std::fprintf(stderr, " %s", s.name);
    std::fprintf(stderr, " engine:SKILL:DEPTH:NODES:MS\n");
    std::exit(2);
}

// One side's player with the engine client it uses, if any. A failure of the engine ends the
// match with its message.
struct Contestant {
    std::string name;
    std::unique_ptr<EngineClient> client;
    std::unique_ptr<Player> player;

    // False when the side has no move.
    bool choose(GameModel& game, bool top, Move& m) {
        const PlayerAnswer a = game.ask(*player, top, nullptr, nullptr);
        if (a.status == PlayerAnswer::Failed) {
            std::fprintf(stderr, "zazu-match: %s: %s\n", name.c_str(), a.error.c_str());
            std::exit(1);
        }
        if (a.status != PlayerAnswer::Moved) return false;
        m = a.move;
        return true;
    }
};

std::unique_ptr<Contestant> makePlayer(const std::string& name, const EngineSetup& setup) {
    auto c = std::make_unique<Contestant>();
    c->name = name;
    for (int l = 1; l <= 3; ++l)
        if (name == "level" + std::to_string(l)) {
            c->player = std::make_unique<BuiltInPlayer>(l);
            return c;
        }
    EngineStep step{};
    bool known = false;
    for (const EngineStep& s : kEngineLadder)
        if (name == s.name) step = s, known = true;
    // engine:SKILL:DEPTH:NODES:MS, settings of one's own (0 for no depth or node limit).
    int skill = 0, depth = 0, ms = 0;
    long nodes = 0;
    char end = 0;
    if (!known && std::sscanf(name.c_str(), "engine:%d:%d:%ld:%d%c", &skill, &depth, &nodes, &ms, &end) == 4) {
        if (skill < -20 || skill > 20 || depth < 0 || nodes < 0 || ms < 1) usage("bad engine settings '" + name + "'");
        step = {"engine", skill, depth, nodes, ms};
        known = true;
    }
    if (known) {
        if (!setup.found) usage(std::string("the engine is not installed (Debian package ") + kEnginePackage + ")");
        c->client = std::make_unique<EngineClient>(setup);
        c->player = std::make_unique<EnginePlayer>(*c->client, step);
        return c;
    }
    usage("unknown player '" + name + "'");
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) usage("two players are needed");
    const std::string nameA = argv[1], nameB = argv[2];
    long games = 20, maxMoves = 300;
    std::uint64_t seed = 1;
    for (int i = 3; i < argc; ++i) {
        const std::string f = argv[i];
        if (i + 1 >= argc) usage(f + " needs a value");
        if (f == "--games") games = number(f, argv[++i], 1);
        else if (f == "--seed") seed = std::uint64_t(number(f, argv[++i], 0));
        else if (f == "--max-moves") maxMoves = number(f, argv[++i], 1);
        else usage("unknown option '" + f + "'");
    }
    const EngineSetup setup = findEngine();
    std::unique_ptr<Contestant> a = makePlayer(nameA, setup), b = makePlayer(nameB, setup);

    long won = 0, drawn = 0, lost = 0;
    Position opening;
    std::string openingText;
    for (long g = 0; g < games; ++g) {
        if (g % 2 == 0) {
            // A new opening for each pair.
            std::mt19937_64 rng(seed * 1000003u + std::uint64_t(g / 2));
            初期配置(opening);
            openingText.clear();
            Sides sides;
            bool top = false;
            for (int ply = 0; ply < kOpeningPlies; ++ply, top = !top) {
                Position p = opening;
                調査_2歩フラグ設定(p);
                std::vector<Move> moves;
                forEachMove(p, top, [&](const Move& m) { moves.push_back(m); });
                const Move& m = moves[rng() % moves.size()];
                openingText += (ply ? " " : "") + engineMoveText(m);
                apply(opening, sides, m);
            }
        }
        // Even games: A is the bottom side, which moves first; odd games: B is.
        Contestant* bottom = g % 2 == 0 ? a.get() : b.get();
        Contestant* top = g % 2 == 0 ? b.get() : a.get();
        bottom->player->newGame();
        if (top != bottom) top->player->newGame();
        // The game is played on the model from the opening's position; the moves take no time.
        GameModel game;
        game.reset(false);
        GameRecord start;
        start.start = opening;
        game.load(start);
        bool topToMove = false;  // after an even number of opening plies
        long moves = kOpeningPlies;
        int winner = 0;  // +1 the bottom side, -1 the top side
        std::string how = "move limit";
        while (moves < maxMoves && !game.logFull()) {
            Move m;
            Contestant* p = topToMove ? top : bottom;
            if (!p->choose(game, topToMove, m)) {
                winner = topToMove ? +1 : -1;
                how = "no legal move";
                break;
            }
            if (!isLegalMove(game.position(), topToMove, m)) {
                std::fprintf(stderr, "zazu-match: an illegal move was chosen in game %ld\n", g + 1);
                return 1;
            }
            const int captured = game.play(m, *p->player, game.charging(!topToMove, 0));
            ++moves;
            if (captured == OU || captured == -OU) {
                winner = topToMove ? -1 : +1;
                how = "king captured";
                break;
            }
            topToMove = !topToMove;
        }
        const int forA = g % 2 == 0 ? winner : -winner;
        if (forA > 0) ++won;
        else if (forA < 0) ++lost;
        else ++drawn;
        std::printf("game %ld: %s (bottom) - %s (top), opening %s: %s, %s after %ld moves\n", g + 1,
                    (g % 2 == 0 ? nameA : nameB).c_str(), (g % 2 == 0 ? nameB : nameA).c_str(), openingText.c_str(),
                    winner > 0 ? "bottom wins" : winner < 0 ? "top wins" : "draw", how.c_str(), moves);
        std::fflush(stdout);
    }
    const double score = 100.0 * (double(won) + double(drawn) / 2.0) / double(games);
    std::printf("%s vs %s: +%ld =%ld -%ld score %.1f%%\n", nameA.c_str(), nameB.c_str(), won, drawn, lost, score);
    return 0;
}
