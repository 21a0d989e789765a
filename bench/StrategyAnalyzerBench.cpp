// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the analyzer of the draw: one dealt hand's 32 holds (the very first
// call of the process, then warm calls over many different deals) and the
// exact return of the whole machine on one and on two threads; then the same
// for every game: one hand's holds, and the whole game on one and two
// threads.
#include "bench/RandomDeals.h"
#include "engine/HandsContainingTables.h"
#include "engine/StrategyAnalyzer.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace kestrel;
using bench::RandomDeals;

namespace {

// Registered first, run once: the first call a game would make, with nothing
// warmed up. Run the program without a filter to see it first.
void BM_AnalyzeHandFirstCall(benchmark::State& state) {
    const std::array<uint8_t, 5> deal{0, 12, 11, 10, 47}; // A K Q J of spades, 9 of hearts
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyzeHand(deal));
}
BENCHMARK(BM_AnalyzeHandFirstCall)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AnalyzeHand(benchmark::State& state) {
    const auto deals = RandomDeals(1000, kCardCount);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyzeHand(deals[next]));
        next = (next + 1) % deals.size();
    }
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnalyzeHand)->Unit(benchmark::kMillisecond);

// The counts of hands containing every set of up to four cards, alone.
void BM_HandsContainingTables(benchmark::State& state) {
    for (auto _ : state) {
        HandsContainingTables tables(static_cast<unsigned>(state.range(0)), {});
        benchmark::DoNotOptimize(&tables);
    }
}
BENCHMARK(BM_HandsContainingTables)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole machine with Kestrel's pay table, tables included.
void BM_AnalyzeMachine(benchmark::State& state) {
    MachineAnalysisOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyzeMachine(kKestrelPayTable, options));
}
BENCHMARK(BM_AnalyzeMachine)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One hand's 32 holds in a game, warm, over 1,000 deals of its deck.
void BM_AnalyzeGameHand(benchmark::State& state, const Game& game) {
    const auto deals = RandomDeals(1000, game.deckCount);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyzeHand(game, deals[next], game.defaultPays));
        next = (next + 1) % deals.size();
    }
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A whole game with its standard table, tables included.
void BM_AnalyzeGame(benchmark::State& state, const Game& game) {
    MachineAnalysisOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyzeGame(game, game.defaultPays, options));
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const Game& game : kGames) {
        const std::string name(game.key);
        benchmark::RegisterBenchmark(("BM_AnalyzeGameHand/" + name).c_str(), BM_AnalyzeGameHand,
                                     game)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_AnalyzeGame/" + name).c_str(), BM_AnalyzeGame, game)
            ->Arg(1)
            ->Arg(2)
            ->ArgName("threads")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
