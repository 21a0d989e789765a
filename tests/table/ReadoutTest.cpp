// SPDX-License-Identifier: GPL-3.0-or-later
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
        h.Open();
        h.settings.sound = false;
        h.settings.keyLabels = false;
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
    h.SetBalance(GetParam().credits);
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
    h.SetBalance(-3);
    h.table->ShowBalance();
    ASSERT_EQ(h.ReadoutShown(), "-    3");
    h.SetBalance(2);
    h.table->ShowBalance();
    EXPECT_EQ(h.ReadoutShown(), "     2");
    h.SetBalance(-120045);
    h.table->ShowBalance();
    h.SetBalance(0);
    h.table->ShowBalance();
    EXPECT_EQ(h.ReadoutShown(), "     0");
}

TEST_F(ReadoutTest, ShowNumberTakesDecimalTextAndIgnoresTooLongText) {
    h.table->ShowNumber(QStringLiteral(" 4250"));
    EXPECT_EQ(h.ReadoutShown(), "  4250");
    h.table->ShowNumber(QStringLiteral(" 1000000"));
    EXPECT_EQ(h.ReadoutShown(), "  4250");
    // Dark places keep the picture of their digit.
    EXPECT_EQ(h.Ctl<ui::Image>("creditDigit", 0)->Picture().cacheKey(),
              h.Ctl<ui::Image>("digitPicture", 0)->Picture().cacheKey());
}

TEST_F(ReadoutTest, DigitPlacesLieInTheStripRightToLeftOfEachOther) {
    for (int i = 0; i < 6; ++i) {
        const ui::Control& place = h.Control("creditDigit", i);
        EXPECT_EQ(place.Left(), 5670 + 270 * i);
        EXPECT_EQ(place.Top(), 735);
        EXPECT_EQ(place.Width(), 240); // 16 x 22 pixel digits
        EXPECT_EQ(place.Height(), 330);
        EXPECT_EQ(place.Container()->Name(), QStringLiteral("skin"));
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
    h.table->ShowResultCaption(GetParam().index);
    const ui::Control& display = h.Control("resultCaption");
    EXPECT_TRUE(display.Visible());
    EXPECT_EQ(h.Ctl<ui::Image>("resultCaption")->Picture().cacheKey(),
              h.Ctl<ui::Image>("captionPicture", GetParam().index)->Picture().cacheKey());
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
    h.settings.blinkWins = true;
    QTimer* timer = h.table->BlinkTimer();
    ASSERT_FALSE(timer->isActive());
    h.table->ShowResultCaption(4);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(h.Visible("resultCaption"));

    std::vector<std::pair<bool, int>> ticks;
    for (int i = 0; i < 4; ++i) {
        h.table->BlinkResultCaption();
        ticks.push_back({h.Visible("resultCaption"), timer->interval()});
    }
    EXPECT_EQ(ticks, (std::vector<std::pair<bool, int>>{
                         {false, 200}, {true, 800}, {false, 200}, {true, 800}}));
    // A step of the blink is a timer's call from the event loop: it neither
    // waits nor asks for more.
    EXPECT_TRUE(h.timeline.empty());
}

TEST_F(ReadoutTest, TheTimerItselfDrivesTheBlink) {
    h.settings.blinkWins = true;
    h.table->ShowResultCaption(2);
    // The first tick comes after a second and darkens the caption.
    EXPECT_TRUE(h.Visible("resultCaption"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.Visible("resultCaption"), 3000);
    EXPECT_EQ(h.table->BlinkTimer()->interval(), 200);
}

TEST_F(ReadoutTest, LosingCaptionAndWinsWithoutFlashLedStaySteady) {
    h.settings.blinkWins = true;
    h.table->ShowResultCaption(0);
    EXPECT_FALSE(h.table->BlinkTimer()->isActive());
    h.settings.blinkWins = false;
    h.table->ShowResultCaption(9);
    EXPECT_FALSE(h.table->BlinkTimer()->isActive());
    EXPECT_TRUE(h.Visible("resultCaption"));
}

TEST_F(ReadoutTest, TheNextDealStopsTheBlinkAndClearsTheCaption) {
    h.settings.blinkWins = true;
    h.Deal({CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H), CardOf(9, S)});
    h.Draw({1, 2, 3, 4, 5});
    ASSERT_TRUE(h.table->BlinkTimer()->isActive());
    ASSERT_EQ(h.Ctl<ui::Image>("resultCaption")->Picture().cacheKey(),
              h.Ctl<ui::Image>("captionPicture", 1)->Picture().cacheKey());
    h.table->BlinkResultCaption(); // dark
    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    EXPECT_FALSE(h.table->BlinkTimer()->isActive());
    EXPECT_TRUE(h.Ctl<ui::Image>("resultCaption")->Picture().isNull());
}

TEST_F(ReadoutTest, ALosingDrawShowsYouLoseWithoutBlinking) {
    h.settings.blinkWins = true;
    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.Ctl<ui::Image>("resultCaption")->Picture().cacheKey(),
              h.Ctl<ui::Image>("captionPicture", 0)->Picture().cacheKey());
    EXPECT_TRUE(h.Visible("resultCaption"));
    EXPECT_FALSE(h.table->BlinkTimer()->isActive());
}

TEST_F(ReadoutTest, ACaptionIsShownBeforeTheWinSoundStarts) {
    h.settings.sound = true;
    h.settings.blinkWins = false;
    h.SetBalance(10);
    h.Deal({CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H), CardOf(9, S)});
    std::string atWinSound;
    h.sound.onPlay = [&](const RecordingSoundOutput::Call& call) {
        if (h.SoundName(call.image) == "Win") {
            const bool shown = h.Ctl<ui::Image>("resultCaption")->Picture().cacheKey() ==
                               h.Ctl<ui::Image>("captionPicture", 1)->Picture().cacheKey();
            atWinSound =
                (shown ? "caption, " : "no caption, ") + std::to_string(h.machine.Balance());
        }
    };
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
    auto* info = h.Ctl<ui::Label>("messageText");
    auto* wl = h.Ctl<ui::Label>("winLoseText");

    EXPECT_EQ(h.table->InfoText(), atOpen);
    EXPECT_EQ(info->text().toStdString(), Shown(atOpen));
    EXPECT_EQ(wl->text(), QString());

    std::vector<std::string> during;
    h.clock.onPause = [&](int) {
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
