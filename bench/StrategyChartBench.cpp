// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the trainer: judging one hold as it is made (and adding it to the
// run's record), building every game's strategy chart from the exact
// analysis, checking a chart by playing every deal, and the chart choosing
// the hold of one deal.
#include "bench/RandomDeals.h"
#include "engine/StrategyChart.h"
#include "engine/StrategyRecord.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace kestrel;
using bench::RandomDeals;

namespace {

// The judgement made at DRAW and its entry in the record, over 1,000 deals
// with holds chosen at random: what the table pays for every hand.
void BM_JudgeAndRecord(benchmark::State& state, const Game& game) {
    const auto deals = RandomDeals(1000, game.deckCount, 20261214);
    std::mt19937 generator(7);
    std::vector<unsigned> holds(deals.size());
    for (unsigned& hold : holds)
        hold = generator() % 32;
    StrategyRecord record;
    size_t next = 0;
    for (auto _ : state) {
        record.Add(JudgeHold(game, game.defaultPays, deals[next], holds[next], 5), 0);
        next = (next + 1) % deals.size();
    }
    benchmark::DoNotOptimize(record.CoinsLostToMistakes());
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A game's chart with its standard table, from nothing.
void BM_BuildStrategyChart(benchmark::State& state, const Game& game) {
    ChartOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    size_t lines = 0;
    for (auto _ : state)
        lines = BuildStrategyChart(game, game.defaultPays, options).Lines().size();
    state.counters["lines"] = static_cast<double>(lines);
}

// Charts are built once for the checks and the choice of holds below.
const StrategyChart& ChartOf(const Game& game) {
    static std::map<std::string_view, std::unique_ptr<StrategyChart>> charts;
    auto& chart = charts[game.key];
    if (!chart)
        chart = std::make_unique<StrategyChart>(BuildStrategyChart(game, game.defaultPays));
    return *chart;
}

// Every deal of the game played by its chart, with the exact figures.
void BM_CheckStrategyChart(benchmark::State& state, const Game& game) {
    const StrategyChart& chart = ChartOf(game);
    MachineAnalysisOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    double loss = 0;
    for (auto _ : state)
        loss = CheckStrategyChart(chart, options).LossPercent();
    state.counters["loss %"] = loss;
}

// The hold the chart keeps from one deal: the pattern of all 32 holds.
void BM_ChartHoldFor(benchmark::State& state, const Game& game) {
    const StrategyChart& chart = ChartOf(game);
    const auto deals = RandomDeals(1000, game.deckCount);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart.HoldFor(deals[next]));
        next = (next + 1) % deals.size();
    }
    state.counters["deals/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const Game& game : kGames) {
        const std::string name(game.key);
        benchmark::RegisterBenchmark(("BM_JudgeAndRecord/" + name).c_str(), BM_JudgeAndRecord, game)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Game& game : kGames) {
        const std::string name(game.key);
        benchmark::RegisterBenchmark(("BM_BuildStrategyChart/" + name).c_str(),
                                     BM_BuildStrategyChart, game)
            ->Arg(1)
            ->Arg(2)
            ->ArgName("threads")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_CheckStrategyChart/" + name).c_str(),
                                     BM_CheckStrategyChart, game)
            ->Arg(1)
            ->Arg(2)
            ->ArgName("threads")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_ChartHoldFor/" + name).c_str(), BM_ChartHoldFor, game)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
