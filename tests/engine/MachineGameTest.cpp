// The machine playing each game: its deck, its ranking, its pay table and
// the royal flush's pay at each bet.
#include "engine/Machine.h"
#include "tests/engine/GameFixtures.h"
#include "tests/engine/HandFixtures.h"
#include "tests/engine/ScriptedCards.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

using namespace kestrel;

namespace {

using test::GameNamed;

struct HandCase {
    std::string_view game;
    const char* hand; // dealt and held whole
    int bet;
    std::string_view category;
    int32_t multiplier;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.game << ": " << c.hand << " at " << c.bet;
}

class SettlingInEveryGame : public ::testing::TestWithParam<HandCase> {};

// A hand held whole is ranked by the game and paid by its table at the bet.
TEST_P(SettlingInEveryGame, RanksByTheGameAndPaysItsTableAtTheBet) {
    const HandCase& c = GetParam();
    const Game& game = GameNamed(c.game);
    Machine machine(game, game.defaultPays, 0, c.bet);
    test::ScriptedCards random(game.deckCount);
    for (int face : test::Hand(c.hand))
        random.queue.push_back(face);
    ASSERT_TRUE(machine.Deal(random));
    machine.FinishDealing();
    for (int slot = 1; slot <= kSlotCount; ++slot)
        machine.ToggleHold(slot);
    const std::optional<Settlement> settlement = machine.Draw();
    ASSERT_TRUE(settlement);
    EXPECT_EQ(test::CategoryKey(game, settlement->category), c.category);
    EXPECT_EQ(settlement->multiplier, c.multiplier);
    EXPECT_EQ(settlement->payoff, c.multiplier * c.bet);
    machine.FinishDrawing();
    EXPECT_EQ(machine.Balance(), c.multiplier > 0 ? c.multiplier * c.bet : -c.bet);
}

INSTANTIATE_TEST_SUITE_P(
    Games, SettlingInEveryGame,
    ::testing::Values(HandCase{"jacks-or-better", "AS KS QS JS TS", 5, "royal_flush", 800},
                      HandCase{"jacks-or-better", "AS KS QS JS TS", 4, "royal_flush", 250},
                      HandCase{"jacks-or-better", "JS JD 4C 7H 9S", 3, "jacks_or_better", 1},
                      HandCase{"kestrel", "AS KS QS JS TS", 5, "royal_flush", 100},
                      HandCase{"bonus-poker", "3S 3D 3C 3H KS", 2, "four_2s_to_4s", 40},
                      HandCase{"double-double-bonus", "AS AD AC AH 2S", 5, "four_aces_with_2_to_4",
                               400},
                      HandCase{"double-double-bonus", "9S 9D 5C 5H AS", 1, "two_pair", 1},
                      HandCase{"deuces-wild", "2S 2D 2C 2H 9S", 3, "four_deuces", 200},
                      HandCase{"deuces-wild", "2S JH QH KH AH", 1, "wild_royal_flush", 25},
                      HandCase{"deuces-wild", "KS KD 5C 5H 9S", 2, "losing_hand", 0},
                      HandCase{"joker-poker", "JK 7S 7D 7C 7H", 5, "five_of_a_kind", 200},
                      HandCase{"joker-poker", "AS JK KS QS JS", 1, "wild_royal_flush", 100},
                      HandCase{"joker-poker", "TS JS QS KS AS", 2, "natural_royal_flush", 250},
                      HandCase{"joker-poker", "QS QD 4C 7H 9S", 1, "losing_hand", 0}));

TEST(MachineGame, ByDefaultPlaysKestrelWithItsOwnTable) {
    const Machine machine;
    EXPECT_EQ(machine.CurrentGame(), DefaultGame());
    EXPECT_EQ(machine.Pays(), DefaultGame().defaultPays);
    EXPECT_EQ(machine.CurrentDeck().CardCount(), 52);
    EXPECT_EQ(Machine(100, 3).CurrentGame(), DefaultGame());
}

TEST(MachineGame, TakesAnyPayTableOfTheGamesLengthWithinTheLimit) {
    const Game& deuces = GameNamed("deuces-wild");
    GamePayTable pays = deuces.defaultPays;
    pays[1] = 100'000;
    const Machine machine(deuces, pays, 25, 5);
    EXPECT_EQ(machine.Pays(), pays);
    EXPECT_EQ(machine.Balance(), 25);
    EXPECT_EQ(machine.Bet(), 5);
    EXPECT_EQ(machine.PayPerCoinAtBet(1), 100'000);

    pays[1] = 100'001;
    EXPECT_THROW(Machine(deuces, pays), std::invalid_argument);
    EXPECT_THROW(Machine(deuces, GameNamed("jacks-or-better").defaultPays), std::invalid_argument);
}

// The royal flush's pay follows the bet as it changes between hands.
TEST(MachineGame, PaysTheRoyalBonusOnlyAtFiveCoins) {
    const Game& game = GameNamed("jacks-or-better");
    Machine machine(game, game.defaultPays);
    EXPECT_EQ(machine.PayPerCoinAtBet(9), 250);
    while (machine.RaiseBet()) {
    }
    EXPECT_EQ(machine.PayPerCoinAtBet(9), 800);
    EXPECT_EQ(machine.PayPerCoinAtBet(8), 50);
}

// Joker Poker deals from 53 cards: the joker comes up, never twice in a
// hand, and no hand repeats a card.
TEST(MachineGame, JokerPokerDealsFromTheFiftyThreeCards) {
    const Game& game = GameNamed("joker-poker");
    Machine machine(game, game.defaultPays);
    EXPECT_EQ(machine.CurrentDeck().CardCount(), 53);
    MixingRandom random(2024);
    std::set<int> seen;
    int jokers = 0;
    for (int hand = 0; hand < 2000; ++hand) {
        ASSERT_TRUE(machine.Deal(random));
        machine.FinishDealing();
        machine.ToggleHold(1);
        std::set<int> inHand;
        for (Card card : machine.Cards())
            inHand.insert(card.index);
        machine.Draw();
        for (int slot = 2; slot <= kSlotCount; ++slot)
            inHand.insert(machine.CardIn(slot)->index);
        ASSERT_EQ(inHand.size(), 9u) << "hand " << hand; // five dealt, four drawn
        jokers += static_cast<int>(inHand.count(kJokerIndex));
        seen.insert(inHand.begin(), inHand.end());
        machine.FinishDrawing();
    }
    EXPECT_EQ(seen.size(), 53u);
    EXPECT_EQ(*seen.rbegin(), kJokerIndex);
    // About 9 / 53 of the hands see the joker.
    EXPECT_GT(jokers, 200);
    EXPECT_LT(jokers, 500);
}

// Kestrel's deck never holds the joker.
TEST(MachineGame, KestrelNeverDealsTheJoker) {
    Machine machine;
    MixingRandom random(99);
    for (int hand = 0; hand < 2000; ++hand) {
        ASSERT_TRUE(machine.Deal(random));
        machine.FinishDealing();
        machine.Draw();
        for (Card card : machine.Cards())
            ASSERT_LT(card.index, kCardCount);
        machine.FinishDrawing();
    }
}

} // namespace
