// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/ReferenceRanking.h"

#include <array>
#include <bit>
#include <stdexcept>

namespace kestrel::test {

namespace {

// Bit r - 1 stands for rank r (ace = bit 0, king = bit 12).
constexpr uint32_t RankBit(int rank) {
    return 1u << (rank - 1);
}
constexpr uint32_t kAceHighStraight =
    RankBit(1) | RankBit(10) | RankBit(11) | RankBit(12) | RankBit(13);

// Position (1-based rank) of the lowest rank in mask, 0 when the mask is empty.
int LowestRank(uint32_t mask) {
    return mask == 0 ? 0 : std::countr_zero(mask) + 1;
}

} // namespace

HandResult ReferenceRanking(std::span<const int, kSlotCount> faces) {
    for (int face : faces) {
        if (face < 0 || face >= kCardCount)
            throw std::out_of_range("card index outside 0..51");
    }
    // Rank counts, kept as one mask per count: a rank with count c has its
    // bit set in byCount[c]. This is the 13-digit rank pattern of the hand
    // ("1000200000011" for A, 5, 5, Q, K) in a form that needs no text.
    std::array<int, 14> counts{};
    int sameSuit = 0;
    const int firstSuit = faces[0] / 13;
    for (int face : faces) {
        ++counts[static_cast<size_t>(face % 13 + 1)];
        if (face / 13 == firstSuit)
            ++sameSuit;
    }
    std::array<uint32_t, 6> byCount{};
    for (int rank = 1; rank <= 13; ++rank)
        byCount[static_cast<size_t>(counts[static_cast<size_t>(rank)])] |= RankBit(rank);

    const uint32_t singles = byCount[1];
    // "11111" somewhere in the pattern: five neighbouring ranks with one card each.
    const bool p5 =
        (singles & (singles >> 1) & (singles >> 2) & (singles >> 3) & (singles >> 4)) != 0;
    // The whole pattern reads "1000000001111": ace, ten, jack, queen, king.
    const bool pA = singles == kAceHighStraight;
    const int p2 = LowestRank(byCount[2]);
    const bool p2b = std::popcount(byCount[2]) >= 2;
    const bool p3 = byCount[3] != 0;
    const bool p4 = byCount[4] != 0;
    const bool flush = sameSuit == 5;

    HandResult result;
    auto set = [&result](HandCategory category) {
        result.index = category;
        result.multiplier = kPayTable[static_cast<size_t>(category)];
    };
    if (p2 == 1 || p2 > 10)
        set(HighPair);
    if (p2b)
        set(TwoPair);
    if (p3)
        set(ThreeOfAKind);
    if (p5 || pA)
        set(Straight);
    if (flush)
        set(Flush);
    if (p2 != 0 && p3)
        set(FullHouse);
    if (p4)
        set(FourOfAKind);
    if (p5 && flush)
        set(StraightFlush);
    if (pA && flush)
        set(RoyalFlush);
    return result;
}

} // namespace kestrel::test
