// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandsContainingTables.h"

#include "engine/HandCompletions.h"
#include "engine/HandRank.h"
#include "engine/ParallelWork.h"

namespace kestrel {

namespace {

// Calls visit(cards, index) for every set of `size` cards (1..4) whose
// highest card is `top`, with its card set and combinatorial number.
template <typename Visit> void ForEachSetWithTopCard(int size, int top, Visit&& visit) {
    const int lower = size - 1; // cards below the top one, chosen from 0 .. top - 1
    if (lower > top)
        return;
    std::array<int, 3> c{0, 1, 2};
    const uint64_t topBit = CardBit(top);
    const uint32_t topIndex = kCardBinomial[static_cast<size_t>(top)][static_cast<size_t>(size)];
    while (true) {
        uint64_t cards = topBit;
        uint32_t index = topIndex;
        for (int i = 0; i < lower; ++i) {
            cards |= CardBit(c[static_cast<size_t>(i)]);
            index += kCardBinomial[static_cast<size_t>(c[static_cast<size_t>(i)])]
                                  [static_cast<size_t>(i + 1)];
        }
        visit(cards, index);
        // Next combination of `lower` cards out of 0 .. top - 1.
        int i = lower - 1;
        while (i >= 0 && c[static_cast<size_t>(i)] == top - lower + i)
            --i;
        if (i < 0)
            return;
        ++c[static_cast<size_t>(i)];
        for (int j = i + 1; j < lower; ++j)
            c[static_cast<size_t>(j)] = c[static_cast<size_t>(j - 1)] + 1;
    }
}

} // namespace

HandsContainingTables::HandsContainingTables(const Game& game, unsigned threads,
                                             const std::function<void(double)>& progress)
    : categories_(game.categories.size()) {
    const auto deck = static_cast<size_t>(game.deckCount);
    fourCards_.resize(size_t{kCardBinomial[deck][4]} * categories_);
    for (size_t size = 0; size < fewerCards_.size(); ++size)
        fewerCards_[size].resize(size_t{kCardBinomial[deck][size]} * categories_);

    // One work item per (size, top card), the big four-card items first.
    struct Item {
        int size;
        int top;
    };
    std::vector<Item> items;
    for (int size = 4; size >= 1; --size)
        for (int top = game.deckCount - 1; top >= size - 1; --top)
            items.push_back({size, top});
    items.push_back({0, 0});

    auto work = [&](unsigned, int64_t itemIndex) {
        const Item item = items[static_cast<size_t>(itemIndex)];
        auto store = [&](uint64_t cards, uint32_t index) {
            const GameCategoryCounts counts = CountHandsContaining(game, cards);
            for (size_t c = 0; c < categories_; ++c) {
                const size_t at = size_t{index} * categories_ + c;
                if (item.size == 4)
                    fourCards_[at] = static_cast<uint8_t>(counts[c]);
                else
                    fewerCards_[static_cast<size_t>(item.size)][at] =
                        static_cast<uint32_t>(counts[c]);
            }
        };
        if (item.size == 0)
            store(0, 0);
        else
            ForEachSetWithTopCard(item.size, item.top, store);
    };
    std::function<void(int64_t)> report;
    if (progress)
        report = [&](int64_t done) {
            progress(static_cast<double>(done) / static_cast<double>(items.size()));
        };
    RunInParallel(static_cast<int64_t>(items.size()), WorkerCount(threads), work, report);
}

} // namespace kestrel
