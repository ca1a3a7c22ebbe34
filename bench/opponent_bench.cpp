// The computer's whole move search over positions from games it played against a random mover.
//
// The games are generated at start-up, deterministically: the computer (top side, at the level
// benchmarked) against a mover that picks uniformly among the bottom side's legal moves with a
// fixed seed, from the start position and from handicap positions, either side moving first.
// Every position the computer had to move in is kept: openings, middle games and endings with
// pieces in hand. Each benchmark iteration searches every kept position once; the counters give
// the median and the maximum time of one move (per position, the median over the iterations)
// and the candidates tried per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "influence/survey.h"
#include "opponent/handicap.h"
#include "opponent/search.h"
#include "influence/mate.h"
#include "rules/moves.h"
#include "rules/rules.h"

using namespace zazu;

namespace {

// What the search is handed when the computer's turn begins.
struct Turn {
    Position pos;
    InfluenceMaps maps;
    KingSquares kings;
    SearchContext ctx;
    int candidates = 0;  // trials the search makes (both promotion choices counted)
    int ply = 0;
};

// The start position with the handicap ladder climbed to `step`.
Position handicapStart(int step) {
    Position p;
    初期配置(p);
    for (int i = 1; i <= step; ++i) p.BAN.set(kTopRungs[i].x, kTopRungs[i].y, KARA);
    for (int i = 1; i <= -step; ++i) p.BAN.set(kBottomRungs[i].x, kBottomRungs[i].y, KARA);
    return p;
}

// Every legal move of one side, promotion choices apart, in scan order.
std::vector<Move> legalMoves(Position& pos, bool top) {
    std::vector<Move> out;
    調査_2歩フラグ設定(pos);
    forEachMove(pos, top, [&](const Move& m) { out.push_back(m); });
    return out;
}

// The number of trials the search makes in this position: one per move and promotion choice,
// ending at the first move that takes the bottom king. (A drop that mates also ends the search;
// such a position is rare and counted in full.)
int countCandidates(Position pos) {
    int n = 0;
    for (const Move& m : legalMoves(pos, true)) {
        ++n;
        if (!m.isDrop() && pos.BAN(m.toX, m.toY) == -OU) break;
    }
    return n;
}

void play(std::vector<Turn>& turns, int level, int handicap, bool computerFirst, unsigned seed) {
    std::mt19937 rng(seed);
    Position pos = handicapStart(handicap);
    InfluenceMaps maps;
    KingSquares kings;
    SearchContext ctx;
    Sides sides;
    NoPaint paint;
    勢力調査(pos.BAN, maps, kings);
    bool computerToMove = computerFirst;
    for (int ply = 0; ply < 160 && sides.SHOUSHA == NASHI; ++ply, computerToMove = !computerToMove) {
        if (computerToMove) {
            Turn t{pos, maps, kings, ctx, countCandidates(pos), ply};
            i16 nari = 0;
            const SearchResult m = com_search(pos, maps, kings, ctx, level, nari, [] {});
            if (!m.found) break;
            turns.push_back(t);
            makeMove(pos, sides, kings, m.move, paint);
            勢力調査(pos.BAN, maps, kings);
        } else {
            const std::vector<Move> moves = legalMoves(pos, false);
            if (moves.empty()) break;
            const Move& m = moves[rng() % moves.size()];
            makeMove(pos, sides, kings, m, paint);
            // After the person's move the game surveys and runs the computer's mate test.
            勢力調査(pos.BAN, maps, kings);
            詰めかCOM(pos, maps, kings);
        }
    }
}

const std::vector<Turn>& turnsAt(int level) {
    static std::vector<Turn> cache[4];
    std::vector<Turn>& turns = cache[level];
    if (turns.empty()) {
        const int handicaps[] = {0, 0, 2, 5, 8, -3, -6};
        unsigned seed = 1000u * unsigned(level);
        for (int round = 0; turns.size() < 200 && round < 20; ++round)
            for (int h : handicaps)
                for (bool first : {false, true}) play(turns, level, h, first, ++seed);
    }
    return turns;
}

void BM_ComputerMove(benchmark::State& state) {
    const int level = int(state.range(0));
    const std::vector<Turn>& turns = turnsAt(level);
    std::vector<std::vector<double>> times(turns.size());
    long candidates = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < turns.size(); ++i) {
            state.PauseTiming();
            Turn t = turns[i];
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            i16 nari = 0;
            const SearchResult m = com_search(t.pos, t.maps, t.kings, t.ctx, level, nari, [] {});
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(m);
            times[i].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            candidates += t.candidates;
        }
    }
    std::vector<double> perMove;
    for (auto& v : times) {
        std::sort(v.begin(), v.end());
        perMove.push_back(v[v.size() / 2]);
    }
    std::sort(perMove.begin(), perMove.end());
    int opening = 0, withHand = 0;
    for (const Turn& t : turns) {
        opening += t.ply < 20;
        withHand += t.pos.SITA_MOCHI_SU + t.pos.UE_MOCHI_SU > 0;
    }
    state.counters["moves"] = double(turns.size());
    state.counters["opening"] = opening;
    state.counters["with_hand"] = withHand;
    state.counters["median_ms"] = perMove[perMove.size() / 2];
    state.counters["max_ms"] = perMove.back();
    state.SetItemsProcessed(candidates);
}

}  // namespace

BENCHMARK(BM_ComputerMove)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
