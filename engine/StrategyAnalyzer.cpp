#include "engine/StrategyAnalyzer.h"

#include "engine/DealClasses.h"
#include "engine/HandRank.h"
#include "engine/HandsContainingTables.h"
#include "engine/ParallelWork.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace kestrel {

namespace {

constexpr size_t kCategories = kCategoryCount;
constexpr int kHolds = 32;

// Draws of the missing cards for each number of cards held: C(47, 5 - held).
constexpr std::array<int64_t, 6> kDraws = [] {
    std::array<int64_t, 6> draws{};
    for (size_t held = 0; held < draws.size(); ++held)
        draws[held] = kCardBinomial[kCardCount - kSlotCount][kSlotCount - held];
    return draws;
}();

// The least common multiple of every kDraws entry (3 x 5 x 11 x 23 x 43 x
// 47): values scaled to it compare exactly across holds of different sizes.
constexpr int64_t kCommonDraws = 7669695;
constexpr std::array<int64_t, 6> kScale = [] {
    std::array<int64_t, 6> scale{};
    for (size_t held = 0; held < scale.size(); ++held)
        scale[held] = kCommonDraws % kDraws[held] == 0 ? kCommonDraws / kDraws[held] : 0;
    return scale;
}();
static_assert(std::find(kScale.begin(), kScale.end(), 0) == kScale.end(),
              "kCommonDraws must be a multiple of every number of draws");

constexpr int64_t kAllDeals = 2598960;

// What the ordering of the holds looks at (see StrategyAnalyzer.h).
template <typename Count> struct HoldKey {
    int64_t value;       // pay x finals, scaled to kCommonDraws draws
    int held;            // cards kept
    const Count* finals; // final hands by category
    unsigned hold;       // bit i = slot i + 1
};

template <typename Count> bool ComesFirst(const HoldKey<Count>& a, const HoldKey<Count>& b) {
    if (a.value != b.value)
        return a.value > b.value;
    if (a.held != b.held)
        return a.held > b.held;
    // Same number of draws from here on: the counts compare directly.
    for (size_t c = kCategories; c-- > 0;)
        if (a.finals[c] != b.finals[c])
            return a.finals[c] > b.finals[c];
    return a.hold < b.hold;
}

template <typename Count>
int64_t ScaledValue(const PayTable& payTable, const Count* finals, int held) {
    int64_t value = 0;
    for (size_t c = 1; c < kCategories; ++c)
        value += payTable[c] * static_cast<int64_t>(finals[c]);
    return value * kScale[static_cast<size_t>(held)];
}

void CheckHand(std::span<const uint8_t, kSlotCount> faces) {
    uint64_t seen = 0;
    for (uint8_t face : faces) {
        if (face >= kCardCount)
            throw std::invalid_argument("face index " + std::to_string(face) + " is outside 0..51");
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

using DealCounts = std::array<std::array<int32_t, kCategories>, kHolds>;

// Final-hand totals of one thread, padded so two threads never share a cache
// line.
struct alignas(64) Totals {
    std::array<int64_t, kCategories> weight{};
};

// Plays every deal class in [first, last) with its best hold and adds the
// final hands, weighted, to `totals`.
void PlayDealClasses(const std::vector<DealClass>& classes, size_t first, size_t last,
                     const HandsContainingTables& tables, const PayTable& payTable,
                     Totals& totals) {
    DealCounts counts;
    for (size_t d = first; d < last; ++d) {
        const auto& faces = classes[d].faces; // ascending
        for (unsigned hold = 0; hold + 1 < kHolds; ++hold) {
            uint32_t index = 0;
            int size = 0;
            for (size_t slot = 0; slot < kSlotCount; ++slot)
                if ((hold >> slot) & 1u)
                    index += kCardBinomial[faces[slot]][static_cast<size_t>(++size)];
            tables.Copy(size, index, counts[hold]);
        }
        counts[kHolds - 1] = {};
        counts[kHolds - 1][static_cast<size_t>(RankCategory(faces))] = 1;
        ExcludeDiscards(counts);

        HoldKey<int32_t> best{-1, 0, nullptr, 0};
        for (unsigned hold = 0; hold < kHolds; ++hold) {
            const int held = std::popcount(hold);
            const HoldKey<int32_t> key{ScaledValue(payTable, counts[hold].data(), held), held,
                                       counts[hold].data(), hold};
            if (best.finals == nullptr || ComesFirst(key, best))
                best = key;
        }
        const int64_t weight = classes[d].dealCount * kScale[static_cast<size_t>(best.held)];
        for (size_t c = 0; c < kCategories; ++c)
            totals.weight[c] += weight * best.finals[c];
    }
}

} // namespace

void CheckPayTable(const PayTable& payTable) {
    if (payTable[0] != 0)
        throw std::invalid_argument("a losing hand must pay 0");
    for (size_t c = 1; c < kCategories; ++c)
        if (payTable[c] < 0 || payTable[c] > kMaxMultiplier)
            throw std::invalid_argument("multiplier " + std::to_string(payTable[c]) +
                                        " is outside 0.." + std::to_string(kMaxMultiplier));
}

PayTable MakePayTable(std::span<const int64_t, 9> multipliers) {
    PayTable table{};
    std::copy(multipliers.begin(), multipliers.end(), table.begin() + 1);
    CheckPayTable(table);
    return table;
}

HandAnalysis AnalyzeHand(std::span<const uint8_t, kSlotCount> faces, const PayTable& payTable) {
    CheckHand(faces);
    CheckPayTable(payTable);

    std::array<CategoryCounts, kHolds> counts;
    for (unsigned hold = 0; hold < kHolds; ++hold)
        counts[hold] = CountHandsContaining(CardsOfHold(faces, hold));
    ExcludeDiscards(counts);

    std::array<HoldKey<int64_t>, kHolds> keys;
    for (unsigned hold = 0; hold < kHolds; ++hold) {
        const int held = std::popcount(hold);
        keys[hold] = {ScaledValue(payTable, counts[hold].data(), held), held, counts[hold].data(),
                      hold};
    }
    std::sort(keys.begin(), keys.end(), ComesFirst<int64_t>);

    HandAnalysis analysis;
    std::copy(faces.begin(), faces.end(), analysis.faces.begin());
    for (size_t i = 0; i < keys.size(); ++i) {
        HoldOutcome& outcome = analysis.holds[i];
        const unsigned hold = keys[i].hold;
        outcome.hold = static_cast<uint8_t>(hold);
        outcome.held = keys[i].held;
        outcome.draws = kDraws[static_cast<size_t>(outcome.held)];
        outcome.finals = counts[hold];
        outcome.expectedValue =
            static_cast<double>(keys[i].value) / static_cast<double>(kCommonDraws);
    }
    return analysis;
}

BestHold FindBestHold(std::span<const uint8_t, kSlotCount> faces, const PayTable& payTable) {
    const HandAnalysis analysis = AnalyzeHand(faces, payTable);
    const HoldOutcome& best = analysis.holds.front();
    return {best.hold, best.expectedValue};
}

MachineAnalysis AnalyzeMachine(const PayTable& payTable, const MachineAnalysisOptions& options) {
    CheckPayTable(payTable);
    const unsigned threads = WorkerCount(options.threads);
    // Rough shares of the running time, for the progress figure.
    constexpr double kTablesShare = 0.4;
    auto report = [&](double fraction) {
        if (options.progress)
            options.progress(fraction);
    };

    report(0.0);
    const std::vector<DealClass> classes = DealClassesUpToSuits();
    const HandsContainingTables tables(threads, [&](double done) { report(kTablesShare * done); });

    constexpr size_t kClassesPerItem = 1024;
    const size_t items = (classes.size() + kClassesPerItem - 1) / kClassesPerItem;
    std::vector<Totals> totals(threads);
    RunInParallel(
        static_cast<int64_t>(items), threads,
        [&](unsigned worker, int64_t item) {
            const size_t first = static_cast<size_t>(item) * kClassesPerItem;
            PlayDealClasses(classes, first, std::min(first + kClassesPerItem, classes.size()),
                            tables, payTable, totals[worker]);
        },
        [&](int64_t done) {
            report(kTablesShare +
                   (1.0 - kTablesShare) * static_cast<double>(done) / static_cast<double>(items));
        });

    MachineAnalysis result;
    result.payTable = payTable;
    result.dealClasses = static_cast<int64_t>(classes.size());
    result.weightDenominator = kAllDeals * kCommonDraws;
    for (const Totals& share : totals)
        for (size_t c = 0; c < kCategories; ++c)
            result.categoryWeight[c] += share.weight[c];

    long double expected = 0;
    for (size_t c = 0; c < kCategories; ++c) {
        const long double probability = static_cast<long double>(result.categoryWeight[c]) /
                                        static_cast<long double>(result.weightDenominator);
        result.probability[c] = static_cast<double>(probability);
        result.contribution[c] = static_cast<double>(probability * payTable[c]);
        expected += probability * payTable[c];
    }
    result.expectedReturn = static_cast<double>(expected);
    for (size_t c = 0; c < kCategories; ++c)
        result.returnShare[c] = expected > 0 ? result.contribution[c] / result.expectedReturn : 0.0;
    report(1.0);
    return result;
}

} // namespace kestrel
