// Move-sequence counts (perft) from the start and from three positions with full hands: the
// speed of the move enumerator behind perft and the computer's search, in nodes (sequences
// counted) per second. The counter `nodes` is the count itself, so a run also shows that it did
// not change; tools/measure/measure.sh sets it beside an outside engine's count of the same
// positions, written below in that engine's notation.
#include <benchmark/benchmark.h>

#include <optional>

#include "opponent/engine_notation.h"
#include "rules/perft.h"
#include "rules/rules.h"

using namespace zazu;

namespace {

struct Setup {
    const char* name;
    // In the outside engine's notation (files a..i = columns 1..9, rank 8 = row 1, upper case the
    // bottom side, "w" the bottom side to move), the form tools/measure/measure.sh gives it too.
    const char* fen;
};

const Setup kSetups[] = {
    {"start", "lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] w - - 0 1"},
    // An open middle game, each side holding one of every kind and two pawns.
    {"open", "ln1gk4/2s6/ppp1pp2p/6p2/3P5/P1P1P1PPP/6S2/4KG1NL[PPLNSGpplnsg] w - - 0 1"},
    // Kings and four pawns on the board, everything else in hand: drops everywhere.
    {"kings", "4k4/9/2p3p2/9/9/2P3P2/9/4K4[PPPPPPPLLNNSSGGpppppppllnnssgg] w - - 0 1"},
    // A late middle game with promoted pieces, the top side to move.
    {"late", "4gk2l/6s2/p4p1+Np/1p7/2+p3P2/P3P2+sP/1S7/L1GK5[PPPPLNSGppppplnng] b - - 0 1"},
};

void BM_Perft(benchmark::State& state) {
    const Setup& s = kSetups[state.range(0)];
    const int depth = int(state.range(1));
    const std::optional<FenPosition> start = fromEngineFen(s.fen);
    if (!start) {
        state.SkipWithError("the position's notation does not read");
        return;
    }
    const Position& p = start->pos;
    long long nodes = 0;
    for (auto _ : state) {
        nodes = perft(p, start->topToMove, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.SetLabel(s.name);
    state.counters["nodes"] = double(nodes);
    state.SetItemsProcessed(state.iterations() * nodes);
}

}  // namespace

// Start at depths 5 and 6; the positions with hands at depth 3 (some 10 to 30 million sequences).
BENCHMARK(BM_Perft)->Args({0, 5})->Args({0, 6})->Args({1, 3})->Args({2, 3})->Args({3, 3})->Unit(benchmark::kMillisecond)->UseRealTime();
