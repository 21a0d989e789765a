// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandRank.h"
#include "tests/engine/HandFixtures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>

using namespace kestrel;

// Every one of the 2,598,960 five-card hands, ranked: the categories must come
// out as the published counts for jacks-or-better.
TEST(AllHands, CategoriesMatchThePublishedCounts) {
    std::array<int64_t, kCategoryCount> counts{};
    test::ForEveryHand<uint8_t>(
        [&](const auto& faces) { ++counts[static_cast<size_t>(RankHand(faces).index)]; });

    EXPECT_EQ(counts[RoyalFlush], 4);
    EXPECT_EQ(counts[StraightFlush], 36);
    EXPECT_EQ(counts[FourOfAKind], 624);
    EXPECT_EQ(counts[FullHouse], 3744);
    EXPECT_EQ(counts[Flush], 5108);
    EXPECT_EQ(counts[Straight], 10200);
    EXPECT_EQ(counts[ThreeOfAKind], 54912);
    EXPECT_EQ(counts[TwoPair], 123552);
    EXPECT_EQ(counts[HighPair], 337920);
    EXPECT_EQ(counts[LosingHand], 2062860);
}

// The order of the cards on the table never changes the result.
TEST(AllHands, ResultDoesNotDependOnSlotOrder) {
    const std::array<std::array<uint8_t, 5>, 4> hands{{
        {0, 9, 10, 11, 12},   // royal flush in spades
        {13, 14, 15, 16, 17}, // wheel in diamonds
        {10, 23, 36, 49, 5},  // jacks and a six
        {2, 15, 28, 41, 7},   // four threes
    }};
    for (auto hand : hands) {
        const HandResult expected = RankHand(hand);
        std::array<uint8_t, 5> order = hand;
        std::sort(order.begin(), order.end());
        do {
            ASSERT_EQ(RankHand(order), expected);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}
