// SPDX-License-Identifier: GPL-3.0-or-later
// The one numbering of the cards: index 0..51, suit by suit (spades,
// diamonds, clubs, hearts), ace to king within a suit.
#include "engine/Cards.h"
#include "tests/engine/HandFixtures.h"

#include <gtest/gtest.h>
#include <set>

using namespace kestrel;

struct CardCase {
    int index;
    int rank;
    Suit suit;
};

class CardNumbering : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardNumbering, RankAndSuitFollowTheIndex) {
    const auto& c = GetParam();
    const Card card{static_cast<uint8_t>(c.index)};
    EXPECT_EQ(card.Rank(), c.rank);
    EXPECT_EQ(card.SuitOf(), c.suit);
    EXPECT_EQ(Card::Of(c.rank, c.suit), card);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardNumbering,
                         ::testing::Values(CardCase{0, 1, Suit::Spades},     // ace of spades
                                           CardCase{12, 13, Suit::Spades},   // king of spades
                                           CardCase{13, 1, Suit::Diamonds},  // ace of diamonds
                                           CardCase{26, 1, Suit::Clubs},     // ace of clubs
                                           CardCase{38, 13, Suit::Clubs},    // king of clubs
                                           CardCase{39, 1, Suit::Hearts},    // ace of hearts
                                           CardCase{51, 13, Suit::Hearts})); // king of hearts

TEST(CardNumbering, EveryRankAndSuitAppearsOnceInEachCombination) {
    std::set<std::pair<int, Suit>> seen;
    for (int index = 0; index < kCardCount; ++index) {
        const Card card{static_cast<uint8_t>(index)};
        EXPECT_GE(card.Rank(), 1);
        EXPECT_LE(card.Rank(), 13);
        seen.insert({card.Rank(), card.SuitOf()});
    }
    EXPECT_EQ(seen.size(), 52u);
}

TEST(CardNumbering, DiamondsAndHeartsAreRed) {
    EXPECT_FALSE(Card::Of(kAce, Suit::Spades).IsRed());
    EXPECT_TRUE(Card::Of(kAce, Suit::Diamonds).IsRed());
    EXPECT_FALSE(Card::Of(kKing, Suit::Clubs).IsRed());
    EXPECT_TRUE(Card::Of(kQueen, Suit::Hearts).IsRed());
}

TEST(CardFixtures, FaceIndexFollowsTheImageStoreOrder) {
    EXPECT_EQ(test::FaceOf("AS"), 0); // the ace of spades is face 0
    EXPECT_EQ(test::FaceOf("KS"), 12);
    EXPECT_EQ(test::FaceOf("AD"), 13);
    EXPECT_EQ(test::FaceOf("KH"), 51);
}
