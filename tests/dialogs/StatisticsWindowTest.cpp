// SPDX-License-Identifier: GPL-3.0-or-later
// The payoffs and statistics window: the page it opens on, the figures of
// the statistics page in an English locale, their colours and the value
// column.
#include "dialogs/StatisticsWindow.h"

#include "dialogs/Dialogs.h"
#include "tests/dialogs/DialogFixture.h"

#include <array>

namespace kestrel::dialogs {
namespace {

using namespace test;

constexpr std::array<const char*, 11> kStatisticsLabels = {
    "statisticsTitle", "handsPlayedCaption", "handsWonCaption",  "percentCaption",
    "winningsCaption", "startCaption",       "handsPlayedValue", "handsWonValue",
    "winningsValue",   "percentValue",       "startValue"};

class StatisticsWindowTest : public DialogTest {
  protected:
    // Opens the window over the table the way `show` does it and runs
    // `inside` while it is open.
    void Open(const std::function<void()>& show, std::function<void(StatisticsWindow&)> inside) {
        bool ran = false;
        WhenOpen<StatisticsWindow>([&](StatisticsWindow& d) {
            ran = true;
            inside(d);
        });
        show();
        UntilModalClosed();
        EXPECT_TRUE(ran);
    }
    void OpenAsIs(std::function<void(StatisticsWindow&)> inside) {
        Open([this] { owner.ShowModalDialog(std::make_unique<StatisticsWindow>(deps, page, run)); },
             std::move(inside));
    }
    static QString Text(const StatisticsWindow& d, const char* label) {
        return d.Ctl<ui::Label>(label)->Caption();
    }
    StatisticsWindow::Page page = StatisticsWindow::Page::Statistics;
};

// ---- Statistics figures ----------------------------------------------------------

struct Figures {
    const char* name;
    int32_t played, won, credits;
    const char* playedText;
    const char* wonText;
    const char* percent;
    const char* outcome;
    const char* amount;
    uint32_t colour;
};

void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.name;
}

class StatisticsFigures : public StatisticsWindowTest,
                          public ::testing::WithParamInterface<Figures> {};

TEST_P(StatisticsFigures, ShowTheCountsPercentageAndOutcome) {
    const Figures& f = GetParam();
    run.handsPlayed = f.played;
    run.handsWon = f.won;
    run.balance = f.credits;
    Open([this] { ShowStatistics(owner, deps, run); },
         [&](StatisticsWindow& d) {
             EXPECT_EQ(Text(d, "handsPlayedValue"), f.playedText);
             EXPECT_EQ(Text(d, "handsWonValue"), f.wonText);
             EXPECT_EQ(Text(d, "percentValue"), f.percent);
             EXPECT_EQ(Text(d, "startValue"), "0");
             EXPECT_EQ(Text(d, "winningsCaption"), f.outcome);
             EXPECT_EQ(Text(d, "winningsValue"), f.amount);
             EXPECT_EQ(d.Ctl<ui::Label>("winningsCaption")->ForeColor(), f.colour);
             EXPECT_EQ(d.Ctl<ui::Label>("winningsValue")->ForeColor(), f.colour);
             EXPECT_EQ(d.Ctl<ui::Label>("handsPlayedValue")->ForeColor(), kNavy);
             ClickOn(d.Ctl<ui::PictureButton>("okButton"));
             EXPECT_TRUE(d.IsClosed());
         });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsFigures,
    ::testing::Values(
        Figures{"NoHandYet", 0, 0, 0, "0", "0", "0 %", "Winnings:", "0", kNavy},
        Figures{"OneOfThree", 3, 1, 0, "3", "1", "33 %", "Winnings:", "0", kNavy},
        Figures{"TwoOfThree", 3, 2, 0, "3", "2", "67 %", "Winnings:", "0", kNavy},
        Figures{"OneOfEightRoundsHalfUp", 8, 1, 0, "8", "1", "13 %", "Winnings:", "0", kNavy},
        Figures{"AllWon", 3, 3, 0, "3", "3", "100 %", "Winnings:", "0", kNavy},
        Figures{"NoneWon", 5, 0, -5, "5", "0", "0 %", "Losses:", "5", kDarkRed},
        Figures{"Losses", 40, 10, -1250, "40", "10", "25 %", "Losses:", "1,250", kDarkRed},
        Figures{"Winnings", 1234567, 345678, 12345, "1,234,567", "345,678", "28 %",
                "Winnings:", "12,345", kNavy},
        Figures{"LowestBalance", 2, 1, INT32_MIN, "2", "1", "50 %", "Losses:", "2,147,483,648",
                kDarkRed}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Pages ------------------------------------------------------------------------

struct PageCase {
    const char* name;
    StatisticsWindow::Page page;
    bool payoffs;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class Pages : public StatisticsWindowTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pages, EachPageShowsOnlyItsOwnControls) {
    page = GetParam().page;
    const bool payoffs = GetParam().payoffs;
    OpenAsIs([&](StatisticsWindow& d) {
        const QString caption = payoffs ? "Brindle - Payoffs" : "Brindle - Statistics";
        EXPECT_EQ(d.Ctl<ui::Label>("captionText")->Caption(), caption);
        EXPECT_EQ(d.windowTitle(), caption);
        auto* table = d.Ctl<ui::TransparentPicture>("payTable");
        EXPECT_EQ(table->isVisible(), payoffs);
        EXPECT_TRUE(SamePicture(table->Picture(), kestrel::Picture("dialogs/payoffs")));
        for (const char* label : kStatisticsLabels)
            EXPECT_EQ(d.Ctl<ui::Label>(label)->isVisible(), !payoffs) << label;
        EXPECT_TRUE(d.Ctl<ui::PictureButton>("okButton")->isVisible());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Page, Pages,
    ::testing::Values(PageCase{"PayTable", StatisticsWindow::Page::PayTable, true},
                      PageCase{"Statistics", StatisticsWindow::Page::Statistics, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StatisticsWindowTest, ThePayoffsPathShowsThePayTableAndTheCloseButtonCloses) {
    Open([this] { ShowPayoffs(owner, deps); },
         [&](StatisticsWindow& d) {
             EXPECT_EQ(d.ShownPage(), StatisticsWindow::Page::PayTable);
             EXPECT_TRUE(d.Ctl<ui::TransparentPicture>("payTable")->isVisible());
             EXPECT_EQ(hook.Hooked(), &d);
             EXPECT_FALSE(owner.CaptionActive());
             ClickOn(d.Ctl<ui::CaptionButton>("closeButton"));
             EXPECT_TRUE(d.IsClosed());
         });
    EXPECT_EQ(hook.Hooked(), &owner);
    EXPECT_TRUE(owner.CaptionActive());
}

TEST_F(StatisticsWindowTest, EscapeIsOk) {
    Open([this] { ShowStatistics(owner, deps, run); },
         [&](StatisticsWindow& d) {
             KeyToFocus(Qt::Key_Escape);
             EXPECT_TRUE(d.IsClosed());
         });
    EXPECT_EQ(hook.Hooked(), &owner);
}

TEST_F(StatisticsWindowTest, EveryOpeningShowsTheCountsOfThatMoment) {
    run.handsPlayed = 1;
    Open([this] { ShowStatistics(owner, deps, run); },
         [&](StatisticsWindow& d) { EXPECT_EQ(Text(d, "handsPlayedValue"), "1"); });
    run.handsPlayed = 2;
    run.handsWon = 1;
    Open([this] { ShowStatistics(owner, deps, run); },
         [&](StatisticsWindow& d) {
             EXPECT_EQ(Text(d, "handsPlayedValue"), "2");
             EXPECT_EQ(Text(d, "percentValue"), "50 %");
         });
}

TEST_F(StatisticsWindowTest, TheValuesStandInAColumnRightOfTheCaptionsSizedToTheirText) {
    run.handsPlayed = 1234567;
    run.balance = -98765;
    Open([this] { ShowStatistics(owner, deps, run); },
         [&](StatisticsWindow& d) {
             const ui::Control* first = d.Controls().Find("handsPlayedCaption");
             const double column = first->Left() + first->Width() + kValueColumnGap;
             EXPECT_DOUBLE_EQ(column, 2520);
             for (const char* name :
                  {"handsWonCaption", "percentCaption", "winningsCaption", "startCaption"}) {
                 const ui::Control* caption = d.Controls().Find(name);
                 EXPECT_DOUBLE_EQ(caption->Left() + caption->Width(), 2385) << name;
             }
             for (const char* name : {"handsPlayedValue", "handsWonValue", "winningsValue",
                                      "percentValue", "startValue"}) {
                 const ui::Control* value = d.Controls().Find(name);
                 EXPECT_DOUBLE_EQ(value->Left(), column) << name;
                 auto* label = d.Ctl<ui::Label>(name);
                 EXPECT_EQ(label->size(), label->sizeHint()) << name;
                 EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->Caption()))
                     << name;
             }
             auto* title = d.Ctl<ui::Label>("statisticsTitle");
             EXPECT_EQ(title->Caption(), "Game Statistics");
             EXPECT_TRUE(title->font().bold());
             EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 12);
             EXPECT_EQ(title->ForeColor(), kStatsTitleGreen);
             EXPECT_EQ(title->Alignment(), ui::TextAlign::Center);
         });
}

} // namespace
} // namespace kestrel::dialogs
