#include "engine/Cards.h"
#include "tests/engine/HandFixtures.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kestrel;

struct CardCase {
    int n;
    int rank;
    int suit;
};

class CardNumbering : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardNumbering, RankAndSuitFollowTheCardNumber) {
    const auto& c = GetParam();
    CardInfoTable table;
    table.Fill();
    EXPECT_EQ(table(c.n, CardInfoTable::kRankColumn), c.rank);
    EXPECT_EQ(table(c.n, CardInfoTable::kSuitColumn), c.suit);
    EXPECT_EQ(RankOfCard(c.n), c.rank);
    EXPECT_EQ(SuitOfCard(c.n), c.suit);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardNumbering,
                         ::testing::Values(CardCase{1, 1, Spades},     // ace of spades
                                           CardCase{13, 13, Spades},   // king of spades
                                           CardCase{14, 1, Diamonds},  // ace of diamonds
                                           CardCase{27, 1, Clubs},     // ace of clubs
                                           CardCase{39, 13, Clubs},    // king of clubs
                                           CardCase{40, 1, Hearts},    // ace of hearts
                                           CardCase{52, 13, Hearts})); // king of hearts

TEST(CardInfoTable, RowZeroAndColumnZeroStayEmpty) {
    CardInfoTable table;
    table.Fill();
    for (int column = 0; column < CardInfoTable::kColumns; ++column)
        EXPECT_EQ(table(0, column), 0);
    for (int n = 0; n <= kCardCount; ++n)
        EXPECT_EQ(table(n, 0), 0);
}

TEST(CardInfoTable, EveryRankAndSuitAppearsOnceInEachCombination) {
    CardInfoTable table;
    table.Fill();
    int seen[14][5] = {};
    for (int n = 1; n <= kCardCount; ++n)
        ++seen[table(n, 1)][table(n, 2)];
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 1; suit <= 4; ++suit)
            EXPECT_EQ(seen[rank][suit], 1) << "rank " << rank << " suit " << suit;
}

TEST(CardInfoTable, IndexOutsideTheTableIsAnErrorNotAStrayRead) {
    CardInfoTable table;
    table.Fill();
    EXPECT_THROW(table.at(53, 1), std::out_of_range);
    EXPECT_THROW(table.at(-1, 1), std::out_of_range);
    EXPECT_THROW(table.at(1, 3), std::out_of_range);
    EXPECT_THROW(table.at(1, -1), std::out_of_range);
    EXPECT_THROW(table.at(60, 0) = 5, std::out_of_range);
}

TEST(CardFixtures, FaceIndexFollowsTheImageStoreOrder) {
    EXPECT_EQ(test::FaceOf("AS"), 0); // the ace of spades is face 0
    EXPECT_EQ(test::FaceOf("KS"), 12);
    EXPECT_EQ(test::FaceOf("AD"), 13);
    EXPECT_EQ(test::FaceOf("KH"), 51);
}
