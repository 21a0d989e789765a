// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandRank.h"
#include "tests/engine/HandFixtures.h"
#include "tests/engine/ReferenceRanking.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kestrel;

struct HandCase {
    const char* hand;
    HandCategory index;
    int multiplier;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.hand;
}

class HandRanking : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandRanking, RanksAndPaysTheHand) {
    const auto& c = GetParam();
    const auto faces = test::Hand(c.hand);
    std::array<Card, kSlotCount> cards{};
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i] = Card{static_cast<uint8_t>(faces[i])};
    const HandResult result = RankHand(cards);
    EXPECT_EQ(result.index, c.index) << c.hand;
    EXPECT_EQ(result.multiplier, c.multiplier) << c.hand;
}

INSTANTIATE_TEST_SUITE_P(
    PayTable, HandRanking,
    ::testing::Values(
        HandCase{"AS KS QS JS TS", RoyalFlush, 100}, HandCase{"TH JH QH KH AH", RoyalFlush, 100},
        HandCase{"AD 2D 3D 4D 5D", StraightFlush, 50}, // the wheel in one suit is no royal
        HandCase{"9C TC JC QC KC", StraightFlush, 50}, HandCase{"AS 2D 3D 4D 5D", Straight, 4},
        HandCase{"9S TD JC QH KS", Straight, 4}, HandCase{"TS JD QC KH AS", Straight, 4},
        HandCase{"QS KD AC 2H 3S", LosingHand, 0}, // no wrap-around straight
        HandCase{"JS JD 4C 7H 9S", HighPair, 1}, HandCase{"AS AD 4C 7H 9S", HighPair, 1},
        HandCase{"KS KD 4C 7H 9S", HighPair, 1}, HandCase{"QS QD 4C 7H 9S", HighPair, 1},
        HandCase{"TS TD 4C 7H 9S", LosingHand, 0}, // tens are not enough
        HandCase{"2S 2D 4C 7H 9S", LosingHand, 0},
        HandCase{"3S 3D KC KH 9S", TwoPair, 2}, // lower pair low, still two pair
        HandCase{"5S 5D KC KH 9S", TwoPair, 2}, HandCase{"JS JD QC QH 9S", TwoPair, 2},
        HandCase{"7S 7D 7C 2H 9S", ThreeOfAKind, 3}, HandCase{"KS KD KC AH AS", FullHouse, 8},
        HandCase{"2S 2D 2C 3H 3S", FullHouse, 8}, HandCase{"AS AD AC AH 9S", FourOfAKind, 25},
        HandCase{"2H 7H 9H JH KH", Flush, 5}, HandCase{"3S 8D 9C JH KS", LosingHand, 0},
        HandCase{"9S KS 2D 7C 4H", LosingHand, 0}));

TEST(HandRanking, CardIndexOutsideTheDeckIsNeverReadOutOfRange) {
    const std::array<uint8_t, 5> faces{0, 1, 2, 3, 255};
    EXPECT_NO_THROW(RankHand(faces));
    EXPECT_THROW(test::ReferenceRanking(std::array<int, 5>{0, 1, 2, 3, 52}), std::out_of_range);
}

struct CoinCase {
    int multiplier;
    int coins;
};

class CoinPayout : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinPayout, LargestWinsAreCapped) {
    EXPECT_EQ(CoinCount(GetParam().multiplier), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(PayTable, CoinPayout,
                         ::testing::Values(CoinCase{0, 0}, CoinCase{1, 1}, CoinCase{2, 2},
                                           CoinCase{3, 3}, CoinCase{4, 4}, CoinCase{5, 5},
                                           CoinCase{8, 8}, CoinCase{25, 10}, CoinCase{50, 15},
                                           CoinCase{100, 20}));
