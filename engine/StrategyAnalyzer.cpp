// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StrategyAnalyzer.h"

#include "engine/DealClasses.h"
#include "engine/GameRanking.h"
#include "engine/HandsContainingTables.h"
#include "engine/ParallelWork.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace kestrel {

namespace {

constexpr size_t kCategories = kMaxCategories;
constexpr int kHolds = 32;

// The draws of each hold size from `unseen` cards, and the least common
// multiple of them all: values scaled to it compare exactly across holds of
// different sizes.
struct DrawScale {
    std::array<int64_t, 6> draws{}; // C(unseen, 5 - held)
    int64_t common = 1;
    std::array<int64_t, 6> scale{}; // common / draws
};

constexpr DrawScale MakeDrawScale(size_t unseen) {
    DrawScale result;
    for (size_t held = 0; held <= kSlotCount; ++held) {
        result.draws[held] = kCardBinomial[unseen][kSlotCount - held];
        result.common = std::lcm(result.common, result.draws[held]);
    }
    for (size_t held = 0; held <= kSlotCount; ++held)
        result.scale[held] = result.common / result.draws[held];
    return result;
}

// For the 47 cards unseen in a 52-card deck, the 48 of the joker's deck
// and the 49 of the deck with two jokers.
constexpr std::array<DrawScale, 3> kDrawScales{MakeDrawScale(kCardCount - kSlotCount),
                                               MakeDrawScale(kJokerDeckCount - kSlotCount),
                                               MakeDrawScale(kTwoJokerDeckCount - kSlotCount)};
static_assert(kDrawScales[0].common == 7669695, "3 x 5 x 11 x 23 x 43 x 47");

const DrawScale& ScaleOf(const Game& game) {
    return kDrawScales[static_cast<size_t>(std::clamp(game.deckCount - kCardCount, 0, 2))];
}

// What the ordering of the holds looks at (see StrategyAnalyzer.h).
template <typename Count> struct HoldKey {
    int64_t value;       // return x finals, scaled to the common number of draws
    int held;            // cards kept
    const Count* finals; // final hands by category, one for each entry of the pay table
    size_t categories;
    unsigned hold; // bit i = slot i + 1
};

template <typename Count> bool ComesFirst(const HoldKey<Count>& a, const HoldKey<Count>& b) {
    if (a.value != b.value)
        return a.value > b.value;
    if (a.held != b.held)
        return a.held > b.held;
    // Same number of draws from here on: the counts compare directly.
    for (size_t c = a.categories; c-- > 0;)
        if (a.finals[c] != b.finals[c])
            return a.finals[c] > b.finals[c];
    return a.hold < b.hold;
}

template <typename Count>
HoldKey<Count> KeyOf(const GamePayTable& returns, const DrawScale& scale, const Count* finals,
                     unsigned hold) {
    int64_t value = 0;
    for (size_t c = 0; c < returns.size(); ++c)
        value += returns[c] * static_cast<int64_t>(finals[c]);
    const int held = std::popcount(hold);
    return {value * scale.scale[static_cast<size_t>(held)], held, finals, returns.size(), hold};
}

// Calls visit(width) with the game's number of categories as a constant, so
// the per-deal loops run over exactly that many counts.
template <typename Visit> void WithCategoryWidth(const Game& game, Visit&& visit) {
    switch (game.CategoryCount()) {
    case 10:
        return visit(std::integral_constant<size_t, 10>{});
    case 11:
        return visit(std::integral_constant<size_t, 11>{});
    case 12:
        return visit(std::integral_constant<size_t, 12>{});
    case 14:
        return visit(std::integral_constant<size_t, 14>{});
    default:
        return visit(std::integral_constant<size_t, kMaxCategories>{});
    }
}

void CheckHand(const Game& game, std::span<const uint8_t, kSlotCount> faces) {
    uint64_t seen = 0;
    for (uint8_t face : faces) {
        if (face >= game.deckCount)
            throw std::invalid_argument("face index " + std::to_string(face) + " is outside 0.." +
                                        std::to_string(game.deckCount - 1));
        if ((seen & CardBit(face)) != 0)
            throw std::invalid_argument("face index " + std::to_string(face) + " is dealt twice");
        seen |= CardBit(face);
    }
}

// The cards of the deal in the slots of `hold`.
uint64_t CardsOfHold(std::span<const uint8_t, kSlotCount> faces, unsigned hold) {
    uint64_t cards = 0;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if ((hold >> slot) & 1u)
            cards |= CardBit(faces[slot]);
    return cards;
}

GamePayTable PaysOf(const PayTable& payTable) {
    return GamePayTable(std::span<const int64_t>(payTable));
}

// Every hold of a deal from the final hands each can make, best first;
// `returns` is what each category gives back a coin (ReturnsPerCoin).
GameHandAnalysis SortedHolds(const DrawScale& scale, const GamePayTable& returns,
                             std::span<const uint8_t, kSlotCount> faces,
                             const std::array<GameCategoryCounts, kHolds>& counts) {
    std::array<HoldKey<int64_t>, kHolds> keys;
    for (unsigned hold = 0; hold < kHolds; ++hold)
        keys[hold] = KeyOf(returns, scale, counts[hold].data(), hold);
    std::sort(keys.begin(), keys.end(), ComesFirst<int64_t>);

    GameHandAnalysis analysis;
    std::copy(faces.begin(), faces.end(), analysis.faces.begin());
    for (size_t i = 0; i < keys.size(); ++i) {
        GameHoldOutcome& outcome = analysis.holds[i];
        const unsigned hold = keys[i].hold;
        outcome.hold = static_cast<uint8_t>(hold);
        outcome.held = keys[i].held;
        outcome.draws = scale.draws[static_cast<size_t>(outcome.held)];
        outcome.finals = counts[hold];
        outcome.expectedValue =
            static_cast<double>(keys[i].value) / static_cast<double>(scale.common);
    }
    return analysis;
}

// The final hands of every hold of a deal (ascending faces), from the shared
// counts, in the game's kWidth categories.
template <size_t kWidth>
void CountDealHolds(const Game& game, const std::array<uint8_t, kSlotCount>& faces,
                    const HandsContainingTables& tables,
                    std::array<std::array<int32_t, kWidth>, kHolds>& counts) {
    for (unsigned hold = 0; hold + 1 < kHolds; ++hold) {
        uint32_t index = 0;
        int size = 0;
        for (size_t slot = 0; slot < kSlotCount; ++slot)
            if ((hold >> slot) & 1u)
                index += kCardBinomial[faces[slot]][static_cast<size_t>(++size)];
        tables.Copy(size, index, counts[hold]);
    }
    counts[kHolds - 1] = {};
    counts[kHolds - 1][static_cast<size_t>(RankCategory(game, faces))] = 1;
    ExcludeDiscards(counts);
}

// Final-hand totals of one thread, padded so two threads never share a cache
// line.
struct alignas(64) Totals {
    std::array<int64_t, kCategories> weight{};
};

// Plays every deal class in [first, last) with its best hold and adds the
// final hands, weighted, to `totals`; kWidth is the game's number of
// categories.
template <size_t kWidth>
void PlayDealClasses(const Game& game, const GamePayTable& returns,
                     const std::vector<DealClass>& classes, size_t first, size_t last,
                     const HandsContainingTables& tables, Totals& totals) {
    const DrawScale& scale = ScaleOf(game);
    std::array<std::array<int32_t, kWidth>, kHolds> counts{};
    for (size_t d = first; d < last; ++d) {
        CountDealHolds(game, classes[d].faces, tables, counts);

        HoldKey<int32_t> best{-1, 0, nullptr, 0, 0};
        for (unsigned hold = 0; hold < kHolds; ++hold) {
            const HoldKey<int32_t> key = KeyOf(returns, scale, counts[hold].data(), hold);
            if (best.finals == nullptr || ComesFirst(key, best))
                best = key;
        }
        const int64_t weight = classes[d].dealCount * scale.scale[static_cast<size_t>(best.held)];
        for (size_t c = 0; c < kWidth; ++c)
            totals.weight[c] += weight * best.finals[c];
    }
}

} // namespace

void CheckPayTable(const PayTable& payTable) {
    CheckPayTable(DefaultGame(), PaysOf(payTable), kMaxMultiplier);
}

void FinishAnalysis(GameAnalysis& result) {
    const size_t categories = result.pays.size();
    result.returns = ReturnsPerCoin(result.game, result.pays);
    long double expected = 0;
    long double squares = 0;
    for (size_t c = 0; c < categories; ++c) {
        const long double probability = static_cast<long double>(result.categoryWeight[c]) /
                                        static_cast<long double>(result.weightDenominator);
        const auto pay = static_cast<long double>(result.returns[c]);
        result.probability[c] = static_cast<double>(probability);
        result.contribution[c] = static_cast<double>(probability * pay);
        expected += probability * pay;
        squares += probability * pay * pay;
    }
    result.expectedReturn = static_cast<double>(expected);
    result.variance = static_cast<double>(squares - expected * expected);
    for (size_t c = 0; c < categories; ++c)
        result.returnShare[c] = expected > 0 ? result.contribution[c] / result.expectedReturn : 0.0;
}

PayTable MakePayTable(std::span<const int64_t, 9> multipliers) {
    PayTable table{};
    std::copy(multipliers.begin(), multipliers.end(), table.begin() + 1);
    CheckPayTable(table);
    return table;
}

GameHandAnalysis AnalyzeHand(const Game& game, std::span<const uint8_t, kSlotCount> faces,
                             const GamePayTable& pays) {
    CheckHand(game, faces);
    CheckPayTable(game, pays, kMaxMultiplier);
    std::array<GameCategoryCounts, kHolds> counts;
    for (unsigned hold = 0; hold < kHolds; ++hold)
        counts[hold] = CountHandsContaining(game, CardsOfHold(faces, hold));
    ExcludeDiscards(counts);
    return SortedHolds(ScaleOf(game), ReturnsPerCoin(game, pays), faces, counts);
}

BestHold FindBestHold(const Game& game, std::span<const uint8_t, kSlotCount> faces,
                      const GamePayTable& pays) {
    const GameHandAnalysis analysis = AnalyzeHand(game, faces, pays);
    const GameHoldOutcome& best = analysis.holds.front();
    return {best.hold, best.expectedValue};
}

HandAnalysis AnalyzeHand(std::span<const uint8_t, kSlotCount> faces, const PayTable& payTable) {
    const GameHandAnalysis full = AnalyzeHand(DefaultGame(), faces, PaysOf(payTable));
    HandAnalysis analysis;
    analysis.faces = full.faces;
    for (size_t i = 0; i < full.holds.size(); ++i) {
        const GameHoldOutcome& from = full.holds[i];
        HoldOutcome& to = analysis.holds[i];
        to.hold = from.hold;
        to.held = from.held;
        to.draws = from.draws;
        std::copy_n(from.finals.begin(), to.finals.size(), to.finals.begin());
        to.expectedValue = from.expectedValue;
    }
    return analysis;
}

BestHold FindBestHold(std::span<const uint8_t, kSlotCount> faces, const PayTable& payTable) {
    return FindBestHold(DefaultGame(), faces, PaysOf(payTable));
}

namespace {

// Builds the shared counts, then runs work(worker, first, last, tables) over
// the deal classes in blocks on the threads asked for, reporting progress.
template <typename Work>
void OverDealClasses(const Game& game, const std::vector<DealClass>& classes,
                     const MachineAnalysisOptions& options, Work&& work) {
    const unsigned threads = WorkerCount(options.threads);
    // Rough shares of the running time, for the progress figure.
    constexpr double kTablesShare = 0.4;
    auto report = [&](double fraction) {
        if (options.progress)
            options.progress(fraction);
    };

    report(0.0);
    const HandsContainingTables tables(game, threads,
                                       [&](double done) { report(kTablesShare * done); });
    constexpr size_t kClassesPerItem = 1024;
    const size_t items = (classes.size() + kClassesPerItem - 1) / kClassesPerItem;
    RunInParallel(
        static_cast<int64_t>(items), threads,
        [&](unsigned worker, int64_t item) {
            const size_t first = static_cast<size_t>(item) * kClassesPerItem;
            const size_t last = std::min(first + kClassesPerItem, classes.size());
            work(worker, first, last, tables);
        },
        [&](int64_t done) {
            report(kTablesShare +
                   (1.0 - kTablesShare) * static_cast<double>(done) / static_cast<double>(items));
        });
    report(1.0);
}

} // namespace

GameAnalysis AnalyzeGame(const Game& game, const GamePayTable& pays,
                         const MachineAnalysisOptions& options) {
    CheckPayTable(game, pays, kMaxMultiplier);
    const GamePayTable returns = ReturnsPerCoin(game, pays);
    const std::vector<DealClass> classes = DealClassesUpToSuits(game.deckCount);
    std::vector<Totals> totals(WorkerCount(options.threads));
    OverDealClasses(
        game, classes, options,
        [&](unsigned worker, size_t first, size_t last, const HandsContainingTables& tables) {
            WithCategoryWidth(game, [&](auto width) {
                PlayDealClasses<width()>(game, returns, classes, first, last, tables,
                                         totals[worker]);
            });
        });

    GameAnalysis result;
    result.game = game;
    result.pays = pays;
    result.deals = DealCount(game);
    result.dealClasses = static_cast<int64_t>(classes.size());
    result.weightDenominator = result.deals * ScaleOf(game).common;
    for (const Totals& share : totals)
        for (size_t c = 0; c < kCategories; ++c)
            result.categoryWeight[c] += share.weight[c];
    FinishAnalysis(result);
    return result;
}

void AnalyzeEveryDealClass(const Game& game, const GamePayTable& pays,
                           const DealClassVisitor& visit, const MachineAnalysisOptions& options) {
    CheckPayTable(game, pays, kMaxMultiplier);
    const GamePayTable returns = ReturnsPerCoin(game, pays);
    const DrawScale& scale = ScaleOf(game);
    const std::vector<DealClass> classes = DealClassesUpToSuits(game.deckCount);
    OverDealClasses(
        game, classes, options,
        [&](unsigned, size_t first, size_t last, const HandsContainingTables& tables) {
            WithCategoryWidth(game, [&](auto width) {
                std::array<std::array<int32_t, width()>, kHolds> counts{};
                std::array<GameCategoryCounts, kHolds> wide{};
                for (size_t d = first; d < last; ++d) {
                    CountDealHolds(game, classes[d].faces, tables, counts);
                    for (size_t hold = 0; hold < kHolds; ++hold)
                        std::copy(counts[hold].begin(), counts[hold].end(), wide[hold].begin());
                    visit(d, classes[d], SortedHolds(scale, returns, classes[d].faces, wide));
                }
            });
        });
}

MachineAnalysis AnalyzeMachine(const PayTable& payTable, const MachineAnalysisOptions& options) {
    CheckPayTable(payTable);
    const GameAnalysis full = AnalyzeGame(DefaultGame(), PaysOf(payTable), options);
    MachineAnalysis result;
    result.payTable = payTable;
    result.weightDenominator = full.weightDenominator;
    result.expectedReturn = full.expectedReturn;
    result.variance = full.variance;
    result.dealClasses = full.dealClasses;
    for (size_t c = 0; c < kCategoryCount; ++c) {
        result.categoryWeight[c] = full.categoryWeight[c];
        result.probability[c] = full.probability[c];
        result.contribution[c] = full.contribution[c];
        result.returnShare[c] = full.returnShare[c];
    }
    return result;
}

} // namespace kestrel
