// The influence survey on the start position and on middle games, and the person's mate test on
// positions where the bottom king is in check, the last one built to make it try every defence.
#include <benchmark/benchmark.h>

#include "influence/survey.h"
#include "influence/mate.h"
#include "rules/rules.h"

using namespace zazu;

namespace {

using Rows = int[8][9];

Position fromRows(const Rows& rows, int sitaPawns = 0, int sitaGolds = 0, int uePawns = 0, int ueSilvers = 0) {
    Position p;
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 9; ++x) p.BAN.set(x, y, rows[y - 1][x - 1]);
    p.SITA_MOCHI.set(1, sitaPawns);
    p.SITA_MOCHI.set(5, sitaGolds);
    p.SITA_MOCHI_SU = i16(sitaPawns + sitaGolds);
    p.UE_MOCHI.set(1, uePawns);
    p.UE_MOCHI.set(4, ueSilvers);
    p.UE_MOCHI_SU = i16(uePawns + ueSilvers);
    調査_2歩フラグ設定(p);
    return p;
}

Position start() {
    Position p;
    初期配置(p);
    return p;
}

// Open lines, a pawn each in hand.
const Rows kMiddle1 = {{20, 30, 0, 110, 950, 0, 0, 30, 20},  {0, 0, 100, 0, 110, 0, 100, 0, 0},
                       {10, 10, 0, 10, 10, 0, 10, 0, 10},    {0, 0, 10, 0, -10, 10, 0, 10, 0},
                       {0, -10, 0, 0, 0, 0, -10, 0, 0},      {-10, 0, -10, -10, 0, -10, 0, -10, -10},
                       {0, 0, -100, -110, 0, 0, -100, 0, 0}, {-20, -30, 0, 0, -950, -110, 0, -30, -20}};
// Promoted pieces on both sides, lances pointing at the kings.
const Rows kMiddle2 = {{20, 0, 0, 110, 950, 0, 0, -11, 0},   {0, 0, 100, 0, 110, 0, 0, 0, 20},
                       {10, 0, 10, 0, 10, 10, -21, 0, 10},   {0, 10, 0, 0, 0, 0, 0, 0, 0},
                       {0, -10, 0, 11, 0, 0, 0, 30, -10},    {-10, 0, -10, 0, -10, -10, 0, 0, 0},
                       {0, 0, 0, -110, -101, 0, 101, 0, 0},  {-20, -30, 0, 0, -950, -110, 0, -30, -20}};
// Late game: few pieces, kings in the open.
const Rows kMiddle3 = {{0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 950, 0, 0, 0, 0, 0},
                       {0, 0, 110, 10, 0, -31, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, -950, 0, 0, 0, 0},       {0, 0, 0, 31, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0},          {-20, 0, 0, 0, 0, 0, 0, 0, 20}};

void survey(benchmark::State& state, const Position& p) {
    InfluenceMaps maps;
    KingSquares kings;
    for (auto _ : state) {
        勢力調査(p.BAN, maps, kings);
        benchmark::DoNotOptimize(maps);
        benchmark::ClobberMemory();
    }
}

void BM_SurveyStart(benchmark::State& s) { survey(s, start()); }
void BM_SurveyMiddle1(benchmark::State& s) { survey(s, fromRows(kMiddle1, 1, 0, 1, 0)); }
void BM_SurveyMiddle2(benchmark::State& s) { survey(s, fromRows(kMiddle2, 2, 1, 1, 1)); }
void BM_SurveyMiddle3(benchmark::State& s) { survey(s, fromRows(kMiddle3, 4, 2, 5, 2)); }

// --- 詰めかMAN with the bottom king in check ---------------------------------------------------

// A lance check from afar answered by a drop (a gold in hand).
const Rows kLanceCheckDrop = {{0, 0, 0, 0, 950, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {0, 0, 0, 0, 20, 0, 0, 0, 0},        {0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {0, 0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {0, 0, 0, -20, 0, -20, 0, 0, 0},     {0, 0, 0, -10, -950, -10, 0, 0, 0}};
// A knight mate among the bottom side's own pieces.
const Rows kKnightMate = {{0, 0, 0, 0, 950, 0, 0, 0, 0},        {0, 0, 0, 0, 0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 30, 0, 0, 0, 0, 0},
                          {0, 0, 0, -30, -30, -30, 0, 0, 0},    {0, 0, 0, -110, -950, -110, 0, 0, 0}};
// Worst case: a double check by a lance down the whole file and a knight, with the king boxed in
// and golds on both sides of the file. Every drop, every interposition on the lance's line and
// every capture of the knight is tried, and each fails because the other checker remains, so
// the test runs its last step to the end. Top pawns early in the scan make each "can a top
// piece still take the king" scan long, and the knight stands late in it.
const Rows kWorst = {{10, 10, 10, 0, 20, 0, 0, 0, 950},          {10, 10, 10, -110, 0, -110, 0, 0, 0},
                     {10, 10, 10, -110, 0, -110, 0, 0, 0},       {0, 0, 0, -110, 0, -110, 0, 0, 0},
                     {-10, -10, -10, -110, 0, -101, 0, -10, -10}, {0, 0, 0, -101, 0, 30, 0, 0, 0},
                     {0, 0, 0, -101, 0, -101, 0, 0, 0},          {0, 0, 0, -100, -950, -100, 0, 0, 0}};

void mateMan(benchmark::State& state, Position p, int expected) {
    InfluenceMaps maps;
    KingSquares kings;
    勢力調査(p.BAN, maps, kings);
    if (maps.UE_SEIRYOKU(kings.SITA_OU_X, kings.SITA_OU_Y) == 0 || 詰めかMAN(p, maps, kings) != expected) {
        state.SkipWithError("the position is not what the benchmark means");
        return;
    }
    for (auto _ : state) {
        int r = 詰めかMAN(p, maps, kings);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}

void BM_MateManLanceCheckDrop(benchmark::State& s) { mateMan(s, fromRows(kLanceCheckDrop, 0, 1), 0); }
void BM_MateManKnightMate(benchmark::State& s) { mateMan(s, fromRows(kKnightMate, 0, 1), 1); }
void BM_MateManWorstCase(benchmark::State& s) { mateMan(s, fromRows(kWorst, 1, 1), 1); }

}  // namespace

BENCHMARK(BM_SurveyStart);
BENCHMARK(BM_SurveyMiddle1);
BENCHMARK(BM_SurveyMiddle2);
BENCHMARK(BM_SurveyMiddle3);
BENCHMARK(BM_MateManLanceCheckDrop);
BENCHMARK(BM_MateManKnightMate);
BENCHMARK(BM_MateManWorstCase);
