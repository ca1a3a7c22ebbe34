// Move-sequence counts (perft) from the start and from three positions with full hands: the
// speed of the move enumerator behind perft and the computer's search, in nodes (sequences
// counted) per second. The counter `nodes` is the count itself, so a run also shows that it did
// not change; tools/measure/measure.sh sets it beside an outside engine's count of the same
// positions (their FEN strings are in the comments).
#include <benchmark/benchmark.h>

#include "rules/perft.h"
#include "rules/rules.h"

using namespace zazu;

namespace {

struct Setup {
    const char* name;
    const char* rows[8];   // row 1 (top) to row 8, columns 1 to 9; '.' empty, upper case the bottom
                           // side, lower case the top; '+' before a letter promotes it
    int sita[5], ue[5];    // hands: pawn, lance, knight, silver, gold
    bool topToMove;
};

// FEN (files a..i = columns 1..9, rank 8 = row 1, upper case = bottom side, to move "w"):
//   start: lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] w - - 0 1
//   open:  ln1gk4/2s6/ppp1pp2p/6p2/3P5/P1P1P1PPP/6S2/4KG1NL[PPLNSGpplnsg] w - - 0 1
//   kings: 4k4/9/2p3p2/9/9/2P3P2/9/4K4[PPPPPPPLLNNSSGGpppppppllnnssgg] w - - 0 1
//   late:  4gk2l/6s2/p4p1+Np/1p7/2+p3P2/P3P2+sP/1S7/L1GK5[PPPPLNSGppppplnng] b - - 0 1
const Setup kSetups[] = {
    {"start",
     {"lnsgkgsnl", ".........", "ppppppppp", ".........", ".........", "PPPPPPPPP", ".........", "LNSGKGSNL"},
     {0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0},
     false},
    // An open middle game, each side holding one of every kind and two pawns.
    {"open",
     {"ln.gk....", "..s......", "ppp.pp..p", "......p..", "...P.....", "P.P.P.PPP", "......S..", "....KG.NL"},
     {2, 1, 1, 1, 1},
     {2, 1, 1, 1, 1},
     false},
    // Kings and four pawns on the board, everything else in hand: drops everywhere.
    {"kings",
     {"....k....", ".........", "..p...p..", ".........", ".........", "..P...P..", ".........", "....K...."},
     {7, 2, 2, 2, 2},
     {7, 2, 2, 2, 2},
     false},
    // A late middle game with promoted pieces, the top side to move.
    {"late",
     {"....gk..l", "......s..", "p....p.+Np", ".p.......", "..+p...P..", "P...P..+sP", ".S.......", "L.GK....."},
     {4, 1, 1, 1, 1},
     {5, 1, 2, 0, 1},
     true},
};

int codeOf(char c) {
    switch (c | 0x20) {
        case 'p': return HU;
        case 'l': return KYOU;
        case 'n': return KEI;
        case 's': return GIN;
        case 'g': return KIN;
        case 'k': return OU;
        default: return KARA;
    }
}

Position positionOf(const Setup& s) {
    Position p;
    for (int y = 1; y <= 8; ++y) {
        const char* r = s.rows[y - 1];
        for (int x = 1; x <= 9; ++x) {
            const bool promoted = *r == '+';
            if (promoted) ++r;
            const char c = *r++;
            int code = codeOf(c);
            if (code == KARA) continue;
            if (promoted) code += 1;
            p.BAN.set(x, y, c >= 'a' ? code : -code);
        }
    }
    for (int k = 1; k <= 5; ++k) {
        p.SITA_MOCHI.set(k, s.sita[k - 1]);
        p.UE_MOCHI.set(k, s.ue[k - 1]);
        p.SITA_MOCHI_SU = i16(p.SITA_MOCHI_SU + s.sita[k - 1]);
        p.UE_MOCHI_SU = i16(p.UE_MOCHI_SU + s.ue[k - 1]);
    }
    調査_2歩フラグ設定(p);
    return p;
}

void BM_Perft(benchmark::State& state) {
    const Setup& s = kSetups[state.range(0)];
    const int depth = int(state.range(1));
    const Position p = positionOf(s);
    long long nodes = 0;
    for (auto _ : state) {
        nodes = perft(p, s.topToMove, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.SetLabel(s.name);
    state.counters["nodes"] = double(nodes);
    state.SetItemsProcessed(state.iterations() * nodes);
}

}  // namespace

// Start at depths 5 and 6; the positions with hands at depth 3 (some 10 to 30 million sequences).
BENCHMARK(BM_Perft)->Args({0, 5})->Args({0, 6})->Args({1, 3})->Args({2, 3})->Args({3, 3})->Unit(benchmark::kMillisecond)->UseRealTime();
