// SPDX-License-Identifier: GPL-3.0-or-later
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
    int32_t balanceChange;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.game << ": " << c.hand << " at " << c.bet;
}

class SettlingInEveryGame : public ::testing::TestWithParam<HandCase> {};

// A hand held whole is ranked by the game and paid by its table at the bet,
// by the game's rule: Kestrel adds the payoff and keeps the bet, the other
// games take the bet and give the payoff back.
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
    EXPECT_EQ(settlement->balanceChange, c.balanceChange);
    machine.FinishDrawing();
    EXPECT_EQ(machine.Balance(), c.balanceChange);
}

INSTANTIATE_TEST_SUITE_P(
    Games, SettlingInEveryGame,
    ::testing::Values(
        HandCase{"jacks-or-better", "AS KS QS JS TS", 5, "royal_flush", 800, 3995},
        HandCase{"jacks-or-better", "AS KS QS JS TS", 4, "royal_flush", 250, 996},
        // A high pair gives the bet back: the balance stays.
        HandCase{"jacks-or-better", "JS JD 4C 7H 9S", 3, "jacks_or_better", 1, 0},
        HandCase{"jacks-or-better", "TS TD 4C 7H 9S", 3, "losing_hand", 0, -3},
        HandCase{"kestrel", "AS KS QS JS TS", 5, "royal_flush", 100, 500},
        // In Kestrel a high pair wins the bet on top of it.
        HandCase{"kestrel", "JS JD 4C 7H 9S", 5, "jacks_or_better", 1, 5},
        HandCase{"kestrel", "TS TD 4C 7H 9S", 2, "losing_hand", 0, -2},
        HandCase{"bonus-poker", "3S 3D 3C 3H KS", 2, "four_2s_to_4s", 40, 78},
        HandCase{"double-double-bonus", "AS AD AC AH 2S", 5, "four_aces_with_2_to_4", 400, 1995},
        HandCase{"double-double-bonus", "9S 9D 5C 5H AS", 1, "two_pair", 1, 0},
        HandCase{"deuces-wild", "2S 2D 2C 2H 9S", 3, "four_deuces", 200, 597},
        HandCase{"deuces-wild", "2S JH QH KH AH", 1, "wild_royal_flush", 25, 24},
        HandCase{"deuces-wild", "KS KD 5C 5H 9S", 2, "losing_hand", 0, -2},
        HandCase{"joker-poker", "JK 7S 7D 7C 7H", 5, "five_of_a_kind", 200, 995},
        HandCase{"joker-poker", "AS JK KS QS JS", 1, "wild_royal_flush", 100, 99},
        HandCase{"joker-poker", "TS JS QS KS AS", 2, "natural_royal_flush", 250, 498},
        HandCase{"joker-poker", "QS QD 4C 7H 9S", 1, "losing_hand", 0, -1},
        HandCase{"double-joker", "JK JK 7S 7D 7C", 5, "five_of_a_kind", 50, 245},
        HandCase{"double-joker", "JK AS KS QS JK", 2, "wild_royal_flush", 100, 198},
        HandCase{"double-joker", "TS JS QS KS AS", 3, "natural_royal_flush", 250, 747},
        HandCase{"double-joker", "9S 9D 4C 4H 7H", 1, "two_pair", 1, 0},
        HandCase{"double-joker", "JK AS 5D 8C 9H", 1, "losing_hand", 0, -1},
        HandCase{"double-joker", "AS AD 4C 7H 9S", 4, "losing_hand", 0, -4}));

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

// Deals, holds the first card and draws: every card the hand saw.
std::set<int> CardsOfAHand(Machine& machine, UniformSource& random) {
    std::set<int> seen;
    if (!machine.Deal(random))
        return seen;
    machine.FinishDealing();
    machine.ToggleHold(1);
    for (Card card : machine.Cards())
        seen.insert(card.index);
    machine.Draw();
    for (int slot = 2; slot <= kSlotCount; ++slot)
        seen.insert(machine.CardIn(slot)->index);
    machine.FinishDrawing();
    return seen;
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
        const std::set<int> inHand = CardsOfAHand(machine, random);
        ASSERT_EQ(inHand.size(), 9u) << "hand " << hand; // five dealt, four drawn
        jokers += static_cast<int>(inHand.count(kJokerIndex));
        seen.insert(inHand.begin(), inHand.end());
    }
    EXPECT_EQ(seen.size(), 53u);
    EXPECT_EQ(*seen.rbegin(), kJokerIndex);
    // About 9 / 53 of the hands see the joker.
    EXPECT_GT(jokers, 200);
    EXPECT_LT(jokers, 500);
}

// Double Joker deals from 54 cards: both jokers come up, together in some
// hands, and no hand repeats a card.
TEST(MachineGame, DoubleJokerDealsFromTheFiftyFourCards) {
    const Game& game = GameNamed("double-joker");
    Machine machine(game, game.defaultPays);
    EXPECT_EQ(machine.CurrentDeck().CardCount(), 54);
    MixingRandom random(2025);
    std::set<int> seen;
    int jokers = 0;
    int bothJokers = 0;
    for (int hand = 0; hand < 4000; ++hand) {
        const std::set<int> inHand = CardsOfAHand(machine, random);
        ASSERT_EQ(inHand.size(), 9u) << "hand " << hand; // five dealt, four drawn
        const auto inThisHand =
            static_cast<int>(inHand.count(kJokerIndex) + inHand.count(kSecondJokerIndex));
        jokers += inThisHand;
        bothJokers += inThisHand == 2 ? 1 : 0;
        seen.insert(inHand.begin(), inHand.end());
    }
    EXPECT_EQ(seen.size(), 54u);
    EXPECT_EQ(*seen.rbegin(), kSecondJokerIndex);
    // Nine cards of 54 hold 2 x 9 / 54 jokers on average (about 1,333 in
    // 4,000 hands), both jokers in about 2.5 % of the hands.
    EXPECT_GT(jokers, 1100);
    EXPECT_LT(jokers, 1600);
    EXPECT_GT(bothJokers, 50);
    EXPECT_LT(bothJokers, 170);
}

// Joker Poker's deck never holds the second joker.
TEST(MachineGame, JokerPokerNeverDealsTheSecondJoker) {
    const Game& game = GameNamed("joker-poker");
    Machine machine(game, game.defaultPays);
    MixingRandom random(7);
    for (int hand = 0; hand < 2000; ++hand) {
        ASSERT_TRUE(machine.Deal(random));
        machine.FinishDealing();
        machine.Draw();
        for (Card card : machine.Cards())
            ASSERT_LT(card.index, kSecondJokerIndex);
        machine.FinishDrawing();
    }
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

namespace {

// Deals `hand`, holds it whole and settles it.
Settlement PlayWhole(Machine& machine, test::ScriptedCards& random, const char* hand) {
    for (int face : test::Hand(hand))
        random.queue.push_back(face);
    EXPECT_TRUE(machine.Deal(random));
    machine.FinishDealing();
    for (int slot = 1; slot <= kSlotCount; ++slot)
        machine.ToggleHold(slot);
    const std::optional<Settlement> settlement = machine.Draw();
    machine.FinishDrawing();
    return settlement.value_or(Settlement{});
}

// Another game chosen between hands is played at once; chosen during a hand,
// from the next deal. The balance, the bet and the counters go on.
TEST(ChangingGame, BetweenHandsAtOnceDuringAHandFromTheNextDealKeepingTheRun) {
    Machine machine(DefaultGame(), DefaultGame().defaultPays, 0, 5);
    test::ScriptedCards random;
    test::ScriptedCards jokerRandom(kJokerDeckCount);
    EXPECT_EQ(PlayWhole(machine, random, "AS KS QS JS TS").multiplier, 100); // Kestrel's royal
    const int32_t balance = machine.Balance();

    const Game& jacks = GameNamed("jacks-or-better");
    machine.ChangeGame(jacks, jacks.defaultPays);
    EXPECT_EQ(machine.CurrentGame(), jacks);
    EXPECT_EQ(PlayWhole(machine, random, "AS KS QS JS TS").multiplier, 800);
    EXPECT_EQ(machine.Balance(), balance + 800 * 5 - 5); // the bet is taken in this game
    EXPECT_EQ(machine.Bet(), 5);
    EXPECT_EQ(machine.Statistics().handsPlayed, 2);

    // Chosen while holding: this hand is still Jacks or Better.
    const Game& joker = GameNamed("joker-poker");
    for (int face : test::Hand("KS KD 4C 7H 9S"))
        random.queue.push_back(face);
    ASSERT_TRUE(machine.Deal(random));
    machine.FinishDealing();
    machine.ChangeGame(joker, joker.defaultPays);
    EXPECT_EQ(machine.CurrentGame(), jacks);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        machine.ToggleHold(slot);
    EXPECT_EQ(machine.Draw()->multiplier, 1); // kings: a pair of jacks or better
    machine.FinishDrawing();
    EXPECT_EQ(machine.CurrentGame(), jacks);
    // The next deal is from the joker's deck of 53.
    EXPECT_EQ(test::CategoryKey(joker, PlayWhole(machine, jokerRandom, "JK AS AD 4C 7H").category),
              "three_of_a_kind");
    EXPECT_EQ(machine.CurrentGame(), joker);
    EXPECT_EQ(machine.Statistics().handsPlayed, 4);
}

TEST(ChangingGame, ATableThatIsNoTableOfTheGameIsRefusedAndChangesNothing) {
    Machine machine;
    const Game& deuces = GameNamed("deuces-wild");
    EXPECT_THROW(machine.ChangeGame(deuces, DefaultGame().defaultPays), std::invalid_argument);
    GamePayTable tooMuch = deuces.defaultPays;
    tooMuch[1] = kMaxPlayMultiplier + 1;
    EXPECT_THROW(machine.ChangeGame(deuces, tooMuch), std::invalid_argument);
    EXPECT_EQ(machine.CurrentGame(), DefaultGame());
}

} // namespace
