// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deals for the benchmarks: the same random deals on every run.

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace kestrel::bench {

// `count` deals of five different cards of a deck of `deckCount`.
inline std::vector<std::array<uint8_t, 5>> RandomDeals(size_t count, int deckCount,
                                                       uint32_t seed = 20261213) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> deck(static_cast<size_t>(deckCount));
    std::iota(deck.begin(), deck.end(), uint8_t{0});
    std::vector<std::array<uint8_t, 5>> deals(count);
    for (auto& deal : deals) {
        std::shuffle(deck.begin(), deck.end(), generator);
        std::copy_n(deck.begin(), 5, deal.begin());
    }
    return deals;
}

} // namespace kestrel::bench
