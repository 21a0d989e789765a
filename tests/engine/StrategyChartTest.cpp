// SPDX-License-Identifier: GPL-3.0-or-later
// The strategy chart of 9/6 Jacks or Better made from the exact analysis:
// its figures against optimal play, its check against the analyzer's own
// values of every deal, and the patterns every published chart of that
// table has, in the order they have them.
#include "engine/StrategyChart.h"

#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/GameFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <set>
#include <string>

using namespace kestrel;

namespace {

using test::Faces;
using test::GameNamed;
using test::HoldOf;

// The chart (and its check) are made once for the tests of one run and only
// when a test asks: each is a whole-game analysis.
class NineSixChart : public ::testing::Test {
  protected:
    static const Game& JacksOrBetter() { return GameNamed("jacks-or-better"); }
    static const StrategyChart& Chart() {
        static const StrategyChart chart =
            BuildStrategyChart(JacksOrBetter(), JacksOrBetter().defaultPays);
        return chart;
    }
    static const ChartCheck& Check() {
        static const ChartCheck check = CheckStrategyChart(Chart());
        return check;
    }

    // The line of the chart that a hold of a deal is on.
    static size_t LineOf(const char* hand, const char* hold) {
        const auto pattern = PatternOfHold(Chart().ChartGame(), Faces(hand), HoldOf(hold));
        EXPECT_TRUE(pattern.has_value()) << hand << " " << hold;
        const auto line = pattern ? Chart().LineOf(*pattern) : std::nullopt;
        EXPECT_TRUE(line.has_value()) << hand << " " << hold << " is on no line";
        return line.value_or(Chart().Lines().size());
    }
};

// Within the goal of 40 lines and 0.02 % below optimal play. The check's
// figure is the return of the chart's holds counted with the analyzer's own
// values of every deal; its optimal play is the analyzer's, final hand by
// final hand.
TEST_F(NineSixChart, MeetsItsGoalByTheAnalyzersOwnValuesOfEveryDeal) {
    const ChartCheck& check = Check();
    EXPECT_LE(Chart().Lines().size(), 40u);
    EXPECT_NEAR(check.optimal.expectedReturn, 0.995439, 5e-7);
    EXPECT_LE(check.LossPercent(), 0.02);
    EXPECT_GT(check.LossPercent(), 0.0);
    EXPECT_GT(check.dealsBelowBest, 0);

    const Game& game = JacksOrBetter();
    double total = 0;
    std::mutex mutex;
    AnalyzeEveryDealClass(game, Chart().Pays(),
                          [&](size_t, const DealClass& deal, const GameHandAnalysis& analysis) {
                              const unsigned hold = Chart().HoldFor(deal.faces);
                              for (const GameHoldOutcome& outcome : analysis.holds)
                                  if (outcome.hold == hold) {
                                      const std::lock_guard lock(mutex);
                                      total += deal.dealCount * outcome.expectedValue;
                                  }
                          });
    EXPECT_NEAR(check.chart.expectedReturn, total / static_cast<double>(DealCount(game)), 1e-12);

    const GameAnalysis optimal = AnalyzeGame(game, Chart().Pays());
    EXPECT_EQ(check.optimal.weightDenominator, optimal.weightDenominator);
    EXPECT_EQ(check.optimal.categoryWeight, optimal.categoryWeight);
    EXPECT_EQ(check.chart.weightDenominator, optimal.weightDenominator);
}

// Pairs of patterns that every published chart for 9/6 Jacks or Better ranks
// one above the other (the first on an earlier line, or, where charts differ
// on joining them, on the same line). Only patterns one deal can hold both of
// are compared: the order of two that never meet changes no play.
TEST_F(NineSixChart, RanksThePatternsOfPublishedChartsInTheirOrder) {
    struct Above {
        const char* hand;
        const char* hold;
        const char* belowHand;
        const char* belowHold;
        bool sameLineAllowed;
    };
    const std::vector<Above> order{
        {"AS KS QS JS TS", "11111", "AS KS QS JS 9H", "11110", false}, // royal flush
        {"AS KS QS JS 9H", "11110", "2S 5S 8S JS KS", "11111", false}, // four to a royal flush
        {"AS KS QS JS 9H", "11110", "8D 9C TH JS QS", "11111", false}, // ... above a pat straight
        {"9S TS JS QS 2D", "11110", "JS JD 2C 5H 9S", "11000", false}, // four to a straight flush
        {"JS JD 5C 5H KS", "11110", "JS JD 2C 5H 9S", "11000", false}, // two pair
        {"JS JD 2C 5H 9S", "11000", "QS JS TS 4D 2C", "11100", false}, // pair of jacks or better
        {"JS JD 2C 5H 9S", "11000", "2S 5S 8S JS KD", "11110", false},
        {"QS JS TS 4D 2C", "11100", "2S 5S 8S JS KD", "11110", false}, // three to a royal flush
        {"2S 5S 8S JS KD", "11110", "5S 5D 2C 8H KC", "11000", false}, // four to a flush
        {"TD JC QH KS 4D", "11110", "5S 5D 2C 8H KC", "11000", false}, // 10-J-Q-K unsuited
        {"5S 5D 2C 8H KC", "11000", "5D 6C 7H 8S KD", "11110", false}, // low pair
        {"5D 6C 7H 8S KD", "11110", "QS JS 4D 7C 9H", "11000",
         false},                                                      // four to an outside straight
        {"QS JS 4D 7C 9H", "11000", "KS QS 4D 7C 9H", "11000", true}, // suited queen-jack
        {"KS QS 4D 7C 9H", "11000", "AS KS 4D 7C 9H", "11000", true}, // suited king-queen
        {"AS KS 4D 7C 9H", "11000", "KS QD JC 5H 2C", "11100", false}, // suited ace-king
        {"KS QD JC 5H 2C", "11100", "QS JD 4C 7H 9C", "11000", true},  // K-Q-J unsuited
        {"TH JH 4D 7C 9S", "11000", "JS 7D 4C 5H 2C", "10000", false}, // suited jack-ten
        {"AS KD 7C 5H 2C", "11000", "JS 7D 4C 5H 2C", "10000", false}, // ace-king unsuited
        {"JS 7D 4C 5H 2C", "10000", "2S 5D 8C 3H 9S", "00000", false}, // a jack alone
        {"2S 4S 6S 9D KC", "11100", "2S 5D 8C 3H 9S", "00000", false}, // three to a straight flush
    };
    for (const Above& pair : order) {
        const size_t above = LineOf(pair.hand, pair.hold);
        const size_t below = LineOf(pair.belowHand, pair.belowHold);
        if (pair.sameLineAllowed)
            EXPECT_LE(above, below) << pair.hand << " above " << pair.belowHand;
        else
            EXPECT_LT(above, below) << pair.hand << " above " << pair.belowHand;
    }
}

TEST_F(NineSixChart, SpeaksAsPlayersDoWithEveryLineOnce) {
    std::set<std::string> words;
    for (const ChartLine& line : Chart().Lines())
        EXPECT_TRUE(words.insert(line.words).second) << line.words << " twice";
    for (const char* expected :
         {"Four to a royal flush", "Pair of jacks or better", "Three to a royal flush", "Low pair",
          "Suited queen\u2013jack", "Discard everything"})
        EXPECT_EQ(words.count(expected), 1u) << expected;
    const std::vector<std::string> text = Chart().Text();
    ASSERT_EQ(text.size(), Chart().Lines().size());
    EXPECT_EQ(text.front(), " 1. " + Chart().Lines().front().words);
    EXPECT_EQ(text.back(), std::to_string(text.size()) + ". Discard everything");
}

// The analysis of the deals is shared among threads; the chart is the same
// whatever their number.
TEST_F(NineSixChart, IsTheSameOnOneThread) {
    ChartOptions alone;
    alone.threads = 1;
    const StrategyChart chart =
        BuildStrategyChart(JacksOrBetter(), JacksOrBetter().defaultPays, alone);
    ASSERT_EQ(chart.Lines().size(), Chart().Lines().size());
    for (size_t i = 0; i < chart.Lines().size(); ++i) {
        EXPECT_EQ(chart.Lines()[i].words, Chart().Lines()[i].words);
        EXPECT_EQ(chart.Lines()[i].items, Chart().Lines()[i].items);
    }
}

// A chart for any table: a table that pays nothing leaves nothing to choose.
TEST(StrategyChart, ATableThatPaysNothingIsPlayedByDiscardingEverything) {
    const Game& game = GameNamed("kestrel");
    const GamePayTable nothing{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const StrategyChart chart = BuildStrategyChart(game, nothing);
    ASSERT_EQ(chart.Lines().size(), 1u);
    EXPECT_EQ(chart.Lines().front().words, "Discard everything");
}

TEST(StrategyChart, RefusesATableThatDoesNotFitTheGame) {
    EXPECT_THROW(BuildStrategyChart(GameNamed("bonus-poker"), GameNamed("kestrel").defaultPays),
                 std::invalid_argument);
}

// ---- made hands in every game -------------------------------------------------

// Each game's standard chart, made once for the run and only when asked.
const StrategyChart& StandardChart(const Game& game) {
    static std::mutex guard;
    static std::map<std::string_view, StrategyChart> charts;
    const std::lock_guard lock(guard);
    auto it = charts.find(game.key);
    if (it == charts.end())
        it = charts.emplace(game.key, BuildStrategyChart(game, game.defaultPays)).first;
    return it->second;
}

struct MadeHand {
    std::string_view game;
    const char* hand;
};

void PrintTo(const MadeHand& c, std::ostream* os) {
    *os << c.game << " " << c.hand;
}

class MadeHandInEveryGame : public ::testing::TestWithParam<MadeHand> {};

// A hand dealt already made is played by the chart's first line it contains
// as the analyzer plays it: the chart keeps a hold worth as much as the best.
// (Three deuces and a pair of kings are five of a kind: all five are kept,
// not the deuces alone.)
TEST_P(MadeHandInEveryGame, IsPlayedByTheChartAsTheBestHoldPlaysIt) {
    const Game& game = GameNamed(GetParam().game);
    const auto faces = Faces(GetParam().hand);
    const StrategyChart& chart = StandardChart(game);
    const GameHandAnalysis analysis = AnalyzeHand(game, faces, game.defaultPays);
    const unsigned chartHold = chart.HoldFor(faces);
    const auto kept =
        std::find_if(analysis.holds.begin(), analysis.holds.end(),
                     [chartHold](const GameHoldOutcome& h) { return h.hold == chartHold; });
    ASSERT_NE(kept, analysis.holds.end());
    EXPECT_NEAR(kept->expectedValue, analysis.holds.front().expectedValue, 1e-12)
        << "the chart keeps " << int(chartHold) << ", the best hold is "
        << int(analysis.holds.front().hold);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, MadeHandInEveryGame,
    ::testing::Values(MadeHand{"deuces-wild", "2S 2H 2D KS KH"},  // five of a kind, three deuces
                      MadeHand{"deuces-wild", "2S 2H KD KS KH"},  // five of a kind, two deuces
                      MadeHand{"deuces-wild", "2S 2H 2D 2C 9H"},  // four deuces
                      MadeHand{"deuces-wild", "2S 9H TH JH QH"},  // straight flush with a deuce
                      MadeHand{"deuces-wild", "AS KS QS JS TS"},  // natural royal
                      MadeHand{"deuces-wild", "2S KS QS JS TS"},  // wild royal
                      MadeHand{"deuces-wild", "5S 5H 5D 9C 9H"},  // full house
                      MadeHand{"joker-poker", "JK KS KH KD KC"},  // five of a kind
                      MadeHand{"joker-poker", "JK 9H TH JH QH"},  // straight flush
                      MadeHand{"joker-poker", "JK AS AH 7D 7C"},  // full house
                      MadeHand{"double-joker", "JK JK KS KH KD"}, // five of a kind, both jokers
                      MadeHand{"double-joker", "JK KS KH KD KC"}, // five of a kind, one joker
                      MadeHand{"double-joker", "JK JK 9H TH JH"}, // straight flush
                      MadeHand{"double-joker", "JK JK AS KS QS"}, // wild royal
                      MadeHand{"jacks-or-better", "AS AH AD AC 9H"},
                      MadeHand{"jacks-or-better", "9H TH JH QH KH"},
                      MadeHand{"jacks-or-better", "5S 5H 5D 9C 9H"},
                      MadeHand{"bonus-poker", "3S 3H 3D 3C KH"},
                      MadeHand{"double-bonus", "AS AH AD 2C 2H"}, // aces full
                      MadeHand{"double-double-bonus", "AS AH AD AC 2H"},
                      MadeHand{"double-double-bonus", "AS AH AD 3C 3H"},
                      MadeHand{"triple-double-bonus", "AS AH AD 2C 2H"},
                      MadeHand{"triple-double-bonus", "3S 3H 3D 3C AH"},
                      MadeHand{"bonus-poker-deluxe", "7S 7H 7D 7C 2H"},
                      MadeHand{"aces-and-faces", "KS KH KD KC 2H"},
                      MadeHand{"super-aces", "AS AH AD AC 9H"},
                      MadeHand{"kestrel", "TS JS QS KS AS"}),
    [](const auto& p) {
        std::string name = test::TestNameOf(p.param.game) + "_";
        for (const char c : std::string(p.param.hand))
            if (c != ' ')
                name += c;
        return name + "_" + std::to_string(p.index);
    });

} // namespace
