// SPDX-License-Identifier: GPL-3.0-or-later
// The hint key: while the player holds, H names the best hold and what it
// returns, in the message box, and changes nothing else.
#include "tests/table/TableHarness.h"

#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

struct HintCase {
    const char* name;
    std::vector<int> hand;
    const char* text;
    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

class Hint : public ::testing::TestWithParam<HintCase> {
  protected:
    void SetUp() override {
        h.Open();
        h.settings.sound = false;
        h.settings.keyLabels = false;
    }
    TableHarness h;
};

TEST_P(Hint, NamesTheBestHoldAndItsReturnAndChangesNothing) {
    h.SetBet(3);
    h.Deal(GetParam().hand);
    h.ClickCard(5); // a hold of the player's own
    const GameSettings settingsBefore = h.settings;

    h.Key(Qt::Key_H);

    EXPECT_EQ(h.table->InfoText().toStdString(), GetParam().text);
    EXPECT_EQ(h.machine.HeldMask(), 0b10000u);
    EXPECT_TRUE(h.table->Held(5));
    EXPECT_EQ(h.machine.Bet(), 3);
    EXPECT_EQ(h.settings, settingsBefore);
    EXPECT_EQ(h.machine.Phase(), HandPhase::Holding);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, Hint,
    ::testing::Values(
        HintCase{"JacksAlone",
                 {CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H), CardOf(9, S)},
                 "Best hold: 1 2\r\nExpected return: 2.5264 coins per coin bet"},
        HintCase{"FourToARoyalOverJacks",
                 {CardOf(1, S), CardOf(13, S), CardOf(12, S), CardOf(11, S), CardOf(11, D)},
                 "Best hold: 1 2 3 4\r\nExpected return: 3.9574 coins per coin bet"},
        HintCase{"NothingToKeep",
                 {CardOf(2, S), CardOf(3, D), CardOf(7, C), CardOf(8, H), CardOf(10, D)},
                 "Best hold: none (draw five new cards)\r\n"
                 "Expected return: 0.5868 coins per coin bet"}),
    CaseName());

TEST(HintKey, DoesNothingBetweenHands) {
    TableHarness h;
    h.Open();
    const QString before = h.table->InfoText();
    h.Key(Qt::Key_H);
    EXPECT_EQ(h.table->InfoText(), before);
}

} // namespace
} // namespace kestrel::test
