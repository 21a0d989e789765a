// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandRank.h"

#include "engine/PayTable.h"
#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/ReferenceRanking.h"

#include <gtest/gtest.h>

using namespace kestrel;

// The table-driven ranking agrees with the rule-by-rule one on every hand,
// category and pay, and whichever slot each card sits in.
TEST(HandRank, AgreesWithTheReferenceRankingOnEveryHand) {
    int64_t disagreements = 0;
    test::ForEveryHand([&](const std::array<int, 5>& f) {
        const HandResult expected = test::ReferenceRanking(f);
        // Slot order reversed and rotated: the ranking must not care.
        const std::array<uint8_t, 5> faces{static_cast<uint8_t>(f[3]), static_cast<uint8_t>(f[4]),
                                           static_cast<uint8_t>(f[2]), static_cast<uint8_t>(f[0]),
                                           static_cast<uint8_t>(f[1])};
        const HandResult fast = RankHand(faces);
        if (fast != expected || CategoryOfCardSet(test::CardSetOf(f)) != expected.index) {
            if (++disagreements <= 5)
                ADD_FAILURE() << "faces " << f[0] << ' ' << f[1] << ' ' << f[2] << ' ' << f[3]
                              << ' ' << f[4] << ": reference " << expected.index << ", fast "
                              << fast.index;
        }
    });
    EXPECT_EQ(disagreements, 0);
}

struct RankCase {
    const char* hand;
    HandCategory category;
};

void PrintTo(const RankCase& c, std::ostream* os) {
    *os << c.hand;
}

class HandRankEdges : public ::testing::TestWithParam<RankCase> {};

// The edges of the rules, usable at compile time as well.
TEST_P(HandRankEdges, RanksTheHand) {
    EXPECT_EQ(RankCategory(test::Faces(GetParam().hand)), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HandRankEdges,
    ::testing::Values(RankCase{"TH JH QH KH AH", RoyalFlush},
                      RankCase{"AD 2D 3D 4D 5D", StraightFlush}, // the wheel in one suit
                      RankCase{"9C KC JC TC QC", StraightFlush},
                      RankCase{"AS 2D 3D 4D 5D", Straight}, RankCase{"TS JD QC KH AS", Straight},
                      RankCase{"QS KD AC 2H 3S", LosingHand}, // no wrap-around
                      RankCase{"AS AD 4C 7H 9S", HighPair}, RankCase{"TS TD 4C 7H 9S", LosingHand},
                      RankCase{"3S 3D KC KH 9S", TwoPair}, RankCase{"7S 7D 7C 2H 9S", ThreeOfAKind},
                      RankCase{"2S 2D 2C 3H 3S", FullHouse},
                      RankCase{"AS AD AC AH 9S", FourOfAKind}, RankCase{"2H 7H 9H JH KH", Flush}));

static_assert(RankCategory(std::array<uint8_t, 5>{0, 9, 10, 11, 12}) == RoyalFlush);
static_assert(RankCategory(std::array<uint8_t, 5>{10, 23, 4, 5, 7}) == HighPair);
