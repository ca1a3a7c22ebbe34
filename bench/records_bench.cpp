// Reading KIF files and keeping games: what a large or crafted file costs.
//   BM_ReadKif/N     a KIF of 32 767 moves (two kings stepping to and fro) with N clock notes
//                    ("#zazu:時間" lines) before its moves; reading should grow with the file,
//                    not with moves times notes.
//   BM_Keep/L        one keep() of a 40-move game whose game name has L characters, its 40th
//                    move taken back and made again by turns; what every move of a game costs
//                    once a long name was read with it.
//   BM_KeepMove/N    keep() of the next move of a game of N moves kept so far (N to N + 200, then
//                    a new game of N moves, out of the timing): what a move costs the caller at
//                    move N. Should not grow with N.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "records/kept_games.h"
#include "records/kif.h"
#include "records/record_format.h"
#include "rules/rules.h"

using namespace zazu;

namespace {

// The two kings step forward and back, 先手's first: 32 767 moves that can follow each other.
std::string longKif(int notes) {
    std::string s = "手合割：平手\r\n";
    for (int i = 0; i < notes; ++i) s += "#zazu:時間 " + std::to_string(i % 9 + 1) + " 0 0 0 0\r\n";
    s += "手数----指手---------消費時間--\r\n";
    static const char* const steps[4] = {"５七玉(58)", "５二玉(51)", "５八玉(57)", "５一玉(52)"};
    for (int k = 1; k <= kMaxRecordMoves; ++k) s += std::to_string(k) + " " + steps[(k - 1) % 4] + "\r\n";
    return s;
}

void BM_ReadKif(benchmark::State& state) {
    const std::string text = longKif(int(state.range(0)));
    for (auto _ : state) {
        const KifReading r = readKif(text, KifEncoding::Utf8);
        if (r.badLine || r.game.moves.size() != std::size_t(kMaxRecordMoves)) state.SkipWithError(r.why.c_str());
        benchmark::DoNotOptimize(r.game.moves.data());
    }
    state.counters["MB"] = double(text.size()) / 1e6;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// The first 40 moves of the long game above, as the log holds them.
GameRecord fortyMoves(std::size_t titleLength) {
    GameRecord g = readKif(longKif(0), KifEncoding::Utf8).game;
    g.moves.resize(40);
    for (std::size_t i = 0; i < titleLength; ++i) g.title += i % 2 ? "戦" : "棋";
    return g;
}

void BM_Keep(benchmark::State& state) {
    char folder[] = "/tmp/zazu-records-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const GameRecord game = fortyMoves(std::size_t(state.range(0)));
    GameRecord shorter = game;
    shorter.moves.pop_back();
    KeptGames store(std::string(folder) + "/対局記録", nullptr);
    store.beginGame({2024, 6, 1, 10, 20, 30});
    bool whole = false;
    for (auto _ : state) {
        whole = !whole;
        if (!store.keep(whole ? game : shorter)) state.SkipWithError("keep failed");
    }
    const std::string cleanUp = std::string("rm -rf '") + folder + "'";
    if (std::system(cleanUp.c_str()) != 0) state.SkipWithError("scratch folder left behind");
}

void BM_KeepMove(benchmark::State& state) {
    char folder[] = "/tmp/zazu-records-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::size_t at = std::size_t(state.range(0));
    const GameRecord all = readKif(longKif(0), KifEncoding::Utf8).game;
    GameRecord game = all;
    int games = 0;
    {
        KeptGames store(std::string(folder) + "/対局記録", nullptr);
        auto begin = [&] {
            game.moves.resize(at);
            store.beginGame({2024, 6, 1, 10, games / 60 % 60, games % 60});
            ++games;
            if (!store.keep(game)) state.SkipWithError("keep failed");
        };
        begin();
        for (auto _ : state) {
            game.moves.push_back(all.moves[game.moves.size()]);
            if (!store.keep(game)) state.SkipWithError("keep failed");
            if (game.moves.size() >= at + 200) {
                state.PauseTiming();
                begin();
                state.ResumeTiming();
            }
        }
    }
    const std::string cleanUp = std::string("rm -rf '") + folder + "'";
    if (std::system(cleanUp.c_str()) != 0) state.SkipWithError("scratch folder left behind");
}

}  // namespace

BENCHMARK(BM_ReadKif)->Arg(0)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keep)->Arg(0)->Arg(256)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepMove)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
