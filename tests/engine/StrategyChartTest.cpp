// The strategy chart of 9/6 Jacks or Better made from the exact analysis:
// its figures against optimal play, its check against the analyzer's own
// values of every deal, and the patterns every published chart of that
// table has, in the order they have them.
#include "engine/StrategyChart.h"

#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/GameFixtures.h"

#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>

using namespace kestrel;

namespace {

using test::Faces;
using test::GameNamed;
using test::HoldOf;

class NineSixChart : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const Game& game = GameNamed("jacks-or-better");
        chart_ = new StrategyChart(BuildStrategyChart(game, game.defaultPays));
        check_ = new ChartCheck(CheckStrategyChart(*chart_));
    }
    static void TearDownTestSuite() {
        delete check_;
        delete chart_;
    }

    // The line of the chart that a hold of a deal is on.
    static size_t LineOf(const char* hand, const char* hold) {
        const auto pattern = PatternOfHold(chart_->ChartGame(), Faces(hand), HoldOf(hold));
        EXPECT_TRUE(pattern.has_value()) << hand << " " << hold;
        const auto line = pattern ? chart_->LineOf(*pattern) : std::nullopt;
        EXPECT_TRUE(line.has_value()) << hand << " " << hold << " is on no line";
        return line.value_or(chart_->Lines().size());
    }

    static StrategyChart* chart_;
    static ChartCheck* check_;
};

StrategyChart* NineSixChart::chart_ = nullptr;
ChartCheck* NineSixChart::check_ = nullptr;

TEST_F(NineSixChart, MeetsItsGoalAgainstOptimalPlay) {
    EXPECT_LE(chart_->Lines().size(), 40u);
    EXPECT_NEAR(check_->optimal.expectedReturn, 0.995439, 5e-7);
    EXPECT_LE(check_->LossPercent(), 0.02);
    EXPECT_GE(check_->LossPercent(), 0.0);
    EXPECT_GT(check_->dealsBelowBest, 0);
}

// The check's figure is the return of the chart's holds counted with the
// analyzer's own values of every deal; its optimal play is the analyzer's,
// final hand by final hand.
TEST_F(NineSixChart, CheckEqualsTheChartsHoldsPlayedThroughTheAnalyzersValues) {
    const Game& game = chart_->ChartGame();
    double total = 0;
    std::mutex mutex;
    AnalyzeEveryDealClass(game, chart_->Pays(),
                          [&](size_t, const DealClass& deal, const GameHandAnalysis& analysis) {
                              const unsigned hold = chart_->HoldFor(deal.faces);
                              for (const GameHoldOutcome& outcome : analysis.holds)
                                  if (outcome.hold == hold) {
                                      const std::lock_guard lock(mutex);
                                      total += deal.dealCount * outcome.expectedValue;
                                  }
                          });
    EXPECT_NEAR(check_->chart.expectedReturn, total / static_cast<double>(DealCount(game)), 1e-12);

    const GameAnalysis optimal = AnalyzeGame(game, chart_->Pays());
    EXPECT_EQ(check_->optimal.weightDenominator, optimal.weightDenominator);
    EXPECT_EQ(check_->optimal.categoryWeight, optimal.categoryWeight);
    EXPECT_EQ(check_->chart.weightDenominator, optimal.weightDenominator);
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
    for (const ChartLine& line : chart_->Lines())
        EXPECT_TRUE(words.insert(line.words).second) << line.words << " twice";
    for (const char* expected :
         {"Four to a royal flush", "Pair of jacks or better", "Three to a royal flush", "Low pair",
          "Suited queen\u2013jack", "Discard everything"})
        EXPECT_EQ(words.count(expected), 1u) << expected;
    const std::vector<std::string> text = chart_->Text();
    ASSERT_EQ(text.size(), chart_->Lines().size());
    EXPECT_EQ(text.front(), " 1. " + chart_->Lines().front().words);
    EXPECT_EQ(text.back(), std::to_string(text.size()) + ". Discard everything");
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

} // namespace
