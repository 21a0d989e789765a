// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For every set of 0 to 4 cards of a game's deck, the number of five-card
// hands of each of its categories that contain it: what the whole-game
// analysis looks up for the subsets of each deal before inclusion-exclusion
// (see HandCompletions.h).
//
// A set of k cards c1 < c2 < ... < ck (face indices, the jokers 52 and 53) sits at
// its place in the combinatorial number system, C(c1, 1) + C(c2, 2) + ... +
// C(ck, k), so the sets of each size fill 0 .. C(deck, k) - 1 without gaps.
// Sets of four cards (270,725 of them in 52 cards, 292,825 in 53, 316,251
// in 54, each completed by at most 50 hands) keep their counts in bytes; the smaller
// sizes in 32-bit words: about 3.6 MB for Kestrel's ten categories, 5 MB
// for Double Double Bonus's fourteen.

#include "engine/Cards.h"
#include "engine/Game.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kestrel {

// C(n, k) for n = 0..54 and k = 0..5.
inline constexpr auto kCardBinomial = [] {
    std::array<std::array<uint32_t, 6>, kMaxDeckCount + 1> table{};
    for (size_t n = 0; n <= kMaxDeckCount; ++n) {
        table[n][0] = 1;
        for (size_t k = 1; k < 6 && k <= n; ++k)
            table[n][k] = table[n - 1][k - 1] + (k < n ? table[n - 1][k] : 0);
    }
    return table;
}();

class HandsContainingTables {
  public:
    // Counts every set of the game's deck; uses `threads` threads (see
    // RunInParallel) and calls progress(fraction done) on the calling thread.
    HandsContainingTables(const Game& game, unsigned threads,
                          const std::function<void(double)>& progress);
    // The same for Kestrel.
    HandsContainingTables(unsigned threads, const std::function<void(double)>& progress)
        : HandsContainingTables(DefaultGame(), threads, progress) {}

    // Copies the counts of the set of `size` cards (0..4) whose combinatorial
    // number is `index` into `out` (index = category; as many as the game
    // has categories and `out` has room for).
    void Copy(int size, uint32_t index, std::span<int32_t> out) const {
        const size_t categories = std::min(categories_, out.size());
        if (size == 4) {
            const uint8_t* from = &fourCards_[size_t{index} * categories_];
            for (size_t c = 0; c < categories; ++c)
                out[c] = from[c];
        } else {
            const uint32_t* from =
                &fewerCards_[static_cast<size_t>(size)][size_t{index} * categories_];
            for (size_t c = 0; c < categories; ++c)
                out[c] = static_cast<int32_t>(from[c]);
        }
    }

  private:
    size_t categories_;
    std::vector<uint8_t> fourCards_;
    std::array<std::vector<uint32_t>, 4> fewerCards_;
};

} // namespace kestrel
