// SPDX-License-Identifier: GPL-3.0-or-later
// Ranks every five-card hand once per iteration with the rule-by-rule
// reference ranking the game's table-driven one is checked against; the
// items/s figure is hands ranked per second on one core, for comparing with
// bench_hand_rank.
#include "tests/engine/HandFixtures.h"
#include "tests/engine/ReferenceRanking.h"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

using namespace kestrel;

namespace {

std::vector<std::array<int, 5>> AllHands() {
    std::vector<std::array<int, 5>> hands;
    hands.reserve(2598960);
    test::ForEveryHand<int>([&](const auto& faces) { hands.push_back(faces); });
    return hands;
}

void BM_RankAllHands(benchmark::State& state) {
    const auto hands = AllHands();
    for (auto _ : state) {
        int64_t paid = 0;
        for (const auto& hand : hands)
            paid += test::ReferenceRanking(hand).multiplier;
        benchmark::DoNotOptimize(paid);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(hands.size()));
}
BENCHMARK(BM_RankAllHands)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
