// SPDX-License-Identifier: GPL-3.0-or-later
// The games as values: the list, their names, categories and standard pay
// tables, what a category pays at each bet, the pay tables a player may give,
// the coin sounds of a win and the joker.
#include "engine/Game.h"

#include "engine/Cards.h"
#include "engine/HandRank.h"
#include "engine/PayTable.h"
#include "tests/engine/GameFixtures.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kestrel;

namespace {

using test::CategoryNamed;
using test::GameNamed;

TEST(Games, KestrelComesFirstAndIsTheDefaultWithTodaysTableAndCaptions) {
    const Game& kestrel = DefaultGame();
    EXPECT_EQ(&kestrel, &kGames.front());
    EXPECT_EQ(kestrel.key, "kestrel");
    EXPECT_EQ(kestrel.deckCount, 52);
    EXPECT_EQ(kestrel.wild, WildCards::None);
    EXPECT_FALSE(kestrel.royalBonusAtMaxCoins);
    ASSERT_EQ(kestrel.CategoryCount(), kCategoryCount);
    for (size_t c = 0; c < kCategoryCount; ++c) {
        EXPECT_EQ(kestrel.categories[c].caption, kResultCaptions[c]);
        EXPECT_EQ(kestrel.defaultPays[c], kPayTable[c]);
    }
}

struct StandardGame {
    std::string_view key;
    std::string_view name;
    int deckCount;
    WildCards wild;
    const char* pays; // after the losing hand, low to high
};

void PrintTo(const StandardGame& g, std::ostream* os) {
    *os << g.key;
}

class EveryGame : public ::testing::TestWithParam<StandardGame> {};

TEST_P(EveryGame, HasItsDeckWildCardsAndStandardPayTable) {
    const StandardGame& expected = GetParam();
    const Game& game = GameNamed(expected.key);
    EXPECT_EQ(game.name, expected.name);
    EXPECT_EQ(game.deckCount, expected.deckCount);
    EXPECT_EQ(game.wild, expected.wild);
    EXPECT_EQ(PayTableText(game.defaultPays), expected.pays);
    EXPECT_NO_THROW(CheckPayTable(game, game.defaultPays));
}

// Every category can be told apart by its key, name and caption; captions
// are capitals; column headings fit nine characters.
TEST_P(EveryGame, NamesEveryCategoryOnce) {
    const Game& game = GameNamed(GetParam().key);
    std::set<std::string_view> keys;
    std::set<std::string_view> names;
    std::set<std::string_view> captions;
    for (const CategoryName& category : game.categories) {
        keys.insert(category.key);
        names.insert(category.name);
        captions.insert(category.caption);
        EXPECT_LE(category.brief.size(), 9u) << category.brief;
        for (char c : category.caption)
            EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << category.caption;
    }
    EXPECT_EQ(keys.size(), game.categories.size());
    EXPECT_EQ(names.size(), game.categories.size());
    EXPECT_EQ(captions.size(), game.categories.size());
    EXPECT_EQ(game.categories.front().key, "losing_hand");
    EXPECT_NE(game.categories.back().key.find("royal_flush"), std::string_view::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Games, EveryGame,
    ::testing::Values(StandardGame{"kestrel", "Kestrel", 52, WildCards::None,
                                   "1,2,3,4,5,8,25,50,100"},
                      StandardGame{"jacks-or-better", "Jacks or Better", 52, WildCards::None,
                                   "1,2,3,4,6,9,25,50,800"},
                      StandardGame{"bonus-poker", "Bonus Poker", 52, WildCards::None,
                                   "1,2,3,4,5,8,25,40,80,50,800"},
                      StandardGame{"double-double-bonus", "Double Double Bonus", 52,
                                   WildCards::None, "1,1,3,4,6,9,50,80,160,160,400,50,800"},
                      StandardGame{"deuces-wild", "Deuces Wild", 52, WildCards::Deuces,
                                   "1,2,2,3,5,9,15,25,200,800"},
                      StandardGame{"joker-poker", "Joker Poker", 53, WildCards::Joker,
                                   "1,1,2,3,5,7,20,50,100,200,800"},
                      StandardGame{"double-bonus", "Double Bonus", 52, WildCards::None,
                                   "1,1,3,5,7,10,50,80,160,50,800"},
                      StandardGame{"bonus-poker-deluxe", "Bonus Poker Deluxe", 52, WildCards::None,
                                   "1,1,3,4,6,9,80,50,800"},
                      StandardGame{"triple-double-bonus", "Triple Double Bonus", 52,
                                   WildCards::None, "1,1,2,4,7,9,50,80,160,400,800,50,800"},
                      StandardGame{"aces-and-faces", "Aces and Faces", 52, WildCards::None,
                                   "1,2,3,4,5,8,25,40,80,50,800"},
                      StandardGame{"double-joker", "Double Joker", 54, WildCards::Joker,
                                   "1,2,3,4,5,9,25,50,100,800"},
                      StandardGame{"super-aces", "Super Aces", 52, WildCards::None,
                                   "1,1,3,4,5,8,50,80,400,60,800"}),
    [](const auto& p) { return test::TestNameOf(p.param.key); });

// Every game names its well-known tables, each a table of the game, no name
// twice; its standard table is one of them.
TEST(NamedTables, EveryGameHasItsStandardTableAmongThemUnderOneNameEach) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.key);
        ASSERT_FALSE(game.tables.empty());
        std::set<std::string> names;
        std::set<std::string> tables;
        for (const NamedPayTable& table : game.tables) {
            EXPECT_NO_THROW(CheckPayTable(game, table.pays)) << table.name;
            names.insert(std::string(table.name));
            tables.insert(PayTableText(table.pays));
        }
        EXPECT_EQ(names.size(), game.tables.size());
        EXPECT_EQ(tables.size(), game.tables.size());
        const NamedPayTable* standard = NamedTableOf(game, game.defaultPays);
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(FindNamedTable(game, standard->name), standard);
    }
}

struct TableNameCase {
    std::string_view game;
    const char* asked;
    const char* found; // nullptr: no such table
};

void PrintTo(const TableNameCase& c, std::ostream* os) {
    *os << c.game << " " << c.asked;
}

class NamedTableLookup : public ::testing::TestWithParam<TableNameCase> {};

TEST_P(NamedTableLookup, FindsTheTableWhateverTheCase) {
    const Game& game = GameNamed(GetParam().game);
    const NamedPayTable* table = FindNamedTable(game, GetParam().asked);
    if (!GetParam().found) {
        EXPECT_EQ(table, nullptr);
        return;
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name, GetParam().found);
    EXPECT_EQ(NamedTableOf(game, table->pays), table);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamedTableLookup,
    ::testing::Values(TableNameCase{"jacks-or-better", "8/5", "8/5"},
                      TableNameCase{"deuces-wild", "not so ugly", "Not So Ugly"},
                      TableNameCase{"deuces-wild", "LOOSE DEUCES", "Loose Deuces"},
                      TableNameCase{"joker-poker", "17/7/5", "17/7/5"},
                      // A table of another game, or half a name, is none.
                      TableNameCase{"bonus-poker", "9/6", nullptr},
                      TableNameCase{"deuces-wild", "Not So", nullptr},
                      TableNameCase{"jacks-or-better", "", nullptr}),
    [](const auto& p) {
        std::string name = test::TestNameOf(p.param.game) + "_";
        for (const char c : std::string(p.param.asked))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + std::to_string(p.index);
    });

// Every game's help page says how it is played and where its figures are
// published.
TEST(Games, EachSaysHowItIsPlayedAndWhereItsTablesArePublished) {
    for (const Game& game : kGames) {
        EXPECT_GE(game.rules.size(), 40u) << game.key;
        EXPECT_FALSE(game.source.empty()) << game.key;
    }
}

TEST(NamedTables, AnEditedTableHasNoName) {
    const Game& game = GameNamed("jacks-or-better");
    GamePayTable edited = game.defaultPays;
    edited[6] = 10; // a full house paying 10
    EXPECT_EQ(NamedTableOf(game, edited), nullptr);
}

// The machine games after Kestrel, in the order the game list shows them.
TEST(Games, ComeInTheirListedOrder) {
    std::vector<std::string_view> keys;
    for (const Game& game : kGames)
        keys.push_back(game.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{
                        "kestrel", "jacks-or-better", "bonus-poker", "double-double-bonus",
                        "deuces-wild", "joker-poker", "double-bonus", "bonus-poker-deluxe",
                        "triple-double-bonus", "aces-and-faces", "double-joker", "super-aces"}));
}

// Every machine game but Kestrel takes the bet always and pays its natural
// royal's 800 only at five coins.
TEST(Games, MachineGamesSettleAsMachinesDo) {
    for (const Game& game : kGames) {
        if (game == DefaultGame())
            continue;
        EXPECT_EQ(game.payRule, PayRule::StakeAlwaysTaken) << game.key;
        EXPECT_TRUE(game.royalBonusAtMaxCoins) << game.key;
        EXPECT_EQ(game.defaultPays[static_cast<size_t>(game.NaturalRoyal())], 800) << game.key;
    }
}

TEST(Games, AreFoundByTheirCommandLineNamesOnly) {
    std::set<std::string_view> keys;
    for (const Game& game : kGames) {
        EXPECT_EQ(FindGame(game.key), &game);
        keys.insert(game.key);
    }
    EXPECT_EQ(keys.size(), kGames.size());
    EXPECT_EQ(FindGame("Jacks or Better"), nullptr);
    EXPECT_EQ(FindGame(""), nullptr);
}

TEST(Games, CountTheirDeals) {
    EXPECT_EQ(DealCount(GameNamed("deuces-wild")), 2'598'960);
    EXPECT_EQ(DealCount(GameNamed("joker-poker")), 2'869'685);
    EXPECT_EQ(DealCount(GameNamed("double-joker")), 3'162'510);
}

struct PayCase {
    std::string_view game;
    std::string_view category;
    int bet;
    int64_t perCoin;
};

void PrintTo(const PayCase& c, std::ostream* os) {
    *os << c.game << ' ' << c.category << " at " << c.bet;
}

class PayAtBet : public ::testing::TestWithParam<PayCase> {};

// The natural royal flush pays its 800 a coin only with five coins bet;
// Kestrel's pays 100 at every bet, and nothing else depends on the bet.
TEST_P(PayAtBet, PaysTheTablesFigureButTheRoyalOnlyAtFiveCoins) {
    const PayCase& c = GetParam();
    const Game& game = GameNamed(c.game);
    EXPECT_EQ(PayPerCoin(game, game.defaultPays, CategoryNamed(game, c.category), c.bet),
              c.perCoin);
}

INSTANTIATE_TEST_SUITE_P(
    Games, PayAtBet,
    ::testing::Values(PayCase{"jacks-or-better", "royal_flush", 5, 800},
                      PayCase{"jacks-or-better", "royal_flush", 4, 250},
                      PayCase{"jacks-or-better", "royal_flush", 1, 250},
                      PayCase{"jacks-or-better", "straight_flush", 1, 50},
                      PayCase{"jacks-or-better", "losing_hand", 5, 0},
                      PayCase{"kestrel", "royal_flush", 1, 100},
                      PayCase{"kestrel", "royal_flush", 5, 100},
                      PayCase{"deuces-wild", "natural_royal_flush", 3, 250},
                      PayCase{"deuces-wild", "four_deuces", 3, 200},
                      PayCase{"deuces-wild", "wild_royal_flush", 2, 25},
                      PayCase{"joker-poker", "natural_royal_flush", 4, 250},
                      PayCase{"joker-poker", "five_of_a_kind", 1, 200},
                      PayCase{"double-double-bonus", "four_aces_with_2_to_4", 2, 400},
                      PayCase{"double-double-bonus", "royal_flush", 5, 800},
                      PayCase{"triple-double-bonus", "four_aces_with_2_to_4", 1, 800},
                      PayCase{"triple-double-bonus", "royal_flush", 4, 250},
                      PayCase{"aces-and-faces", "four_jacks_to_kings", 3, 40},
                      PayCase{"aces-and-faces", "four_2s_to_10s", 5, 25},
                      PayCase{"super-aces", "four_aces", 2, 400},
                      PayCase{"double-joker", "natural_royal_flush", 4, 250},
                      PayCase{"double-joker", "wild_royal_flush", 1, 100},
                      PayCase{"double-joker", "two_pair", 5, 1},
                      PayCase{"super-aces", "straight_flush", 5, 60}));

TEST(PayAtBet, ARoyalWorthLessThanTheCapBelowFiveCoinsKeepsItsOwnPay) {
    const Game& game = GameNamed("jacks-or-better");
    GamePayTable pays = game.defaultPays;
    pays[9] = 100;
    EXPECT_EQ(PayPerCoin(game, pays, 9, 2), 100);
    pays[9] = 4000;
    EXPECT_EQ(PayPerCoin(game, pays, 9, 4), 250);
    EXPECT_EQ(PayPerCoin(game, pays, 9, 5), 4000);
    EXPECT_EQ(PayPerCoin(game, pays, 10, 5), 0); // no such category
}

struct ParseCase {
    std::string_view game;
    const char* text;
    bool accepted;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.game << " '" << c.text << "'";
}

class PlayersPayTable : public ::testing::TestWithParam<ParseCase> {};

// A player's table has one whole multiplier 0..100,000 for each category
// after the losing hand.
TEST_P(PlayersPayTable, IsAcceptedOnlyWithOneWholeMultiplierACategoryInRange) {
    const ParseCase& c = GetParam();
    const Game& game = GameNamed(c.game);
    if (c.accepted) {
        const GamePayTable pays = ParsePayTable(game, c.text);
        EXPECT_EQ(pays.size(), game.categories.size());
        EXPECT_EQ(pays[0], 0);
        EXPECT_EQ(ParsePayTable(game, PayTableText(pays)), pays);
    } else {
        EXPECT_THROW(ParsePayTable(game, c.text), std::invalid_argument);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlayersPayTable,
    ::testing::Values(ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,50,800", true},
                      ParseCase{"jacks-or-better", " 1, 2,3,4,6,9,25,50,100000 ", true},
                      ParseCase{"jacks-or-better", "0,0,0,0,0,0,0,0,0", true},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,50,100001", false},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,50", false},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,50,800,1", false},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,50,2.5", false},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,-50,800", false},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,,800", false},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,fifty,800", false},
                      ParseCase{"jacks-or-better", "1,2,3,4,6,9,25,50,99999999999999999999", false},
                      ParseCase{"double-double-bonus", "1,1,3,4,6,9,50,80,160,160,400,50,800",
                                true},
                      ParseCase{"double-double-bonus", "1,2,3,4,6,9,25,50,800", false},
                      ParseCase{"joker-poker", "1,1,2,3,5,7,20,50,100,200,800", true},
                      ParseCase{"deuces-wild", "1,1,2,3,5,7,20,50,100,200,800", false}));

TEST(PayTableCheck, RefusesATableOfAnotherLengthOrAPayingLosingHand) {
    const Game& bonus = GameNamed("bonus-poker");
    EXPECT_THROW(CheckPayTable(bonus, GameNamed("jacks-or-better").defaultPays),
                 std::invalid_argument);
    GamePayTable losingPays = bonus.defaultPays;
    losingPays[0] = 1;
    EXPECT_THROW(CheckPayTable(bonus, losingPays), std::invalid_argument);
    // The analyzer's wider bound lets larger tables through.
    GamePayTable large = bonus.defaultPays;
    large[11] = 1'000'000;
    EXPECT_THROW(CheckPayTable(bonus, large), std::invalid_argument);
    EXPECT_NO_THROW(CheckPayTable(bonus, large, 1'000'000));
}

struct CoinCase {
    int64_t multiplier;
    int32_t coins;
};

class CoinSounds : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinSounds, RingFewerForLargeWinsAndNeverMoreThanTwenty) {
    EXPECT_EQ(CoinSoundCount(GetParam().multiplier), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Games, CoinSounds,
                         ::testing::Values(CoinCase{0, 0}, CoinCase{1, 1}, CoinCase{9, 9},
                                           CoinCase{10, 10}, CoinCase{15, 10}, CoinCase{20, 10},
                                           CoinCase{25, 10}, CoinCase{40, 13}, CoinCase{50, 15},
                                           CoinCase{80, 18}, CoinCase{100, 20}, CoinCase{160, 20},
                                           CoinCase{800, 20}, CoinCase{100'000, 20}));

TEST(CoinSounds, AgreeWithKestrelsCoinsAndNeverFallAsThePayRises) {
    for (int32_t multiplier : kPayTable)
        EXPECT_EQ(CoinSoundCount(multiplier), CoinCount(multiplier)) << multiplier;
    for (int64_t multiplier = 1; multiplier <= 1000; ++multiplier)
        ASSERT_GE(CoinSoundCount(multiplier), CoinSoundCount(multiplier - 1)) << multiplier;
}

TEST(Joker, IsACardOfItsOwnAfterTheFiftyTwo) {
    const Card joker = Card::Joker();
    EXPECT_EQ(joker.index, 52);
    EXPECT_TRUE(joker.IsJoker());
    EXPECT_EQ(joker.Rank(), 0);
    EXPECT_EQ(joker.SuitOf(), kNoSuit);
    EXPECT_FALSE(joker.IsRed());
    EXPECT_EQ(CardName(joker), "Joker");
    for (int index = 0; index < kCardCount; ++index)
        EXPECT_FALSE(Card{static_cast<uint8_t>(index)}.IsJoker()) << index;
}

TEST(CardNames, SayRankAndSuit) {
    EXPECT_EQ(CardName(Card::Of(kQueen, Suit::Diamonds)), "Queen of diamonds");
    EXPECT_EQ(CardName(Card::Of(10, Suit::Spades)), "Ten of spades");
    EXPECT_EQ(CardName(Card::Of(kAce, Suit::Hearts)), "Ace of hearts");
    EXPECT_EQ(CardName(Card{54}), "");
}

// The second joker, dealt only in the game with two, is a joker like the
// first: wild, of no rank or suit, named the same; a card set tells them
// apart by its own bit.
TEST(Joker, TheSecondIsAJokerOfItsOwnAfterTheFirst) {
    const Card second = Card::SecondJoker();
    EXPECT_EQ(second.index, 53);
    EXPECT_TRUE(second.IsJoker());
    EXPECT_EQ(second.Rank(), 0);
    EXPECT_EQ(second.SuitOf(), kNoSuit);
    EXPECT_FALSE(second.IsRed());
    EXPECT_EQ(CardName(second), "Joker");
    EXPECT_EQ(CardBit(kSecondJokerIndex), kSecondJokerBit);
    EXPECT_NE(CardBit(kSecondJokerIndex), CardBit(kJokerIndex));
    EXPECT_FALSE(Card{54}.IsJoker());
}

} // namespace
