#include "engine/Dealer.h"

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

std::vector<int> DealHand(Dealer& dealer, int cards) {
    std::vector<int> dealt;
    for (int i = 0; i < cards; ++i)
        dealt.push_back(dealer.DealCard());
    return dealt;
}

} // namespace

TEST(DealCard, FiveDifferentCardsEveryDeal) {
    MixingRandom random(7);
    Dealer dealer(random);
    for (int hand = 0; hand < 2000; ++hand) {
        dealer.ResetDealt();
        const auto cards = DealHand(dealer, 5);
        const std::set<int> distinct(cards.begin(), cards.end());
        ASSERT_EQ(distinct.size(), 5u);
        for (int n : cards) {
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 52);
            ASSERT_EQ(dealer.Dealt(n), n);
        }
    }
}

TEST(DealCard, ReplacementsNeverRepeatACardOfTheSameHand) {
    MixingRandom random(11);
    Dealer dealer(random);
    for (int hand = 0; hand < 2000; ++hand) {
        dealer.ResetDealt();
        dealer.ReseedFromClock();
        const auto cards = DealHand(dealer, 10); // five dealt, all five drawn
        ASSERT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 10u);
    }
}

TEST(DealCard, SkipsCardsAlreadyDealt) {
    // 0.0 is the ace of spades; the second pick lands on it again and must be
    // drawn anew, which gives the card for 0.5 (number 27, the ace of clubs).
    ScriptedSource source({0.0, 0.0, 0.5, 0.999999});
    Dealer dealer(source);
    EXPECT_EQ(dealer.DealCard(), 1);
    EXPECT_EQ(dealer.DealCard(), 27);
    EXPECT_EQ(dealer.DealCard(), 52);
}

TEST(DealCard, SameSeedDealsTheSameSequence) {
    MixingRandom first(3);
    MixingRandom second(3);
    first.Reseed(45296.25f);
    second.Reseed(45296.25f);
    Dealer a(first);
    Dealer b(second);
    EXPECT_EQ(DealHand(a, 10), DealHand(b, 10));
}

TEST(DealCard, ResetReturnsEveryCardToTheDeck) {
    MixingRandom random(5);
    Dealer dealer(random);
    DealHand(dealer, 10);
    dealer.ResetDealt();
    for (int n = 0; n <= 52; ++n)
        EXPECT_EQ(dealer.Dealt(n), 0);
}

TEST(DealCard, AnEmptyDeckEndsInsteadOfLoopingForEver) {
    MixingRandom random(9);
    Dealer dealer(random);
    const auto all = DealHand(dealer, 52);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 52u);
    EXPECT_EQ(dealer.DealCard(), 0);
}

TEST(DealCard, ClockSeedIsSecondsSinceMidnight) {
    const float seconds = SecondsSinceMidnight();
    EXPECT_GE(seconds, 0.0f);
    EXPECT_LT(seconds, 86401.0f);
}
