// SPDX-License-Identifier: GPL-3.0-or-later
// The strategy record page of the statistics window and the review of the
// costliest mistakes: the figures as shown and read, the S key between the
// statistics and the strategy record, and every hold of a mistake's hand.
#include "dialogs/Dialogs.h"
#include "dialogs/MistakesWindow.h"
#include "dialogs/StatisticsWindow.h"
#include "engine/HoldJudge.h"
#include "tests/dialogs/DialogFixture.h"

#include <QAccessible>
#include <QListWidget>
#include <QTableWidget>
#include <array>

namespace kestrel::dialogs {
namespace {

using namespace test;

constexpr uint8_t Of(int rank, Suit suit) {
    return Card::Of(rank, suit).index;
}

// Jacks with nothing else: keeping the jacks (keys 1 2) is best by far.
constexpr std::array<uint8_t, kSlotCount> kJacks = {Of(11, Suit::Spades), Of(11, Suit::Diamonds),
                                                    Of(2, Suit::Clubs), Of(5, Suit::Hearts),
                                                    Of(9, Suit::Spades)};
constexpr unsigned kJacksHeld = 0b00011;
constexpr unsigned kNineKept = 0b10000;

// Two hands of today's machine at a bet of 2: the best hold, then a mistake.
StrategyRecord TwoHands() {
    StrategyRecord record;
    record.Add(DefaultGame(), DefaultGame().defaultPays, kJacks, kJacksHeld, 2, 2);
    record.Add(DefaultGame(), DefaultGame().defaultPays, kJacks, kNineKept, 2, -2);
    return record;
}

class StrategyPage : public DialogTest {
  protected:
    void OpenOn(StatisticsWindow::Page page, const StrategyRecord& record,
                std::function<void(StatisticsWindow&)> inside) {
        bool ran = false;
        WhenOpen<StatisticsWindow>([&](StatisticsWindow& d) {
            ran = true;
            inside(d);
        });
        ShowStatistics(owner, deps, run, record, {}, page == StatisticsWindow::Page::Strategy);
        UntilModalClosed();
        EXPECT_TRUE(ran);
    }
    static QString Text(const StatisticsWindow& d, const char* label) {
        return d.Ctl<ui::Label>(label)->Caption();
    }
    static QString Spoken(const StatisticsWindow& d, const char* label) {
        return QAccessible::queryAccessibleInterface(d.Ctl<ui::Label>(label))
            ->text(QAccessible::Name);
    }
};

TEST_F(StrategyPage, ShowsTheFiguresOfTheRecordEachReadWithItsCaption) {
    const StrategyRecord record = TwoHands();
    const HoldJudgement mistake =
        JudgeHold(DefaultGame(), DefaultGame().defaultPays, kJacks, kNineKept, 2);
    const QString lost = QString::number(mistake.CostInCoins(), 'f', 2) + " coins";
    OpenOn(StatisticsWindow::Page::Strategy, record, [&](StatisticsWindow& d) {
        EXPECT_EQ(d.ShownPage(), StatisticsWindow::Page::Strategy);
        EXPECT_EQ(d.windowTitle(), "Brindle - Strategy");
        EXPECT_EQ(Text(d, "handsJudgedValue"), "2");
        EXPECT_EQ(Text(d, "handsPerfectValue"), "1");
        EXPECT_EQ(Text(d, "accuracyValue"), "50.0 %");
        EXPECT_EQ(Text(d, "coinsLostValue"), lost);
        EXPECT_EQ(Spoken(d, "accuracyValue"), "Accuracy: 50.0 %");
        EXPECT_EQ(Spoken(d, "coinsLostValue"), "Lost to Mistakes: " + lost);
        EXPECT_FALSE(d.Ctl<ui::TransparentPicture>("payTable")->isVisible());
        EXPECT_FALSE(d.Ctl<ui::Label>("handsPlayedValue")->isVisible());
        EXPECT_TRUE(d.Ctl<ui::PictureButton>("mistakesButton")->isVisible());
        // The values stand in one column right of the captions.
        const double column = d.Controls().Find("handsJudgedValue")->Left();
        for (const char* name :
             {"handsPerfectValue", "accuracyValue", "coinsLostValue", "returnValue", "luckValue"})
            EXPECT_DOUBLE_EQ(d.Controls().Find(name)->Left(), column) << name;
    });
}

TEST_F(StrategyPage, TheSKeySwitchesBetweenTheStatisticsAndTheRecordOnly) {
    run.handsPlayed = 7;
    OpenOn(StatisticsWindow::Page::Statistics, TwoHands(), [&](StatisticsWindow& d) {
        // The statistics page looks as it always has: no strategy control.
        EXPECT_FALSE(d.Ctl<ui::PictureButton>("mistakesButton")->isVisible());
        EXPECT_FALSE(d.Ctl<ui::Label>("accuracyValue")->isVisible());
        const QPoint okAt = d.Ctl<ui::PictureButton>("okButton")->pos();

        KeyToFocus(Qt::Key_S);
        EXPECT_EQ(d.ShownPage(), StatisticsWindow::Page::Strategy);
        EXPECT_TRUE(d.Ctl<ui::Label>("accuracyValue")->isVisible());
        EXPECT_FALSE(d.Ctl<ui::Label>("handsPlayedValue")->isVisible());
        EXPECT_NE(d.Ctl<ui::PictureButton>("okButton")->pos(), okAt);

        KeyToFocus(Qt::Key_S);
        EXPECT_EQ(d.ShownPage(), StatisticsWindow::Page::Statistics);
        EXPECT_EQ(Text(d, "handsPlayedValue"), "7");
        EXPECT_FALSE(d.Ctl<ui::PictureButton>("mistakesButton")->isVisible());
        EXPECT_EQ(d.Ctl<ui::PictureButton>("okButton")->pos(), okAt);
    });
    // The pay table page has no other page.
    WhenOpen<StatisticsWindow>([&](StatisticsWindow& d) {
        KeyToFocus(Qt::Key_S);
        EXPECT_EQ(d.ShownPage(), StatisticsWindow::Page::PayTable);
    });
    ShowPayoffs(owner, deps);
    UntilModalClosed();
}

TEST_F(StrategyPage, MistakesOpensTheReviewOverTheWindow) {
    OpenOn(StatisticsWindow::Page::Strategy, TwoHands(), [&](StatisticsWindow& d) {
        ClickOn(d.Ctl<ui::PictureButton>("mistakesButton"));
        auto* review = d.findChild<MistakesWindow*>();
        ASSERT_NE(review, nullptr);
        EXPECT_TRUE(review->isVisible());
        EXPECT_EQ(review->MistakeList()->count(), 1);
        review->close();
    });
}

struct FiguresCase {
    const char* name;
    std::vector<std::pair<unsigned, int64_t>> hands; // hold of kJacks at bet 1, coins won
    std::array<const char*, 6> shown;
};

void PrintTo(const FiguresCase& c, std::ostream* os) {
    *os << c.name;
}

class StrategyFiguresShown : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(StrategyFiguresShown, AsTheRecordSays) {
    StrategyRecord record;
    for (const auto& [hold, coins] : GetParam().hands)
        record.Add(DefaultGame(), DefaultGame().defaultPays, kJacks, hold, 1, coins);
    const StrategyFigures f = FormatStrategy(record);
    const std::array<QString, 6> shown = {f.handsJudged, f.handsPerfect,  f.accuracy,
                                          f.coinsLost,   f.returnOfHolds, f.luck};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], GetParam().shown[i]) << i;
}

// kJacks at a bet of 1 keeping the jacks gives back 2.5264 a coin (a win
// keeps the bet), and every draw to the jacks pays: 1.5264 coins expected.
// Kept jacks that stay a pair win 1 (luck -0.53); that become three of a
// kind win 3 (luck +1.47). Keeping only the nine gives back 0.4585 a coin: a
// mistake of 2.07 coins, the holds return (2.5264 + 0.4585) / (2 x 2.5264)
// = 59.07 % of the best; 0.54 coins were expected to be lost and 1 was:
// luck -0.46, -0.98 with the jacks' -0.53.
INSTANTIATE_TEST_SUITE_P(
    Records, StrategyFiguresShown,
    ::testing::Values(
        FiguresCase{"NoHand", {}, {"0", "0", "0.0 %", "0.00 coins", "100.00 %", "0.00 coins"}},
        FiguresCase{"PairStaysAPair",
                    {{kJacksHeld, 1}},
                    {"1", "1", "100.0 %", "0.00 coins", "100.00 %", "-0.53 coins"}},
        FiguresCase{"PairBecomesThree",
                    {{kJacksHeld, 3}},
                    {"1", "1", "100.0 %", "0.00 coins", "100.00 %", "+1.47 coins"}},
        FiguresCase{"OneMistakeOfTwo",
                    {{kJacksHeld, 1}, {kNineKept, -1}},
                    {"2", "1", "50.0 %", "2.07 coins", "59.07 %", "-0.98 coins"}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the review -------------------------------------------------------------------

TEST(MistakesReview, ListsTheMistakesAndShowsEveryHoldOfThePickedOneBestFirst) {
    const StrategyRecord record = TwoHands();
    MistakesWindow review(record.CostliestMistakes());
    review.show();
    ASSERT_EQ(review.MistakeList()->count(), 1);
    const QString line = review.MistakeList()->item(0)->text();
    EXPECT_TRUE(
        line.startsWith(QString::fromUtf8("Hand 2: J\u2660 J\u2666 2\u2663 5\u2665 [9\u2660]")))
        << line.toStdString();
    EXPECT_TRUE(
        line.contains(QString::fromUtf8("best: [J\u2660] [J\u2666] 2\u2663 5\u2665 9\u2660")))
        << line.toStdString();

    QTableWidget* holds = review.HoldTable();
    ASSERT_EQ(holds->rowCount(), 32);
    // The same figures as the analyzer's: best first, each to four places.
    const GameHandAnalysis analysis = AllHoldsOf(record.CostliestMistakes()[0]);
    for (int row = 0; row < 32; ++row) {
        EXPECT_EQ(holds->item(row, 2)->text(),
                  QString::number(analysis.holds[size_t(row)].expectedValue, 'f', 4))
            << row;
        if (row > 0) {
            EXPECT_GE(analysis.holds[size_t(row - 1)].expectedValue,
                      analysis.holds[size_t(row)].expectedValue);
        }
    }
    EXPECT_EQ(holds->item(0, 0)->text(), "1 2");
    EXPECT_TRUE(holds->item(0, 1)->text().endsWith("(best)"));
    int yours = -1;
    for (int row = 0; row < 32; ++row) {
        if (holds->item(row, 1)->text().endsWith("(yours)"))
            yours = row;
    }
    ASSERT_GT(yours, 0);
    EXPECT_EQ(holds->item(yours, 0)->text(), "5");
}

TEST(MistakesReview, WithNoMistakeSaysSoAndShowsNoHold) {
    StrategyRecord record;
    record.Add(DefaultGame(), DefaultGame().defaultPays, kJacks, kJacksHeld, 1, 1);
    MistakesWindow review(record.CostliestMistakes());
    EXPECT_EQ(review.MistakeList()->count(), 0);
    EXPECT_EQ(review.HoldTable()->rowCount(), 0);
}

TEST(MistakesReview, NamesTheJokerAndTensInFull) {
    EXPECT_EQ(ShortCardText(Card::Joker()), "Joker");
    EXPECT_EQ(ShortCardText(Card::Of(10, Suit::Hearts)), QString::fromUtf8("10\u2665"));
    EXPECT_EQ(ShortCardText(Card::Of(1, Suit::Clubs)), QString::fromUtf8("A\u2663"));
}

} // namespace
} // namespace kestrel::dialogs
