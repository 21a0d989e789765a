// SPDX-License-Identifier: GPL-3.0-or-later
// Every hold judged at DRAW: the warning before a weaker draw when the
// player asked for it, and the strategy record of the run either way.
#include "engine/StrategyChart.h"
#include "table/StrategyChartTopic.h"
#include "tests/table/TableHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

// Jacks and nothing else: keeping the jacks (1 2) gives back 2.5264 a coin
// (a win keeps the bet), keeping only the nine (5) 0.4585.
const std::vector<int> kJacks = {CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H),
                                 CardOf(9, S)};
const std::vector<int> kFiveCards = {CardOf(3, C), CardOf(4, C), CardOf(6, D), CardOf(7, D),
                                     CardOf(8, C)};
const std::string kNineWarning =
    "Best hold: 1 2 returns 2.5264 a coin; yours 0.4585. DRAW again to keep yours.";

class Trainer : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Open();
        h.settings.sound = false;
        h.settings.keyLabels = false;
        h.settings.warnWeakerDraw = true;
    }
    // Presses DRAW the way the player does, and shows whatever follows.
    void PressDraw() {
        h.table->DrawCards();
        h.Run();
    }
    TableHarness h;
};

TEST_F(Trainer, AWeakerHoldIsHeldBackOnceWithTheBestHoldAndBothReturns) {
    h.Deal(kJacks);
    h.ClickCard(5);
    h.cards.queue.assign(kFiveCards.begin(), kFiveCards.end());

    PressDraw();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "A BETTER HOLD");
    EXPECT_EQ(h.messages[0].text.toStdString(), kNineWarning);
    // Nothing was drawn: the cards, the holds and the balance stand.
    EXPECT_EQ(h.machine.Phase(), HandPhase::Holding);
    EXPECT_EQ(h.machine.HeldMask(), 0b10000u);
    EXPECT_EQ(h.ShownFace(1), CardOf(11, S));
    EXPECT_EQ(h.table->Strategy().HandsJudged(), 0);

    // DRAW again with the same hold draws it.
    PressDraw();
    EXPECT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.machine.Phase(), HandPhase::BetweenHands);
    EXPECT_EQ(h.table->Strategy().HandsJudged(), 1);
    EXPECT_EQ(h.table->Strategy().HandsPlayedPerfectly(), 0);
}

TEST_F(Trainer, ChangingAHoldArmsTheWarningAgainEvenForTheSameHold) {
    h.Deal(kJacks);
    h.ClickCard(5);
    PressDraw();
    h.ClickCard(5);
    h.ClickCard(5); // released and held again: the same hold as warned about
    PressDraw();
    EXPECT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.machine.Phase(), HandPhase::Holding);
}

TEST_F(Trainer, TheBestHoldDrawsAtOnce) {
    h.Deal(kJacks);
    h.Draw({1, 2}, {CardOf(2, D), CardOf(3, H), CardOf(4, S)});
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(h.machine.Phase(), HandPhase::BetweenHands);
    EXPECT_EQ(h.table->Strategy().HandsPlayedPerfectly(), 1);
}

TEST_F(Trainer, WithTheWarningOffEveryHoldDrawsAndIsStillJudged) {
    h.settings.warnWeakerDraw = false;
    h.Deal(kJacks);
    h.Draw({5}, kFiveCards);
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(h.machine.Phase(), HandPhase::BetweenHands);
    h.Deal(kJacks);
    h.Draw({1, 2}, {CardOf(2, D), CardOf(3, H), CardOf(4, S)});

    const StrategyRecord& record = h.table->Strategy();
    EXPECT_EQ(record.HandsJudged(), 2);
    EXPECT_EQ(record.HandsPlayedPerfectly(), 1);
    ASSERT_EQ(record.CostliestMistakes().size(), 1u);
    EXPECT_EQ(record.CostliestMistakes()[0].handNumber, 1);
    EXPECT_EQ(record.CostliestMistakes()[0].judgement.hold, 0b10000u);
    // The nine drew to nothing (lost 1), the jacks stayed a pair (won 1).
    EXPECT_EQ(record.ActualCoins(), 0);
    EXPECT_NEAR(record.CoinsLostToMistakes(), 2.526364 - 0.458498, 1e-6);
}

TEST_F(Trainer, TheSKeyAsksForTheStrategyRecordBetweenHandsAndWhileHolding) {
    int asked = 0;
    QObject::connect(h.table.get(), &TableWindow::StrategyWanted, [&asked] { ++asked; });
    h.Key(Qt::Key_S);
    EXPECT_EQ(asked, 1);
    h.Deal(kJacks);
    h.Key(Qt::Key_S);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(h.machine.Phase(), HandPhase::Holding);
}

} // namespace
} // namespace kestrel::test

namespace kestrel::test {
namespace {

// The help's chart page: worked out off the GUI thread once per game and
// table, the page saying so meanwhile; a choice made meanwhile wins.
TEST(StrategyChartPage, IsWorkedOutOnceAWorkerHasMadeItAndFollowsTheGameChosen) {
    StrategyChartTopic topic;
    std::vector<StrategyChartTopic::Lines> got;
    auto deliver = [&got](StrategyChartTopic::Lines lines) { got.push_back(std::move(lines)); };

    topic.Request(deliver);
    ASSERT_EQ(got.size(), 1u); // at once: the chart is being worked out
    EXPECT_TRUE(got[0].at(0).startsWith("Working out the chart for Kestrel"));
    EXPECT_TRUE(topic.Working());
    ASSERT_TRUE(QTest::qWaitFor([&got] { return got.size() == 2; }, 60000));
    const StrategyChartTopic::Lines expected =
        StrategyChartPage(DefaultGame(), DefaultGame().defaultPays,
                          StrategyChartText(DefaultGame(), DefaultGame().defaultPays));
    EXPECT_EQ(got[1], expected);
    EXPECT_TRUE(std::find(expected.begin(), expected.end(), "19. Discard everything") !=
                expected.end());

    // Asked again: at once, from what was made.
    topic.Request(deliver);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], expected);
    EXPECT_FALSE(topic.Working());

    // Another game chosen while its chart is worked out for the one before:
    // the page ends with the chart of the last choice.
    const Game& jacks = *FindGame("jacks-or-better");
    const Game& bonus = *FindGame("bonus-poker");
    topic.Choose(jacks, jacks.defaultPays);
    topic.Request(deliver);
    const size_t beforeBonus = got.size();
    topic.Choose(bonus, bonus.defaultPays);
    // The page waiting says at once which chart it waits for now.
    ASSERT_EQ(got.size(), beforeBonus + 1);
    EXPECT_TRUE(got.back().at(0).startsWith("Working out the chart for Bonus Poker"))
        << got.back().at(0).toStdString();
    // (The first chart's end starts the second at once.)
    ASSERT_TRUE(QTest::qWaitFor([&topic] { return !topic.Working(); }, 60000));
    ASSERT_EQ(got.size(), beforeBonus + 2);
    EXPECT_TRUE(got.back().at(0).startsWith("The chart for Bonus Poker"))
        << got.back().at(0).toStdString();
    for (const StrategyChartTopic::Lines& page : got)
        EXPECT_FALSE(page.at(0).startsWith("The chart for Jacks or Better"))
            << "the chart of a game chosen before the last was shown";
    topic.Request(deliver);
    EXPECT_TRUE(got.back().at(0).contains("Bonus Poker")) << got.back().at(0).toStdString();
}

} // namespace
} // namespace kestrel::test

namespace kestrel::test {
namespace {

struct ChartWordsCase {
    const char* name;
    std::string_view game;
    std::vector<std::string> chart;
    std::vector<const char*> defined; // the start of each definition the page gives
};

void PrintTo(const ChartWordsCase& c, std::ostream* os) {
    *os << c.name;
}

class ChartWords : public ::testing::TestWithParam<ChartWordsCase> {};

// The page says what the words of its lines mean, for the game played, and
// only the words its lines use.
TEST_P(ChartWords, AreDefinedOnThePageWhereTheLinesUseThem) {
    const Game& game = *FindGame(GetParam().game);
    const std::vector<QString> page = StrategyChartPage(game, game.defaultPays, GetParam().chart);
    std::vector<QString> definitions;
    for (const QString& line : page)
        if (line.startsWith("- "))
            definitions.push_back(line);
    ASSERT_EQ(definitions.size(), GetParam().defined.size());
    for (size_t d = 0; d < definitions.size(); ++d)
        EXPECT_TRUE(definitions[d].startsWith(GetParam().defined[d]))
            << definitions[d].toStdString();
    for (const std::string& line : GetParam().chart)
        EXPECT_NE(std::find(page.begin(), page.end(), QString::fromStdString(line).trimmed()),
                  page.end())
            << line << " is not on the page as a numbered line of its own";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ChartWords,
    ::testing::Values(
        ChartWordsCase{"JacksHighCardsAndGaps",
                       "jacks-or-better",
                       {" 1. Four to a straight flush with 1 gap", " 2. Two suited high cards"},
                       {"- High card: a jack, queen, king or ace", "- Gap:", "- Suited:"}},
        ChartWordsCase{"JokerPokerHighCards",
                       "joker-poker",
                       {"1. One joker: a high card"},
                       {"- High card: a king or an ace"}},
        ChartWordsCase{"DeucesGapCountsTheDeuce",
                       "deuces-wild",
                       {"1. No deuce: three to a straight flush with 1 gap"},
                       {"- Gap:"}},
        ChartWordsCase{
            "NoWordsNoDefinitions", "kestrel", {"1. Low pair", "2. Discard everything"}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ChartWords, DeucesWildSaysADeuceInAStraightCountsAsAGap) {
    const Game& deuces = *FindGame("deuces-wild");
    const std::vector<QString> page = StrategyChartPage(
        deuces, deuces.defaultPays, {"1. No deuce: four to a straight with 1 gap"});
    const auto gap = std::find_if(page.begin(), page.end(),
                                  [](const QString& line) { return line.startsWith("- Gap:"); });
    ASSERT_NE(gap, page.end());
    EXPECT_TRUE(gap->contains("a straight with a 2 in it counts as a gap"));
}

} // namespace
} // namespace kestrel::test
