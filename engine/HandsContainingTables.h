#pragma once
// For every set of 0 to 4 cards of the deck, the number of five-card hands of
// each category that contain it: what the whole-machine analysis looks up for
// the subsets of each deal before inclusion-exclusion (see HandCompletions.h).
//
// A set of k cards c1 < c2 < ... < ck (face indices) sits at its place in the
// combinatorial number system, C(c1, 1) + C(c2, 2) + ... + C(ck, k), so the
// sets of each size fill 0 .. C(52, k) - 1 without gaps. Sets of four cards
// (270,725 of them, each completed by at most 48 hands) keep their counts in
// bytes; the smaller sizes (23,479 sets) in 32-bit words: about 3.6 MB.

#include "engine/Cards.h"
#include "engine/PayTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kestrel {

// C(n, k) for n = 0..52 and k = 0..5.
inline constexpr auto kCardBinomial = [] {
    std::array<std::array<uint32_t, 6>, kCardCount + 1> table{};
    for (size_t n = 0; n <= kCardCount; ++n) {
        table[n][0] = 1;
        for (size_t k = 1; k < 6 && k <= n; ++k)
            table[n][k] = table[n - 1][k - 1] + (k < n ? table[n - 1][k] : 0);
    }
    return table;
}();

class HandsContainingTables {
  public:
    // Counts every set; uses `threads` threads (see RunInParallel) and calls
    // progress(fraction done) on the calling thread.
    HandsContainingTables(unsigned threads, const std::function<void(double)>& progress);

    // Copies the counts of the set of `size` cards (0..4) whose combinatorial
    // number is `index` into `out` (index = category).
    void Copy(int size, uint32_t index, std::array<int32_t, kCategoryCount>& out) const {
        if (size == 4) {
            const uint8_t* from = &fourCards_[size_t{index} * kCategoryCount];
            for (size_t c = 0; c < kCategoryCount; ++c)
                out[c] = from[c];
        } else {
            const uint32_t* from =
                &fewerCards_[static_cast<size_t>(size)][size_t{index} * kCategoryCount];
            for (size_t c = 0; c < kCategoryCount; ++c)
                out[c] = static_cast<int32_t>(from[c]);
        }
    }

  private:
    std::vector<uint8_t> fourCards_;
    std::array<std::vector<uint32_t>, 4> fewerCards_;
};

} // namespace kestrel
