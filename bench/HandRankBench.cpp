// SPDX-License-Identifier: GPL-3.0-or-later
// Ranks every five-card hand once per iteration with the table-driven
// rankings; the "hands/s" counter is hands ranked per second on one core.
// Kestrel's ranking is measured with face indices in (as RankHand takes
// them) and with card sets in; every game's ranking over every hand of its
// deck, the same two ways.
#include "engine/GameRanking.h"
#include "engine/HandRank.h"
#include "tests/engine/HandFixtures.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

using namespace kestrel;

namespace {

std::vector<std::array<uint8_t, 5>> AllHands(int deckCount = kCardCount) {
    std::vector<std::array<uint8_t, 5>> hands;
    hands.reserve(2869685);
    test::ForEveryHandOfDeck<uint8_t>(deckCount,
                                      [&](const auto& faces) { hands.push_back(faces); });
    return hands;
}

std::vector<uint64_t> AllCardSets(int deckCount = kCardCount) {
    std::vector<uint64_t> sets;
    for (const auto& hand : AllHands(deckCount))
        sets.push_back(CardSetOfFaces(hand));
    return sets;
}

void CountHands(benchmark::State& state, size_t hands) {
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(hands),
                           benchmark::Counter::kIsRate);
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
    CountHands(state, hands.size());
}
BENCHMARK(BM_RankHandAllHands)->Unit(benchmark::kMillisecond);

// A game's ranking as the machine calls it: the game value and five face
// indices in, the category out.
void BM_GameRankFaces(benchmark::State& state, const Game& game) {
    const auto hands = AllHands(game.deckCount);
    for (auto _ : state) {
        int64_t categories = 0;
        for (const auto& hand : hands)
            categories += RankCategory(game, hand);
        benchmark::DoNotOptimize(categories);
    }
    CountHands(state, hands.size());
}

// A game's ranking on card sets, as the analyzer runs it over many hands:
// the masks-and-tables step alone.
template <typename Ranking> void BM_GameRankCardSets(benchmark::State& state, const Game& game) {
    const auto sets = AllCardSets(game.deckCount);
    const Ranking rank;
    for (auto _ : state) {
        int64_t categories = 0;
        for (uint64_t set : sets)
            categories += rank(set);
        benchmark::DoNotOptimize(categories);
    }
    CountHands(state, sets.size());
}

// Kestrel's ranking on card sets.
void BM_CategoryOfCardSetAllHands(benchmark::State& state) {
    BM_GameRankCardSets<JacksOrBetterRanking>(state, DefaultGame());
}
BENCHMARK(BM_CategoryOfCardSetAllHands)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kRegistered = [] {
    for (const Game& game : kGames) {
        const std::string name(game.key);
        benchmark::RegisterBenchmark(("BM_GameRankFaces/" + name).c_str(), BM_GameRankFaces, game)
            ->Unit(benchmark::kMillisecond);
        if (game == DefaultGame())
            continue; // its card sets are BM_CategoryOfCardSetAllHands
        WithRanking(game.ranking, [&](auto ranking) {
            benchmark::RegisterBenchmark(("BM_GameRankCardSets/" + name).c_str(),
                                         BM_GameRankCardSets<decltype(ranking)>, game)
                ->Unit(benchmark::kMillisecond);
            return 0;
        });
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
