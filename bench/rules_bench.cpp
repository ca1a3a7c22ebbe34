// The legality test over every origin-destination pair of a position.
#include <benchmark/benchmark.h>

#include "rules/rules.h"

using namespace zazu;

namespace {

Position start() {
    Position p;
    初期配置(p);
    return p;
}

// A middle game with pieces in hand and open lines.
Position middleGame() {
    Position p;
    const int rows[8][9] = {
        {20, 30, 0, 110, 950, 0, 0, 30, 20},  {0, 0, 100, 0, 110, 0, 100, 0, 0},
        {10, 10, 0, 10, 10, 0, 10, 0, 10},    {0, 0, 10, 0, -10, 10, 0, 10, 0},
        {0, -10, 0, 0, 0, 0, -10, 0, 0},      {-10, 0, -10, -10, 0, -10, 0, -10, -10},
        {0, 0, -100, -110, 0, 0, -100, 0, 0}, {-20, -30, 0, 0, -950, -110, 0, -30, -20}};
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 9; ++x) p.BAN.set(x, y, rows[y - 1][x - 1]);
    p.SITA_MOCHI.set(1, 1);
    p.UE_MOCHI.set(1, 1);
    // Comes after the board is filled, because it works from the position as it then stands.
    調査_2歩フラグ設定(p);
    return p;
}

void allPairs(benchmark::State& state, const Position& p) {
    int legal = 0;
    for (auto _ : state) {
        for (int fx = 1; fx <= 9; ++fx)
            for (int fy = 1; fy <= 8; ++fy) {
                // Depends on the origin alone, so it is read once per 72 destinations. Empty
                // origins are tested too, which keeps the work per iteration fixed.
                const int piece = p.BAN(fx, fy);
                for (int tx = 1; tx <= 9; ++tx)
                    for (int ty = 1; ty <= 8; ++ty) legal += 移動チェック(p, fx, fy, tx, ty, piece);
            }
        benchmark::DoNotOptimize(legal);
    }
    // One item is one legality call: 9 x 8 origins times as many destinations, 5184 per iteration.
    state.SetItemsProcessed(state.iterations() * 72 * 72);
}

void BM_LegalityStart(benchmark::State& s) { allPairs(s, start()); }
void BM_LegalityMiddleGame(benchmark::State& s) { allPairs(s, middleGame()); }

}  // namespace

BENCHMARK(BM_LegalityStart);
BENCHMARK(BM_LegalityMiddleGame);
