// SPDX-License-Identifier: GPL-3.0-or-later
// The analyzer of the draw in every game: one hand's holds against drawing
// every card, the hint on hands whose best hold is plain, and each game's
// exact return and variance under the best play.
#include "engine/DealClasses.h"
#include "engine/GameRanking.h"
#include "engine/HandCompletions.h"
#include "engine/StrategyAnalyzer.h"
#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/GameFixtures.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

using namespace kestrel;

namespace {

using test::GameNamed;
using test::HoldOf;
using test::TestNameOf;

// Every hand of the deck, sorted by the hold that reaches it: a hand that
// contains exactly the dealt cards of slots S is what holding S and drawing
// can make. Ranked by the game's ranking, which another test holds to the
// rule-by-rule one on every hand.
std::array<GameCategoryCounts, 32> DrawEveryCard(const Game& game,
                                                 const std::array<uint8_t, 5>& dealt) {
    std::array<GameCategoryCounts, 32> counts{};
    test::ForEveryHandOfDeck<uint8_t>(game.deckCount, [&](const std::array<uint8_t, 5>& hand) {
        const uint64_t cards = CardSetOfFaces(hand);
        unsigned hold = 0;
        for (size_t slot = 0; slot < 5; ++slot)
            hold |= (cards & CardBit(dealt[slot])) != 0 ? 1u << slot : 0u;
        ++counts[hold][static_cast<size_t>(RankCategory(game, hand))];
    });
    return counts;
}

struct DealtHands {
    std::string_view game;
    std::vector<const char*> hands;
};

void PrintTo(const DealtHands& c, std::ostream* os) {
    *os << c.game;
}

class DrawsOfEveryHoldInEveryGame : public ::testing::TestWithParam<DealtHands> {};

// The counts of final hands of every hold agree exactly with drawing every
// card, in games with wild cards, the joker's deck and split fours.
TEST_P(DrawsOfEveryHoldInEveryGame, MatchDrawingEveryCard) {
    const Game& game = GameNamed(GetParam().game);
    for (const char* text : GetParam().hands) {
        const auto faces = test::Faces(text);
        const auto expected = DrawEveryCard(game, faces);
        const GameHandAnalysis analysis = AnalyzeHand(game, faces, game.defaultPays);
        for (const GameHoldOutcome& outcome : analysis.holds) {
            EXPECT_EQ(outcome.finals, expected[outcome.hold])
                << text << " hold " << int{outcome.hold};
            EXPECT_EQ(std::accumulate(outcome.finals.begin(), outcome.finals.end(), int64_t{0}),
                      outcome.draws);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, DrawsOfEveryHoldInEveryGame,
    ::testing::Values(
        DealtHands{"double-double-bonus", {"AS AD AC 3H 9S", "2S 2D 2C 2H KS"}},
        DealtHands{"aces-and-faces", {"KS KD KC 3H 9S", "TS TD TC JH AS"}},
        DealtHands{"deuces-wild", {"2S 2D 7H 8H JC", "2H 5H 6H 9S 9D", "2S 2D 2C 2H 9S"}},
        DealtHands{"joker-poker", {"JK AS KS 4D 4C", "TH JH QH KH 7C", "JK 2D 3C 9S 9H"}},
        DealtHands{"double-joker", {"JK JK 5D 6D 9C", "JK 7S 7D 4C 2H", "5D 6D TC JC 2H"}}),
    [](const auto& p) { return TestNameOf(p.param.game); });

struct CardSets {
    std::string_view game;
    std::vector<const char*> sets;
};

void PrintTo(const CardSets& c, std::ostream* os) {
    *os << c.game;
}

class HandsContainingInEveryGame : public ::testing::TestWithParam<CardSets> {};

// Counting through rank patterns gives what looking at every hand of the
// deck that contains the cards gives.
TEST_P(HandsContainingInEveryGame, MatchesLookingAtEveryHand) {
    const Game& game = GameNamed(GetParam().game);
    std::vector<uint64_t> sets;
    for (const char* text : GetParam().sets)
        sets.push_back(test::CardSet(text));
    std::vector<GameCategoryCounts> expected(sets.size());
    test::ForEveryHandOfDeck<uint8_t>(game.deckCount, [&](const std::array<uint8_t, 5>& hand) {
        const uint64_t cards = CardSetOfFaces(hand);
        const auto category = static_cast<size_t>(RankCategory(game, hand));
        for (size_t i = 0; i < sets.size(); ++i)
            if ((cards & sets[i]) == sets[i])
                ++expected[i][category];
    });
    for (size_t i = 0; i < sets.size(); ++i)
        EXPECT_EQ(CountHandsContaining(game, sets[i]), expected[i]) << GetParam().sets[i];
}

INSTANTIATE_TEST_SUITE_P(
    Games, HandsContainingInEveryGame,
    ::testing::Values(CardSets{"bonus-poker", {"", "AS AD", "3S 3D 3C", "AS AD AC AH"}},
                      CardSets{"double-double-bonus",
                               {"AS AD AC", "2S 2D 2C 2H", "4C 4D 3S", "AH 2H"}},
                      CardSets{"aces-and-faces", {"", "JS JD", "TS TD TC", "QS QD QC QH"}},
                      CardSets{"deuces-wild",
                               {"", "2S", "2S 2D", "2S 2D 2C 2H", "5H 6H", "TS JS QS", "2H KH KD",
                                "2C 7D 7S 7H", "3C 4C 5C 6C 2D"}},
                      CardSets{"joker-poker",
                               {"", "JK", "AS", "JK AS", "JK 5D 5C", "AS KS QS JS", "JK 9C 9D 9H",
                                "JK TH JH QH KH"}},
                      // A second JK is the second joker: either joker alone
                      // is completed as often as the other.
                      CardSets{"double-joker",
                               {"", "JK", "JK JK", "AS", "JK AS", "JK JK AS", "JK JK 5D 6D",
                                "JK 9C 9D 9H", "JK JK TH JH QH", "AS KS QS JS"}}),
    [](const auto& p) { return TestNameOf(p.param.game); });

struct BestHoldCase {
    std::string_view game;
    const char* hand;
    const char* bestHold;
};

void PrintTo(const BestHoldCase& c, std::ostream* os) {
    *os << c.game << ": " << c.hand << " -> " << c.bestHold;
}

class ObviousBestHoldInEveryGame : public ::testing::TestWithParam<BestHoldCase> {};

// The hint: the first hold of the analysis.
TEST_P(ObviousBestHoldInEveryGame, IsFirstAndGivesTheHint) {
    const BestHoldCase& c = GetParam();
    const Game& game = GameNamed(c.game);
    const auto faces = test::Faces(c.hand);
    const GameHandAnalysis analysis = AnalyzeHand(game, faces, game.defaultPays);
    EXPECT_EQ(analysis.holds.front().hold, HoldOf(c.bestHold));
    const BestHold hint = FindBestHold(game, faces, game.defaultPays);
    EXPECT_EQ(hint.hold, HoldOf(c.bestHold));
    EXPECT_DOUBLE_EQ(hint.expectedValue, analysis.holds.front().expectedValue);
}

INSTANTIATE_TEST_SUITE_P(Games, ObviousBestHoldInEveryGame,
                         ::testing::Values(
                             // A flush gives way to four to an 800-coin royal flush.
                             BestHoldCase{"jacks-or-better", "AS KS QS JS 3S", "11110"},
                             BestHoldCase{"jacks-or-better", "JS JH 2D 5D 8D", "11000"},
                             // Four aces pay 80 whatever comes with them: the tie keeps every card.
                             BestHoldCase{"bonus-poker", "AS AD AC AH 9S", "11111"},
                             BestHoldCase{"bonus-poker", "2S 7D 9C 4H 3S", "00000"},
                             // Four aces: the 9 goes for a chance of a 2, 3 or 4 beside them.
                             BestHoldCase{"double-double-bonus", "AS AD AC AH 9S", "11110"},
                             BestHoldCase{"double-double-bonus", "AS AD AC AH 3S", "11111"},
                             // Four aces with a 2 pay 800 in Triple Double Bonus: kept whole.
                             BestHoldCase{"triple-double-bonus", "AS AD AC AH 2S", "11111"},
                             // Three aces beside a full house pay more drawn to in Super Aces.
                             BestHoldCase{"super-aces", "AS AD AC KH KS", "11100"},
                             BestHoldCase{"deuces-wild", "2S 2D 2C 2H 7S", "11111"},
                             BestHoldCase{"deuces-wild", "TS JS QS KS AS", "11111"},
                             BestHoldCase{"deuces-wild", "2H 2D 2C 5H 9D", "11100"},
                             BestHoldCase{"deuces-wild", "AS KS QS JS 9D", "11110"},
                             BestHoldCase{"joker-poker", "JK AS KS QS JS", "11111"},
                             BestHoldCase{"joker-poker", "JK 7S 7D 7C 7H", "11111"},
                             BestHoldCase{"joker-poker", "AS KS QS JS 3D", "11110"},
                             BestHoldCase{"double-joker", "JK JK 7S 7D 7C", "11111"},
                             BestHoldCase{"double-joker", "JK AS KS QS JK", "11111"},
                             BestHoldCase{"double-joker", "JK 7S 7D 7C 7H", "11111"}),
                         [](const auto& p) {
                             std::string name = TestNameOf(p.param.game) + "_" + p.param.hand;
                             std::erase(name, ' ');
                             return name;
                         });

TEST(GameHandAnalysis, TakesTheJokerOnlyInTheGameThatDealsIt) {
    const auto withJoker = test::Faces("JK AS KS 4D 4C");
    const Game& joker = GameNamed("joker-poker");
    const Game& deuces = GameNamed("deuces-wild");
    EXPECT_NO_THROW(AnalyzeHand(joker, withJoker, joker.defaultPays));
    EXPECT_THROW(AnalyzeHand(deuces, withJoker, deuces.defaultPays), std::invalid_argument);
    EXPECT_THROW(FindBestHold(DefaultGame(), withJoker, DefaultGame().defaultPays),
                 std::invalid_argument);
    EXPECT_THROW(AnalyzeHand(joker, test::Faces("AS AS KS 4D 4C"), joker.defaultPays),
                 std::invalid_argument);
    // A pay table of another game's length.
    EXPECT_THROW(AnalyzeHand(joker, withJoker, deuces.defaultPays), std::invalid_argument);
}

// ---- whole games -----------------------------------------------------------

struct ReturnCase {
    std::string_view game;
    double percent;
    int decimals; // the return is checked rounded to this many decimals
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.game;
}

double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

class GameReturn : public ::testing::TestWithParam<ReturnCase> {};

// Exact returns of the standard tables under the best play, with five coins.
TEST_P(GameReturn, MatchesTheKnownReturn) {
    const Game& game = GameNamed(GetParam().game);
    const GameAnalysis result = AnalyzeGame(game, game.defaultPays);
    EXPECT_DOUBLE_EQ(Rounded(result.expectedReturn * 100, GetParam().decimals), GetParam().percent);
    EXPECT_EQ(result.deals, DealCount(game));
    EXPECT_EQ(result.game, game);
    EXPECT_EQ(result.pays, game.defaultPays);
}

INSTANTIATE_TEST_SUITE_P(Games, GameReturn,
                         // Kestrel pays a win on top of the stake kept.
                         ::testing::Values(ReturnCase{"kestrel", 141.595289, 6},
                                           ReturnCase{"jacks-or-better", 99.5439, 4},
                                           ReturnCase{"bonus-poker", 99.1660, 4},
                                           ReturnCase{"double-double-bonus", 98.9808, 4},
                                           ReturnCase{"deuces-wild", 100.7620, 4},
                                           // Published as 100.64 and 100.65.
                                           ReturnCase{"joker-poker", 100.6, 1},
                                           // 10/7
                                           ReturnCase{"double-bonus", 100.17, 2},
                                           // 9/6
                                           ReturnCase{"bonus-poker-deluxe", 99.64, 2},
                                           // 9/7
                                           ReturnCase{"triple-double-bonus", 99.58, 2},
                                           // 8/5
                                           ReturnCase{"aces-and-faces", 99.26, 2},
                                           ReturnCase{"super-aces", 99.94, 2},
                                           // Full pay 9/5.
                                           ReturnCase{"double-joker", 99.97, 2}),
                         [](const auto& p) { return TestNameOf(p.param.game); });

struct NamedTableReturnCase {
    std::string_view game;
    std::string_view table;
    double percent; // as published, to two decimals
};

void PrintTo(const NamedTableReturnCase& c, std::ostream* os) {
    *os << c.game << " " << c.table;
}

class NamedTableReturn : public ::testing::TestWithParam<NamedTableReturnCase> {};

// The well-known tables return what players know them for.
TEST_P(NamedTableReturn, MatchesThePublishedReturn) {
    const Game& game = GameNamed(GetParam().game);
    const NamedPayTable* table = FindNamedTable(game, GetParam().table);
    ASSERT_NE(table, nullptr);
    const GameAnalysis result = AnalyzeGame(game, table->pays);
    EXPECT_DOUBLE_EQ(Rounded(result.expectedReturn * 100, 2), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, NamedTableReturn,
    ::testing::Values(NamedTableReturnCase{"jacks-or-better", "9/5", 98.45},
                      NamedTableReturnCase{"jacks-or-better", "8/6", 98.39},
                      NamedTableReturnCase{"jacks-or-better", "8/5", 97.30},
                      NamedTableReturnCase{"jacks-or-better", "7/5", 96.15},
                      NamedTableReturnCase{"jacks-or-better", "6/5", 95.00},
                      NamedTableReturnCase{"bonus-poker", "7/5", 98.01},
                      NamedTableReturnCase{"bonus-poker", "6/5", 96.87},
                      NamedTableReturnCase{"double-double-bonus", "10/6", 100.07},
                      NamedTableReturnCase{"double-double-bonus", "9/5", 97.87},
                      NamedTableReturnCase{"double-double-bonus", "8/5", 96.79},
                      NamedTableReturnCase{"deuces-wild", "Not So Ugly", 99.73},
                      NamedTableReturnCase{"deuces-wild", "Loose Deuces", 101.60},
                      NamedTableReturnCase{"deuces-wild", "Airport", 98.91}),
    [](const auto& p) {
        std::string name = TestNameOf(p.param.game) + "_";
        for (const char c : p.param.table)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(GameReturn, JokerPokerLiesBetweenThePublishedFigures) {
    const Game& game = GameNamed("joker-poker");
    const double percent = AnalyzeGame(game, game.defaultPays).expectedReturn * 100;
    EXPECT_GE(percent, 100.64);
    EXPECT_LT(percent, 100.655);
}

struct VarianceCase {
    std::string_view game;
    double variance; // to two decimals
};

void PrintTo(const VarianceCase& c, std::ostream* os) {
    *os << c.game;
}

class GameVariance : public ::testing::TestWithParam<VarianceCase> {};

TEST_P(GameVariance, MatchesThePublishedVariance) {
    const Game& game = GameNamed(GetParam().game);
    const GameAnalysis result = AnalyzeGame(game, game.defaultPays);
    EXPECT_DOUBLE_EQ(Rounded(result.variance, 2), GetParam().variance);
}

INSTANTIATE_TEST_SUITE_P(Games, GameVariance,
                         ::testing::Values(VarianceCase{"jacks-or-better", 19.51},
                                           VarianceCase{"bonus-poker", 20.90},
                                           VarianceCase{"double-double-bonus", 41.98}),
                         [](const auto& p) { return TestNameOf(p.param.game); });

// Jacks or Better's final hands under the best play, in the published
// combinations out of 19,933,230,517,200 (2,598,960 deals times the least
// common multiple of the draws): the whole strategy, not only its return.
TEST(GameAnalysis, JacksOrBetterFinalHandsMatchThePublishedCombinations) {
    const Game& game = GameNamed("jacks-or-better");
    const GameAnalysis result = AnalyzeGame(game, game.defaultPays);
    EXPECT_EQ(result.weightDenominator, 19'933'230'517'200);
    const std::vector<int64_t> published{10'872'274'993'896, 4'277'372'890'968, 2'576'946'164'148,
                                         1'484'003'070'324,  223'837'565'784,   219'554'786'160,
                                         229'475'482'596,    47'093'167'764,    2'178'883'296,
                                         493'512'264};
    EXPECT_EQ(
        std::vector<int64_t>(result.categoryWeight.begin(), result.categoryWeight.begin() + 10),
        published);
}

// The variance is that of the pay of the final hand: with only a royal
// flush paying, it is p(1 - p) times the pay squared.
TEST(GameAnalysis, VarianceIsThatOfThePayOfTheFinalHand) {
    const Game& game = GameNamed("jacks-or-better");
    GamePayTable onlyRoyal = game.defaultPays;
    for (size_t c = 1; c + 1 < onlyRoyal.size(); ++c)
        onlyRoyal[c] = 0;
    const GameAnalysis result = AnalyzeGame(game, onlyRoyal);
    const double p = result.probability[9];
    EXPECT_GT(p, 0.0);
    EXPECT_NEAR(result.variance, p * (1 - p) * 800 * 800, 1e-9);
    EXPECT_NEAR(result.expectedReturn, p * 800, 1e-12);
}

class EveryGameAnalysis : public ::testing::TestWithParam<std::string_view> {};

// The chances of the final hands make up a whole and the contributions the
// return; a deal of the joker's deck is one of 2,869,685.
TEST_P(EveryGameAnalysis, AddsUpToTheWholeAndToTheReturn) {
    const Game& game = GameNamed(GetParam());
    const GameAnalysis result = AnalyzeGame(game, game.defaultPays);
    int64_t weights = 0;
    double contributions = 0;
    double shares = 0;
    for (size_t c = 0; c < kMaxCategories; ++c) {
        weights += result.categoryWeight[c];
        contributions += result.contribution[c];
        shares += result.returnShare[c];
        if (c >= game.categories.size()) {
            EXPECT_EQ(result.categoryWeight[c], 0) << c;
        }
    }
    EXPECT_EQ(weights, result.weightDenominator);
    EXPECT_EQ(result.weightDenominator % result.deals, 0);
    EXPECT_NEAR(contributions, result.expectedReturn, 1e-12);
    EXPECT_NEAR(shares, 1.0, 1e-12);
    EXPECT_GT(result.variance, 0.0);
}

std::vector<std::string_view> EveryGameKey() {
    std::vector<std::string_view> keys;
    for (const Game& game : kGames)
        keys.push_back(game.key);
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Games, EveryGameAnalysis, ::testing::ValuesIn(EveryGameKey()),
                         [](const auto& p) { return TestNameOf(p.param); });

// Kestrel's own calls give what the game calls give for Kestrel.
TEST(GameAnalysis, KestrelsCallsAgreeWithTheGameCalls) {
    const MachineAnalysis machine = AnalyzeMachine();
    const GameAnalysis game = AnalyzeGame(DefaultGame(), DefaultGame().defaultPays);
    EXPECT_EQ(machine.expectedReturn, game.expectedReturn);
    EXPECT_EQ(machine.variance, game.variance);
    for (size_t c = 0; c < kCategoryCount; ++c)
        EXPECT_EQ(machine.categoryWeight[c], game.categoryWeight[c]) << c;

    const auto faces = test::Faces("JS JH 2D 5D 8D");
    const HandAnalysis hand = AnalyzeHand(faces);
    const GameHandAnalysis gameHand = AnalyzeHand(DefaultGame(), faces, DefaultGame().defaultPays);
    for (size_t i = 0; i < hand.holds.size(); ++i) {
        EXPECT_EQ(hand.holds[i].hold, gameHand.holds[i].hold);
        EXPECT_EQ(hand.holds[i].expectedValue, gameHand.holds[i].expectedValue);
    }
}

// The joker's deck on one thread and on two: the same weights.
TEST(GameAnalysis, SameResultOnOneOrTwoThreadsWithTheJokersDeck) {
    const Game& game = GameNamed("joker-poker");
    MachineAnalysisOptions alone;
    alone.threads = 1;
    MachineAnalysisOptions shared;
    shared.threads = 2;
    EXPECT_EQ(AnalyzeGame(game, game.defaultPays, alone).categoryWeight,
              AnalyzeGame(game, game.defaultPays, shared).categoryWeight);
}

struct JokerDeck {
    int deckCount;
    size_t classes;
    int64_t deals;
};

void PrintTo(const JokerDeck& c, std::ostream* os) {
    *os << c.deckCount << " cards";
}

class DealClassesOfAJokerDeck : public ::testing::TestWithParam<JokerDeck> {};

// Each deal of a deck with one joker or two falls in one class of the right
// size; with two, a deal of either joker alone is in the class of the first.
TEST_P(DealClassesOfAJokerDeck, CoverTheDeckOnce) {
    const JokerDeck& deck = GetParam();
    std::unordered_map<uint64_t, int> dealsPerClass;
    test::ForEveryHandOfDeck(deck.deckCount, [&](const std::array<int, 5>& f) {
        ++dealsPerClass[SuitClassRepresentative(test::CardSetOf(f))];
    });
    const auto classes = DealClassesUpToSuits(deck.deckCount);
    EXPECT_EQ(classes.size(), deck.classes);
    EXPECT_EQ(classes.size(), dealsPerClass.size());
    int64_t deals = 0;
    for (const DealClass& dealClass : classes) {
        uint64_t cards = 0;
        for (uint8_t face : dealClass.faces)
            cards |= CardBit(face);
        EXPECT_EQ(dealsPerClass[cards], dealClass.dealCount);
        deals += dealClass.dealCount;
    }
    EXPECT_EQ(deals, deck.deals);
}

INSTANTIATE_TEST_SUITE_P(Decks, DealClassesOfAJokerDeck,
                         ::testing::Values(JokerDeck{kJokerDeckCount, 150'891, 2'869'685},
                                           JokerDeck{kTwoJokerDeckCount, 152'646, 3'162'510}),
                         [](const auto& p) { return std::to_string(p.param.deckCount); });

class EveryDealClassAnalysis : public ::testing::TestWithParam<std::string_view> {};

// Every class of deals is visited once, and each is analysed as AnalyzeHand
// analyses its deal: the same holds in the same order, with the same final
// hands (checked on every 97th class; every other is the same code).
TEST_P(EveryDealClassAnalysis, VisitsEachClassOnceAsAnalyzeHandWould) {
    const Game& game = GameNamed(GetParam());
    const auto classes = DealClassesUpToSuits(game.deckCount);
    std::vector<std::atomic<int>> visits(classes.size());
    std::vector<GameHandAnalysis> sampled(classes.size() / 97 + 1);
    MachineAnalysisOptions options;
    options.threads = 2;
    AnalyzeEveryDealClass(
        game, game.defaultPays,
        [&](size_t index, const DealClass& deal, const GameHandAnalysis& analysis) {
            ++visits[index];
            EXPECT_EQ(deal.faces, classes[index].faces);
            if (index % 97 == 0)
                sampled[index / 97] = analysis;
        },
        options);
    for (size_t i = 0; i < classes.size(); ++i)
        ASSERT_EQ(visits[i].load(), 1) << "class " << i;
    for (size_t i = 0; i < classes.size(); i += 97) {
        const GameHandAnalysis expected = AnalyzeHand(game, classes[i].faces, game.defaultPays);
        const GameHandAnalysis& got = sampled[i / 97];
        for (size_t h = 0; h < 32; ++h) {
            ASSERT_EQ(got.holds[h].hold, expected.holds[h].hold) << "class " << i;
            ASSERT_EQ(got.holds[h].finals, expected.holds[h].finals) << "class " << i;
            ASSERT_EQ(got.holds[h].expectedValue, expected.holds[h].expectedValue);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, EveryDealClassAnalysis,
                         ::testing::Values("double-double-bonus", "joker-poker", "double-joker"),
                         [](const auto& p) { return TestNameOf(p.param); });

} // namespace
