// SPDX-License-Identifier: GPL-3.0-or-later
// Paying and taking the bet at the draw, the 999,999 limit with its message,
// the statistics counters and the bet buttons.
#include "tests/table/TableHarness.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

class SettlementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Open();
        h.settings.sound = false;
        h.settings.blinkWins = false;
    }
    // From this balance and bet, deals `five` and draws holding all five.
    void PlayHand(const std::vector<int>& five, int bet, int32_t balance) {
        if (h.machine.Balance() != balance)
            h.SetBalance(balance);
        h.SetBet(bet);
        h.Deal(five);
        h.Draw({1, 2, 3, 4, 5});
    }
    TableHarness h;
};

const std::vector<int> kJacks{CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H),
                              CardOf(9, S)};
const std::vector<int> kTens{CardOf(10, S), CardOf(10, D), CardOf(2, C), CardOf(5, H),
                             CardOf(9, S)};
const std::vector<int> kNothing{CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H),
                                CardOf(13, S)};
const std::vector<int> kFourAces{CardOf(1, S), CardOf(1, D), CardOf(1, C), CardOf(1, H),
                                 CardOf(7, S)};
const std::vector<int> kRoyal{CardOf(1, H), CardOf(13, H), CardOf(12, H), CardOf(11, H),
                              CardOf(10, H)};

struct SettleCase {
    const char* name;
    std::vector<int> hand;
    int bet;
    int32_t before;
    int32_t after;
    const char* line;
    bool won;
    bool limitMessage;
    const char* readout;
    friend void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }
};

class Settlement : public SettlementTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(Settlement, PaysMultiplierTimesBetOrTakesTheBet) {
    const SettleCase& c = GetParam();
    PlayHand(c.hand, c.bet, c.before);
    EXPECT_EQ(h.machine.Balance(), c.after);
    EXPECT_EQ(h.table->WinLoseText(), QString::fromUtf8(c.line));
    EXPECT_EQ(h.Ctl<ui::Label>("winLoseText")->text(), QString::fromUtf8(c.line));
    // The line stands centred on the middle of its designed place.
    const ui::Control& line = h.Control("winLoseText");
    EXPECT_NEAR(line.Left() + line.Width() / 2, 3705 + 315 / 2.0, 15);
    EXPECT_GT(line.Width(), 315);
    EXPECT_EQ(h.machine.HandsPlayed(), 1);
    EXPECT_EQ(h.machine.HandsWon(), c.won ? 1 : 0);
    EXPECT_EQ(h.ReadoutShown(), c.readout);
    if (c.limitMessage) {
        ASSERT_EQ(h.messages.size(), 1u);
        EXPECT_EQ(h.messages[0].title, QStringLiteral("MAXIMUM EXCEEDED"));
        EXPECT_EQ(h.messages[0].text,
                  QStringLiteral("MAXIMUM TOTAL EXCEEDED!\r\n\r\nTotal will be reset."));
        // The message comes before the balance is cut back.
        EXPECT_EQ(h.messages[0].balanceMeanwhile, c.after + 999999);
    } else {
        EXPECT_TRUE(h.messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Draw, Settlement,
    ::testing::Values(SettleCase{"JacksAtBetTwo", kJacks, 2, 0, 2, "YOU WIN!  Payoff is 2", true,
                                 false, "     2"},
                      SettleCase{"TensAtBetTwo", kTens, 2, 0, -2, "You lose", false, false,
                                 "-    2"},
                      SettleCase{"NothingAtBetThreeFromZero", kNothing, 3, 0, -3, "You lose", false,
                                 false, "-    3"},
                      SettleCase{"NegativeBalanceStillPlays", kNothing, 5, -4, -9, "You lose",
                                 false, false, "-    9"},
                      SettleCase{"FourOfAKindNamesTwentyFive", kFourAces, 1, 100, 125,
                                 "YOU WIN!  Payoff is 25", true, false, "   125"},
                      SettleCase{"UpToTheLimitStands", kJacks, 1, 999998, 999999,
                                 "YOU WIN!  Payoff is 1", true, false, "999999"},
                      SettleCase{"OneOverTheLimitIsCutBack", kJacks, 1, 999999, 1,
                                 "YOU WIN!  Payoff is 1", true, true, "     1"},
                      SettleCase{"RoyalAtBetFiveOverTheLimit", kRoyal, 5, 999600, 101,
                                 "YOU WIN!  Payoff is 500", true, true, "   101"}),
    CaseName());

TEST_F(SettlementTest, TheLimitMessageIsAModalBoxWithOnlyOkAndNoIcon) {
    h.table->showMessage = h.defaultMessage;
    PlayHand(kJacks, 1, 999999);
    // The hand waits for the box, without a loop of its own: the balance is
    // cut back only once OK is pressed.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("MAXIMUM EXCEEDED"));
    EXPECT_EQ(box->text(), QStringLiteral("MAXIMUM TOTAL EXCEEDED!\n\nTotal will be reset."));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(h.table->Busy());
    EXPECT_EQ(h.machine.Balance(), 1000000);
    box->button(QMessageBox::Ok)->click();
    h.Run();
    EXPECT_EQ(h.machine.Balance(), 1);
    EXPECT_FALSE(h.table->Busy());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The end of the session while the limit message is up does not wait for
// OK: the message goes, the hand ends and the table closes, saving the
// settings on its way out.
TEST_F(SettlementTest, TheSessionEndingClosesTheLimitMessageAndTheTable) {
    h.table->showMessage = h.defaultMessage;
    bool saved = false;
    QObject::connect(h.table.get(), &TableWindow::closing, [&] { saved = true; });
    PlayHand(kJacks, 1, 999999);
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    h.table->Close(ui::CloseReason::SessionEnd);
    h.Run();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(h.machine.Balance(), 1);
    EXPECT_EQ(h.machine.HandsPlayed(), 1);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(h.table->IsClosed());
}

// The player's own close waits for OK like the rest of the hand.
TEST_F(SettlementTest, ThePlayersCloseWaitsForTheLimitMessage) {
    h.keepMessagesOpen = true;
    PlayHand(kJacks, 1, 999999);
    h.table->Close(ui::CloseReason::SystemMenu);
    h.Run();
    EXPECT_FALSE(h.table->IsClosed());
    EXPECT_EQ(h.machine.Balance(), 1000000);
    h.closeMessage();
    h.Run();
    EXPECT_EQ(h.machine.Balance(), 1);
    EXPECT_TRUE(h.table->IsClosed());
}

TEST_F(SettlementTest, CountersRiseWithEveryDrawAndWinsOnlyWithWins) {
    PlayHand(kNothing, 1, 0);
    PlayHand(kJacks, 1, h.machine.Balance());
    PlayHand(kTens, 1, h.machine.Balance());
    EXPECT_EQ(h.machine.HandsPlayed(), 3);
    EXPECT_EQ(h.machine.HandsWon(), 1);
    EXPECT_EQ(h.machine.Balance(), -1);
}

TEST_F(SettlementTest, ADealTakesNothingInAdvance) {
    h.SetBalance(-4);
    h.SetBet(5);
    h.Deal(kNothing);
    EXPECT_EQ(h.machine.Balance(), -4);
    EXPECT_TRUE(h.Visible("drawButton"));
}

// The bet digit shows the picture of iNum(Bet).
bool ShowsBet(const TableHarness& h, int bet) {
    return h.Ctl<ui::Image>("betDigit")->Picture().cacheKey() ==
           h.Ctl<ui::Image>("digitPicture", bet)->Picture().cacheKey();
}

TEST_F(SettlementTest, BetButtonsStepBetweenOneAndFive) {
    QWidget* up = h.Widget("betUpButton");
    QWidget* down = h.Widget("betDownButton");
    ASSERT_EQ(h.machine.Bet(), 1);
    EXPECT_TRUE(ShowsBet(h, 1));
    for (int expected = 2; expected <= 5; ++expected) {
        QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(h.machine.Bet(), expected);
        EXPECT_TRUE(ShowsBet(h, expected));
    }
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.machine.Bet(), 5);
    EXPECT_TRUE(ShowsBet(h, 5));
    for (int expected = 4; expected >= 1; --expected) {
        QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(h.machine.Bet(), expected);
        EXPECT_TRUE(ShowsBet(h, expected));
    }
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.machine.Bet(), 1);
    EXPECT_EQ(h.SoundCalls(), std::vector<std::string>{});
}

TEST_F(SettlementTest, TheBetOfAHandIsTheOneSetWhenDealWasPressed) {
    h.table->RaiseBet();
    h.table->RaiseBet(); // 3
    h.Deal(kJacks);
    EXPECT_FALSE(h.Visible("betUpButton"));
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.machine.Balance(), 3);
    EXPECT_TRUE(h.Visible("betUpButton"));
}

TEST_F(SettlementTest, ExitClosesTheTableAsTheProgram) {
    std::vector<ui::CloseReason> reasons;
    int unloads = 0;
    QObject::connect(h.table.get(), &TableWindow::closeRequested,
                     [&](ui::CloseReason reason) { reasons.push_back(reason); });
    QObject::connect(h.table.get(), &TableWindow::closing, [&] { ++unloads; });
    QTest::mouseClick(h.Widget("exitButton"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(reasons, std::vector<ui::CloseReason>{ui::CloseReason::Program});
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(h.table->IsClosed());
    EXPECT_EQ(h.hook.Hooked(), nullptr);
}

// A winning caption blinks until the table closes: the blinking stops before
// anything the close brings (the statistics page) is shown.
TEST_F(SettlementTest, TheBlinkingStopsBeforeTheCloseIsAnnounced) {
    h.settings.blinkWins = true;
    h.Deal(kJacks);
    h.Draw({1, 2, 3, 4, 5});
    ASSERT_TRUE(h.table->BlinkTimer()->isActive());
    std::vector<bool> blinkingWhenAnnounced;
    QObject::connect(h.table.get(), &TableWindow::closeRequested, [&](ui::CloseReason) {
        blinkingWhenAnnounced.push_back(h.table->BlinkTimer()->isActive());
    });
    h.table->Exit();
    EXPECT_EQ(blinkingWhenAnnounced, std::vector<bool>{false});
    EXPECT_TRUE(h.table->IsClosed());
}

} // namespace
} // namespace kestrel::test
