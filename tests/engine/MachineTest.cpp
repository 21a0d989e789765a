// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a hand, without a window: the bet, the deal, the holds, the
// draw, the settlement, the balance limit and the counters.
#include "engine/Machine.h"

#include "tests/engine/ScriptedCards.h"

#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace kestrel;

namespace {

constexpr Card C(int rank, Suit suit) {
    return Card::Of(rank, suit);
}
constexpr Suit S = Suit::Spades, D = Suit::Diamonds, Cl = Suit::Clubs, H = Suit::Hearts;

class MachineTest : public ::testing::Test {
  protected:
    // A whole hand: deal `five`, hold `held` (slots 1..5), draw `replacements`.
    Settlement Play(std::vector<Card> five, std::vector<int> held = {},
                    std::vector<Card> replacements = {}) {
        Queue(five);
        EXPECT_TRUE(machine.Deal(random));
        machine.FinishDealing();
        for (int slot : held)
            EXPECT_TRUE(machine.ToggleHold(slot));
        Queue(replacements);
        const std::optional<Settlement> settlement = machine.Draw();
        EXPECT_TRUE(settlement);
        machine.FinishDrawing();
        return settlement.value_or(Settlement{});
    }
    // The cards the next numbers of the random source deal.
    void Queue(const std::vector<Card>& cards) {
        random.queue.clear();
        for (Card card : cards)
            random.queue.push_back(card.index);
    }
    void SetBet(int bet) {
        while (machine.Bet() < bet)
            machine.RaiseBet();
        while (machine.Bet() > bet)
            machine.LowerBet();
    }

    Machine machine;
    test::ScriptedCards random;
};

const std::vector<Card> kRoyal{C(kAce, S), C(kKing, S), C(kQueen, S), C(kJack, S), C(10, S)};
const std::vector<Card> kJacks{C(kJack, S), C(kJack, D), C(2, Cl), C(5, H), C(9, S)};
const std::vector<Card> kTens{C(10, S), C(10, D), C(2, Cl), C(5, H), C(9, S)};
const std::vector<Card> kQuads{C(7, S), C(7, D), C(7, Cl), C(7, H), C(9, S)};

TEST_F(MachineTest, StartsBetweenHandsWithBetOneAndNothingWon) {
    EXPECT_EQ(machine.Phase(), HandPhase::BetweenHands);
    EXPECT_EQ(machine.Bet(), 1);
    EXPECT_EQ(machine.Balance(), 0);
    EXPECT_EQ(machine.HandsPlayed(), 0);
    EXPECT_EQ(machine.HandsWon(), 0);
    EXPECT_FALSE(machine.HasCards());
    EXPECT_FALSE(machine.CardIn(1));
}

TEST_F(MachineTest, TheBetStaysWithinOneToFiveAndChangesOnlyBetweenHands) {
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(machine.RaiseBet());
    EXPECT_FALSE(machine.RaiseBet());
    EXPECT_EQ(machine.Bet(), 5);
    SetBet(1);
    EXPECT_FALSE(machine.LowerBet());
    EXPECT_EQ(machine.Bet(), 1);

    SetBet(3);
    ASSERT_TRUE(machine.Deal(random));
    for (HandPhase phase : {HandPhase::Dealing, HandPhase::Holding}) {
        EXPECT_EQ(machine.Phase(), phase);
        EXPECT_FALSE(machine.RaiseBet());
        EXPECT_FALSE(machine.LowerBet());
        machine.FinishDealing();
    }
    machine.Draw();
    EXPECT_FALSE(machine.RaiseBet());
    machine.FinishDrawing();
    EXPECT_EQ(machine.Bet(), 3);
    EXPECT_TRUE(machine.RaiseBet());
}

TEST_F(MachineTest, ADealChoosesFiveCardsAtOnceAfterReseedingFromTheClock) {
    Queue(kJacks);
    ASSERT_TRUE(machine.Deal(random));
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(machine.Phase(), HandPhase::Dealing);
    EXPECT_TRUE(machine.HandInMotion());
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(machine.CardIn(slot), kJacks[size_t(slot - 1)]) << slot;
    // No second deal, no draw while the cards are being shown.
    EXPECT_FALSE(machine.Deal(random));
    EXPECT_FALSE(machine.Draw());
    machine.FinishDealing();
    EXPECT_EQ(machine.Phase(), HandPhase::Holding);
    EXPECT_FALSE(machine.Deal(random));
}

TEST_F(MachineTest, ReplacementsComeFromTheCardsNotYetDealtInThisHand) {
    for (int hand = 0; hand < 500; ++hand) {
        ASSERT_TRUE(machine.Deal(random));
        machine.FinishDealing();
        std::set<int> seen;
        for (Card card : machine.Cards())
            seen.insert(card.index);
        machine.ToggleHold(2);
        machine.Draw();
        for (int slot : {1, 3, 4, 5})
            EXPECT_TRUE(seen.insert(machine.CardIn(slot)->index).second) << "hand " << hand;
        machine.FinishDrawing();
    }
}

TEST_F(MachineTest, HeldCardsStayAndTheOthersAreReplacedInSlotOrder) {
    Play(kTens, {1, 2}, {C(10, Cl), C(3, D), C(4, D)});
    EXPECT_EQ(machine.CardIn(1), C(10, S));
    EXPECT_EQ(machine.CardIn(2), C(10, D));
    EXPECT_EQ(machine.CardIn(3), C(10, Cl));
    EXPECT_EQ(machine.CardIn(4), C(3, D));
    EXPECT_EQ(machine.CardIn(5), C(4, D));
    EXPECT_EQ(machine.HeldMask(), 0u); // a draw releases every hold
}

TEST_F(MachineTest, AllFiveHeldDealsNothingAndRanksTheHandAsItIs) {
    const Settlement s = Play(kQuads, {1, 2, 3, 4, 5});
    EXPECT_EQ(s.category, FourOfAKind);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(machine.CardIn(slot), kQuads[size_t(slot - 1)]);
}

TEST_F(MachineTest, HoldsToggleBetweenHandsAndWhileHoldingButNotWhileCardsMove) {
    EXPECT_TRUE(machine.ToggleHold(3));
    EXPECT_TRUE(machine.Held(3));
    EXPECT_FALSE(machine.ToggleHold(0));
    EXPECT_FALSE(machine.ToggleHold(6));

    // A hold set between hands stays on the new card of its place, and that
    // card is kept at the draw.
    Queue(kJacks);
    ASSERT_TRUE(machine.Deal(random));
    EXPECT_FALSE(machine.ToggleHold(3)); // cards are being dealt
    machine.FinishDealing();
    EXPECT_TRUE(machine.Held(3));
    EXPECT_EQ(machine.HeldMask(), 0b00100u);
    machine.Draw();
    EXPECT_FALSE(machine.ToggleHold(1)); // cards are being drawn
    EXPECT_EQ(machine.CardIn(3), kJacks[2]);
    machine.FinishDrawing();
    EXPECT_TRUE(machine.ToggleHold(1)); // between hands again
}

struct SettleCase {
    const char* name;
    std::vector<Card> hand; // all five held
    int bet;
    int32_t balanceBefore;
    HandCategory category;
    int32_t payoff;
    int32_t balanceAfter;
    bool overLimit;
    friend void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }
};

class Settling : public MachineTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(Settling, PaysOrTakesTheBetAndKeepsTheLimit) {
    const SettleCase& c = GetParam();
    // Start from the balance wanted: wins of four of a kind at bet 5 (125)
    // and losses at bet 1 reach any balance.
    while (machine.Balance() + 125 <= c.balanceBefore) {
        SetBet(5);
        Play(kQuads, {1, 2, 3, 4, 5});
    }
    SetBet(1);
    while (machine.Balance() > c.balanceBefore)
        Play(kTens, {1, 2, 3, 4, 5});
    while (machine.Balance() < c.balanceBefore)
        Play(kJacks, {1, 2, 3, 4, 5});
    ASSERT_EQ(machine.Balance(), c.balanceBefore);
    const int32_t played = machine.HandsPlayed();
    const int32_t won = machine.HandsWon();

    SetBet(c.bet);
    Queue(c.hand);
    ASSERT_TRUE(machine.Deal(random));
    machine.FinishDealing();
    for (int slot = 1; slot <= 5; ++slot)
        machine.ToggleHold(slot);
    const std::optional<Settlement> s = machine.Draw();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->category, c.category);
    EXPECT_EQ(s->payoff, c.payoff);
    EXPECT_EQ(s->bet, c.bet);
    EXPECT_EQ(s->overLimit, c.overLimit);
    // Until the draw is over the balance stands uncut.
    EXPECT_EQ(machine.Balance(), c.balanceBefore + (s->Won() ? c.payoff : -c.bet));
    EXPECT_EQ(machine.HandsPlayed(), played);
    machine.FinishDrawing();
    EXPECT_EQ(machine.Balance(), c.balanceAfter);
    EXPECT_EQ(machine.HandsPlayed(), played + 1);
    EXPECT_EQ(machine.HandsWon(), won + (c.payoff > 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Hands, Settling,
    ::testing::Values(
        SettleCase{"RoyalAtBetFive", kRoyal, 5, 0, RoyalFlush, 500, 500, false},
        SettleCase{"JacksAtBetTwo", kJacks, 2, 0, HighPair, 2, 2, false},
        SettleCase{"TensAtBetTwoLose", kTens, 2, 0, LosingHand, 0, -2, false},
        SettleCase{"LossBelowZero", kTens, 3, 0, LosingHand, 0, -3, false},
        SettleCase{"QuadsPayTwentyFivePerCoin", kQuads, 4, -7, FourOfAKind, 100, 93, false},
        SettleCase{"UpToTheLimitStands", kJacks, 1, 999'998, HighPair, 1, 999'999, false},
        SettleCase{"OnePastTheLimit", kJacks, 1, 999'999, HighPair, 1, 1, true},
        SettleCase{"RoyalPastTheLimit", kRoyal, 5, 999'600, RoyalFlush, 500, 101, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MachineTest, EveryDrawCountsAHandOnlyWinsCountAWin) {
    Play(kJacks, {1, 2, 3, 4, 5});
    Play(kTens, {1, 2, 3, 4, 5});
    Play(kRoyal, {1, 2, 3, 4, 5});
    EXPECT_EQ(machine.HandsPlayed(), 3);
    EXPECT_EQ(machine.HandsWon(), 2);
}

} // namespace
