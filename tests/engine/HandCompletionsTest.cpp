// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandCompletions.h"

#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/ReferenceRanking.h"

#include <gtest/gtest.h>

using namespace kestrel;

class HandsContaining : public ::testing::TestWithParam<const char*> {};

// Counting through rank patterns gives what looking at every hand that
// contains the cards, ranked by the reference ranking, gives.
TEST_P(HandsContaining, MatchesRankingEveryHandThatContainsTheCards) {
    const uint64_t given = test::CardSet(GetParam());
    CategoryCounts expected{};
    test::ForEveryHand([&](const std::array<int, 5>& f) {
        if ((test::CardSetOf(f) & given) == given)
            ++expected[static_cast<size_t>(test::ReferenceRanking(f).index)];
    });
    EXPECT_EQ(CountHandsContaining(given), expected);
}

INSTANTIATE_TEST_SUITE_P(Sets, HandsContaining,
                         ::testing::Values("",                 // the whole deck
                                           "QH",               // one card
                                           "TS KS",            // two suited cards
                                           "5D 5C",            // a low pair
                                           "AS 2S 4S",         // inside wheel flush draw
                                           "JD QH KC",         // broadway cards of mixed suits
                                           "9C 9D 9H 9S",      // four of a kind already
                                           "TH JH QH KH",      // four to a royal flush
                                           "2D 3C 4S 5H",      // open-ended straight draw
                                           "AS KS QS JS TS",   // a complete royal flush
                                           "4C 4D 7H 7S 7C")); // a complete full house

// Inclusion-exclusion over a deal's subsets: were the deal the only hand in
// the deck, it would contain every set of its cards once, and only the hold
// of all five cards would avoid every discarded card.
TEST(ExcludeDiscards, KeepsOnlyWhatAvoidsEveryDiscardedCard) {
    std::array<std::array<int32_t, 1>, 32> counts{};
    for (unsigned set = 0; set < 32; ++set)
        counts[set][0] = 1;
    ExcludeDiscards(counts);
    for (unsigned hold = 0; hold < 32; ++hold)
        EXPECT_EQ(counts[hold][0], hold == 31 ? 1 : 0) << "hold " << hold;
}

// A joker the game's deck does not hold completes no hand: the joker in
// Kestrel's 52 cards, the second joker in Joker Poker's 53.
TEST(HandsContainingAJoker, CountsNothingWhereTheDeckHasNoSuchJoker) {
    const GameCategoryCounts none{};
    EXPECT_EQ(CountHandsContaining(DefaultGame(), kJokerBit | test::CardSet("AS")), none);
    const Game& jokerPoker = *FindGame("joker-poker");
    EXPECT_EQ(CountHandsContaining(jokerPoker, kSecondJokerBit), none);
    EXPECT_EQ(CountHandsContaining(jokerPoker, kJokerBits), none);
    EXPECT_NE(CountHandsContaining(jokerPoker, kJokerBit), none);
    // With two jokers, either one alone is completed as often.
    const Game& doubleJoker = *FindGame("double-joker");
    EXPECT_EQ(CountHandsContaining(doubleJoker, kSecondJokerBit),
              CountHandsContaining(doubleJoker, kJokerBit));
    EXPECT_NE(CountHandsContaining(doubleJoker, kJokerBits), none);
}
