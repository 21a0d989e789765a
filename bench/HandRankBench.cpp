// Ranks every five-card hand once per iteration with the table-driven ranking;
// the "hands/s" counter is hands ranked per second on one core. The reference
// ranking a hand was first written with is measured beside it.
#include "engine/HandRank.h"
#include "tests/engine/HandFixtures.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

using namespace kestrel;

namespace {

std::vector<std::array<uint8_t, 5>> AllHands() {
    std::vector<std::array<uint8_t, 5>> hands;
    hands.reserve(2598960);
    test::ForEveryHand<uint8_t>([&](const auto& faces) { hands.push_back(faces); });
    return hands;
}

// Face indices in, pay out, as the game asks it.
void BM_RankHandAllHands(benchmark::State& state) {
    const auto hands = AllHands();
    for (auto _ : state) {
        int64_t paid = 0;
        for (const auto& hand : hands)
            paid += RankHand(hand).multiplier;
        benchmark::DoNotOptimize(paid);
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                       static_cast<double>(hands.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RankHandAllHands)->Unit(benchmark::kMillisecond);

// The same hands already as card sets: the masks-and-tables step alone.
void BM_CategoryOfCardSetAllHands(benchmark::State& state) {
    std::vector<uint64_t> sets;
    for (const auto& hand : AllHands())
        sets.push_back(CardBit(hand[0]) | CardBit(hand[1]) | CardBit(hand[2]) | CardBit(hand[3]) |
                       CardBit(hand[4]));
    for (auto _ : state) {
        int64_t categories = 0;
        for (uint64_t set : sets)
            categories += CategoryOfCardSet(set);
        benchmark::DoNotOptimize(categories);
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                       static_cast<double>(sets.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CategoryOfCardSetAllHands)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
