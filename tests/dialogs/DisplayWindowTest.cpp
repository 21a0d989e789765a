// The payoffs and statistics window: which page DispMode opens, the figures of
// the statistics page in an English locale, their colours and the value
// column.
#include "dialogs/DisplayWindow.h"

#include "tests/dialogs/DialogFixture.h"
#include "dialogs/Dialogs.h"

#include <array>

namespace kestrel::dialogs {
namespace {

using namespace test;

constexpr std::array<const char*, 11> kStatisticsLabels = {
    "lblStats",  "lbl1",   "lbl2",        "lbl3",       "lbl4",    "lbl5",
    "lblPlayed", "lblWon", "lblWinnings", "lblPercent", "lblStart"};

class DisplayWindowTest : public DialogTest {
  protected:
    // Opens the window over the table the way `show` does it and runs
    // `inside` while it is open.
    void Open(const std::function<void()>& show, std::function<void(DisplayWindow&)> inside) {
        bool ran = false;
        WhenOpen<DisplayWindow>([&](DisplayWindow& d) {
            ran = true;
            inside(d);
        });
        show();
        EXPECT_TRUE(ran);
    }
    void OpenAsIs(std::function<void(DisplayWindow&)> inside) {
        Open([this] { owner.ShowModalDialog(std::make_unique<DisplayWindow>(deps)); },
             std::move(inside));
    }
    static QString Text(const DisplayWindow& d, const char* label) {
        return d.Ctl<ui::Label>(label)->Caption();
    }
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

class StatisticsFigures : public DisplayWindowTest,
                          public ::testing::WithParamInterface<Figures> {};

TEST_P(StatisticsFigures, ShowTheCountsPercentageAndOutcome) {
    const Figures& f = GetParam();
    vars.HandsPlayed = f.played;
    vars.HandsWon = f.won;
    vars.Credits = f.credits;
    Open([this] { ShowStatistics(owner, deps); },
         [&](DisplayWindow& d) {
             EXPECT_EQ(Text(d, "lblPlayed"), f.playedText);
             EXPECT_EQ(Text(d, "lblWon"), f.wonText);
             EXPECT_EQ(Text(d, "lblPercent"), f.percent);
             EXPECT_EQ(Text(d, "lblStart"), "0");
             EXPECT_EQ(Text(d, "lbl4"), f.outcome);
             EXPECT_EQ(Text(d, "lblWinnings"), f.amount);
             EXPECT_EQ(d.Ctl<ui::Label>("lbl4")->ForeColor(), f.colour);
             EXPECT_EQ(d.Ctl<ui::Label>("lblWinnings")->ForeColor(), f.colour);
             EXPECT_EQ(d.Ctl<ui::Label>("lblPlayed")->ForeColor(), kNavy);
             ClickOn(d.Ctl<ui::IButton>("cmdOK"));
             EXPECT_TRUE(d.IsUnloaded());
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
    int16_t dispMode;
    bool payoffs;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class Pages : public DisplayWindowTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pages, DispModeOneShowsOnlyThePayTableAnyOtherTheStatistics) {
    vars.DispMode = GetParam().dispMode;
    const bool payoffs = GetParam().payoffs;
    OpenAsIs([&](DisplayWindow& d) {
        const QString caption = payoffs ? "Brindle - Payoffs" : "Brindle - Statistics";
        EXPECT_EQ(d.Ctl<ui::Label>("FormCaption")->Caption(), caption);
        EXPECT_EQ(d.windowTitle(), caption);
        auto* table = d.Ctl<ui::ImgTrans>("Payoffs");
        EXPECT_EQ(table->isVisible(), payoffs);
        EXPECT_TRUE(SamePicture(table->Picture(), kestrel::Picture("dialogs/payoffs")));
        for (const char* label : kStatisticsLabels)
            EXPECT_EQ(d.Ctl<ui::Label>(label)->isVisible(), !payoffs) << label;
        EXPECT_TRUE(d.Ctl<ui::IButton>("cmdOK")->isVisible());
    });
}

INSTANTIATE_TEST_SUITE_P(DispMode, Pages,
                         ::testing::Values(PageCase{"Zero", 0, false}, PageCase{"One", 1, true},
                                           PageCase{"Two", 2, false}, PageCase{"Seven", 7, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DisplayWindowTest, ThePayoffsButtonPathSetsThePageAndTheCloseButtonCloses) {
    vars.DispMode = 2;
    Open([this] { ShowPayoffs(owner, deps); },
         [&](DisplayWindow& d) {
             EXPECT_EQ(vars.DispMode, 1);
             EXPECT_TRUE(d.Ctl<ui::ImgTrans>("Payoffs")->isVisible());
             EXPECT_EQ(hook.Hooked(), &d);
             EXPECT_FALSE(owner.CaptionActive());
             ClickOn(d.Ctl<ui::IButtonNF>("tbClose"));
             EXPECT_TRUE(d.IsUnloaded());
         });
    EXPECT_EQ(hook.Hooked(), &owner);
    EXPECT_TRUE(owner.CaptionActive());
}

TEST_F(DisplayWindowTest, EscapeIsOk) {
    Open([this] { ShowStatistics(owner, deps); },
         [&](DisplayWindow& d) {
             KeyToFocus(Qt::Key_Escape);
             EXPECT_TRUE(d.IsUnloaded());
         });
    EXPECT_EQ(hook.Hooked(), &owner);
}

TEST_F(DisplayWindowTest, EveryOpeningShowsTheCountsOfThatMoment) {
    vars.HandsPlayed = 1;
    Open([this] { ShowStatistics(owner, deps); },
         [&](DisplayWindow& d) { EXPECT_EQ(Text(d, "lblPlayed"), "1"); });
    vars.HandsPlayed = 2;
    vars.HandsWon = 1;
    Open([this] { ShowStatistics(owner, deps); },
         [&](DisplayWindow& d) {
             EXPECT_EQ(Text(d, "lblPlayed"), "2");
             EXPECT_EQ(Text(d, "lblPercent"), "50 %");
         });
}

TEST_F(DisplayWindowTest, TheValuesStandInAColumnRightOfTheCaptionsSizedToTheirText) {
    vars.HandsPlayed = 1234567;
    vars.Credits = -98765;
    Open([this] { ShowStatistics(owner, deps); },
         [&](DisplayWindow& d) {
             const ui::Control* first = d.Controls().Find("lbl1");
             const double column = first->Left() + first->Width() + kValueColumnGap;
             EXPECT_DOUBLE_EQ(column, 2520);
             for (const char* name : {"lbl2", "lbl3", "lbl4", "lbl5"}) {
                 const ui::Control* caption = d.Controls().Find(name);
                 EXPECT_DOUBLE_EQ(caption->Left() + caption->Width(), 2385) << name;
             }
             for (const char* name :
                  {"lblPlayed", "lblWon", "lblWinnings", "lblPercent", "lblStart"}) {
                 const ui::Control* value = d.Controls().Find(name);
                 EXPECT_DOUBLE_EQ(value->Left(), column) << name;
                 auto* label = d.Ctl<ui::Label>(name);
                 EXPECT_EQ(label->size(), label->sizeHint()) << name;
                 EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->Caption()))
                     << name;
             }
             auto* title = d.Ctl<ui::Label>("lblStats");
             EXPECT_EQ(title->Caption(), "Game Statistics");
             EXPECT_TRUE(title->font().bold());
             EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 12);
             EXPECT_EQ(title->ForeColor(), kStatsTitleGreen);
             EXPECT_EQ(title->Alignment(), ui::TextAlign::Center);
         });
}

} // namespace
} // namespace kestrel::dialogs
