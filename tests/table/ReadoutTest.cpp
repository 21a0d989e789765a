// The table's read-outs on their real controls: the six credit digit places,
// the result caption centred in the strip and its blinking, and the texts of
// the two labels through a hand.
#include "tests/table/TableHarness.h"

#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

class ReadoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Load();
        h.vars.Audio = false;
        h.vars.CardLabels = false;
    }
    TableHarness h;
};

struct BalanceCase {
    const char* name;
    int32_t credits;
    const char* shown;
    friend void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }
};

class Balance : public ReadoutTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(Balance, ShowsOnTheDigitPlaces) {
    h.vars.Credits = GetParam().credits;
    h.table->ShowBalance();
    EXPECT_EQ(h.ReadoutShown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Readout, Balance,
                         ::testing::Values(BalanceCase{"Zero", 0, "     0"},
                                           BalanceCase{"Seven", 7, "     7"},
                                           BalanceCase{"SixPlaces", 120045, "120045"},
                                           BalanceCase{"TheLimit", 999999, "999999"},
                                           BalanceCase{"MinusThree", -3, "-    3"},
                                           BalanceCase{"MinusFivePlaces", -99999, "-99999"},
                                           // No place is left for the sign: every place shows it
                                           // rather than a wrong number.
                                           BalanceCase{"MinusSixPlaces", -100000, "------"}),
                         CaseName());

TEST_F(ReadoutTest, TheMinusGoesWhenTheBalanceIsShownAgainAtZeroOrAbove) {
    h.vars.Credits = -3;
    h.table->ShowBalance();
    ASSERT_EQ(h.ReadoutShown(), "-    3");
    h.vars.Credits = 2;
    h.table->ShowBalance();
    EXPECT_EQ(h.ReadoutShown(), "     2");
    h.vars.Credits = -120045;
    h.table->ShowBalance();
    h.vars.Credits = 0;
    h.table->ShowBalance();
    EXPECT_EQ(h.ReadoutShown(), "     0");
}

TEST_F(ReadoutTest, NumberizeTakesDecimalTextAndIgnoresTooLongText) {
    h.table->Numberize(QStringLiteral(" 4250"));
    EXPECT_EQ(h.ReadoutShown(), "  4250");
    h.table->Numberize(QStringLiteral(" 1000000"));
    EXPECT_EQ(h.ReadoutShown(), "  4250");
    // Dark places keep the picture of their digit.
    EXPECT_EQ(h.Ctl<ui::Image>("iDigit", 0)->Picture().cacheKey(),
              h.Ctl<ui::Image>("iNum", 0)->Picture().cacheKey());
}

TEST_F(ReadoutTest, DigitPlacesLieInTheStripRightToLeftOfEachOther) {
    for (int i = 0; i < 6; ++i) {
        const ui::Control& place = h.Control("iDigit", i);
        EXPECT_EQ(place.Left(), 5670 + 270 * i);
        EXPECT_EQ(place.Top(), 735);
        EXPECT_EQ(place.Width(), 240); // 16 x 22 pixel digits
        EXPECT_EQ(place.Height(), 330);
        EXPECT_EQ(place.Container()->Name(), QStringLiteral("FormBack"));
    }
}

struct CaptionCase {
    const char* name;
    int index;
    double width;
    double left;
    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
};

class Caption : public ReadoutTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Caption, IsCentredInTheLeftPartOfTheStrip) {
    h.table->DispCaption(GetParam().index);
    const ui::Control& display = h.Control("iDisplay");
    EXPECT_TRUE(display.Visible());
    EXPECT_EQ(h.Ctl<ui::Image>("iDisplay")->Picture().cacheKey(),
              h.Ctl<ui::Image>("iResult", GetParam().index)->Picture().cacheKey());
    EXPECT_EQ(display.Width(), GetParam().width);
    EXPECT_EQ(display.Left(), GetParam().left);
    // Its middle is the middle of the 5292-twip area starting at 210.
    EXPECT_NEAR(display.Left() + display.Width() / 2, 210 + 5292 / 2, 1);
}

INSTANTIATE_TEST_SUITE_P(Readout, Caption,
                         ::testing::Values(CaptionCase{"Flush", 5, 1725, 1993},
                                           CaptionCase{"StraightFlush", 8, 4725, 493},
                                           CaptionCase{"YouLose", 0, 2685, 1513}),
                         CaseName());

TEST_F(ReadoutTest, AWinningCaptionBlinksLitOneSecondThenDarkAndLitInTurn) {
    h.vars.FlashLED = true;
    QTimer* timer = h.table->Timer1();
    ASSERT_FALSE(timer->isActive());
    h.table->DispCaption(4);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(h.Visible("iDisplay"));

    std::vector<std::pair<bool, int>> ticks;
    for (int i = 0; i < 4; ++i) {
        h.table->Timer1_Timer();
        ticks.push_back({h.Visible("iDisplay"), timer->interval()});
    }
    EXPECT_EQ(ticks, (std::vector<std::pair<bool, int>>{
                         {false, 200}, {true, 800}, {false, 200}, {true, 800}}));
    EXPECT_EQ(h.timeline, (Timeline{"events", "events", "events", "events"}));
}

TEST_F(ReadoutTest, TheTimerItselfDrivesTheBlink) {
    h.vars.FlashLED = true;
    h.table->DispCaption(2);
    // The first tick comes after a second and darkens the caption.
    EXPECT_TRUE(h.Visible("iDisplay"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.Visible("iDisplay"), 3000);
    EXPECT_EQ(h.table->Timer1()->interval(), 200);
}

TEST_F(ReadoutTest, LosingCaptionAndWinsWithoutFlashLedStaySteady) {
    h.vars.FlashLED = true;
    h.table->DispCaption(0);
    EXPECT_FALSE(h.table->Timer1()->isActive());
    h.vars.FlashLED = false;
    h.table->DispCaption(9);
    EXPECT_FALSE(h.table->Timer1()->isActive());
    EXPECT_TRUE(h.Visible("iDisplay"));
}

TEST_F(ReadoutTest, TheNextDealStopsTheBlinkAndClearsTheCaption) {
    h.vars.FlashLED = true;
    h.Deal({CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H), CardOf(9, S)});
    h.Draw({1, 2, 3, 4, 5});
    ASSERT_TRUE(h.table->Timer1()->isActive());
    ASSERT_EQ(h.Ctl<ui::Image>("iDisplay")->Picture().cacheKey(),
              h.Ctl<ui::Image>("iResult", 1)->Picture().cacheKey());
    h.table->Timer1_Timer(); // dark
    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    EXPECT_FALSE(h.table->Timer1()->isActive());
    EXPECT_TRUE(h.Ctl<ui::Image>("iDisplay")->Picture().isNull());
}

TEST_F(ReadoutTest, ALosingDrawShowsYouLoseWithoutBlinking) {
    h.vars.FlashLED = true;
    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.Ctl<ui::Image>("iDisplay")->Picture().cacheKey(),
              h.Ctl<ui::Image>("iResult", 0)->Picture().cacheKey());
    EXPECT_TRUE(h.Visible("iDisplay"));
    EXPECT_FALSE(h.table->Timer1()->isActive());
}

TEST_F(ReadoutTest, ACaptionIsShownBeforeTheWinSoundStarts) {
    h.vars.Audio = true;
    h.vars.FlashLED = false;
    h.Deal({CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H), CardOf(9, S)});
    std::string atWinSound;
    h.sound.onPlay = [&](const RecordingSoundOutput::Call& call) {
        if (h.SoundName(call.image) == "Win") {
            const bool shown = h.Ctl<ui::Image>("iDisplay")->Picture().cacheKey() ==
                               h.Ctl<ui::Image>("iResult", 1)->Picture().cacheKey();
            atWinSound = (shown ? "caption, " : "no caption, ") + std::to_string(h.vars.Credits);
        }
    };
    h.vars.Credits = 10;
    h.Clear();
    h.Draw({1, 2, 3, 4, 5});
    // Caption painted and credits paid before the payoff sound; the win line
    // comes after it.
    EXPECT_EQ(atWinSound, "caption, 11");
}

// The label texts exactly as set, and as shown (line breaks as new lines).
std::string Shown(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s.toStdString();
}

TEST_F(ReadoutTest, LabelTextsThroughAHand) {
    const QString atOpen = QStringLiteral("Jacks or better to win.\r\nClick DEAL to deal hand.");
    const QString afterDeal = QStringLiteral("Click on the cards you wish to keep or hold.\r\n"
                                             "Click on held cards to release hold.\r\n"
                                             "Click DRAW to draw new cards for the ones not "
                                             "held.");
    const QString ready = QStringLiteral("Ready for next hand.\r\nClick DEAL to deal next hand.");
    auto* info = h.Ctl<ui::Label>("lblInfo");
    auto* wl = h.Ctl<ui::Label>("lblWL");

    EXPECT_EQ(h.table->InfoText(), atOpen);
    EXPECT_EQ(info->text().toStdString(), Shown(atOpen));
    EXPECT_EQ(wl->text(), QString());

    std::vector<std::string> during;
    h.pacing.onSleep = [&](int) {
        during.push_back(h.table->InfoText().toStdString() + "|" +
                         h.table->WinLoseText().toStdString());
    };
    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    for (const auto& d : during)
        EXPECT_EQ(d, "|");
    EXPECT_EQ(h.table->InfoText(), afterDeal);
    EXPECT_EQ(info->text().toStdString(), Shown(afterDeal));

    during.clear();
    h.Draw({1, 2, 3, 4, 5});
    for (const auto& d : during)
        EXPECT_EQ(d, "|"); // the instructions go; the win/lose line is left alone
    EXPECT_EQ(h.table->InfoText(), ready);
    EXPECT_EQ(info->text().toStdString(), Shown(ready));
    EXPECT_EQ(wl->text(), QStringLiteral("You lose"));

    // The next DEAL empties the win/lose line before its first wait.
    during.clear();
    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    EXPECT_EQ(during.front(), "|");
    EXPECT_EQ(wl->text(), QString());
}

} // namespace
} // namespace kestrel::test
