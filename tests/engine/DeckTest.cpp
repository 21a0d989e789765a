// SPDX-License-Identifier: GPL-3.0-or-later
// The deck of one hand: cards dealt at random and never twice in a hand.
#include "engine/Deck.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace kestrel;

namespace {

// Plays back a fixed list of numbers, then repeats the last one.
class ScriptedSource final : public UniformSource {
  public:
    explicit ScriptedSource(std::vector<double> values) : values_(std::move(values)) {}
    double Next() override { return values_[std::min(next_++, values_.size() - 1)]; }
    void Reseed(float) override {}

  private:
    std::vector<double> values_;
    size_t next_ = 0;
};

std::vector<int> DealCards(Deck& deck, UniformSource& random, int cards) {
    std::vector<int> dealt;
    for (int i = 0; i < cards; ++i) {
        const std::optional<Card> card = deck.Deal(random);
        dealt.push_back(card ? card->index : -1);
    }
    return dealt;
}

} // namespace

TEST(Deck, FiveDifferentCardsEveryDeal) {
    MixingRandom random(7);
    Deck deck;
    for (int hand = 0; hand < 2000; ++hand) {
        deck.Refill();
        const auto cards = DealCards(deck, random, 5);
        const std::set<int> distinct(cards.begin(), cards.end());
        ASSERT_EQ(distinct.size(), 5u);
        for (int index : cards) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 52);
            ASSERT_TRUE(deck.IsDealt(Card{static_cast<uint8_t>(index)}));
        }
    }
}

TEST(Deck, ReplacementsNeverRepeatACardOfTheSameHand) {
    MixingRandom random(11);
    Deck deck;
    for (int hand = 0; hand < 2000; ++hand) {
        deck.Refill();
        random.Reseed(SecondsSinceMidnight());
        const auto cards = DealCards(deck, random, 10); // five dealt, all five drawn
        ASSERT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 10u);
    }
}

TEST(Deck, SkipsCardsAlreadyDealt) {
    // 0.0 is the ace of spades; the second pick lands on it again and must be
    // drawn anew, which gives the card for 0.5 (index 26, the ace of clubs).
    ScriptedSource source({0.0, 0.0, 0.5, 0.999999});
    Deck deck;
    EXPECT_EQ(DealCards(deck, source, 3), (std::vector<int>{0, 26, 51}));
}

TEST(Deck, SameSeedDealsTheSameSequence) {
    MixingRandom first(3);
    MixingRandom second(3);
    first.Reseed(45296.25f);
    second.Reseed(45296.25f);
    Deck a;
    Deck b;
    EXPECT_EQ(DealCards(a, first, 10), DealCards(b, second, 10));
}

TEST(Deck, RefillReturnsEveryCardToTheDeck) {
    MixingRandom random(5);
    Deck deck;
    DealCards(deck, random, 10);
    deck.Refill();
    for (int index = 0; index < 52; ++index)
        EXPECT_FALSE(deck.IsDealt(Card{static_cast<uint8_t>(index)}));
}

TEST(Deck, AnEmptyDeckEndsInsteadOfLoopingForEver) {
    MixingRandom random(9);
    Deck deck;
    const auto all = DealCards(deck, random, 52);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 52u);
    EXPECT_FALSE(deck.Deal(random));
}

TEST(Deck, ClockSeedIsSecondsSinceMidnight) {
    const float seconds = SecondsSinceMidnight();
    EXPECT_GE(seconds, 0.0f);
    EXPECT_LT(seconds, 86401.0f);
}
