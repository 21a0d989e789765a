// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CreditDisplay.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kestrel;

struct BalanceCase {
    std::vector<int32_t> balances; // shown one after the other
    const char* readout;           // what the last one leaves on the six places
};

void PrintTo(const BalanceCase& c, std::ostream* os) {
    *os << c.readout;
}

class BalanceReadout : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(BalanceReadout, ShowsTheBalance) {
    CreditReadout readout{};
    for (int32_t balance : GetParam().balances)
        ShowBalance(balance, readout);
    EXPECT_EQ(ReadoutText(readout), GetParam().readout);
}

INSTANTIATE_TEST_SUITE_P(
    Credits, BalanceReadout,
    ::testing::Values(BalanceCase{{0}, "     0"}, BalanceCase{{7}, "     7"},
                      BalanceCase{{120045}, "120045"}, BalanceCase{{999999}, "999999"},
                      BalanceCase{{100000}, "100000"}, BalanceCase{{-3}, "-    3"},
                      BalanceCase{{-3, 2}, "     2"}, // the minus goes with the next balance
                      BalanceCase{{-3, 0}, "     0"}, BalanceCase{{-99999}, "-99999"},
                      BalanceCase{{-1250}, "- 1250"},
                      // Six digits leave no room for the sign: no wrong number is shown.
                      BalanceCase{{-100000}, "------"}, BalanceCase{{-999999}, "------"},
                      BalanceCase{{-2000000}, "------"}, BalanceCase{{-100000, 5}, "     5"}));

TEST(ShowNumberText, TextOfMoreThanSixDigitsLeavesTheReadoutAsItWas) {
    CreditReadout readout{};
    ShowBalance(4250, readout);
    EXPECT_FALSE(ShowNumberText(" 1000000", readout));
    EXPECT_EQ(ReadoutText(readout), "  4250");
}

TEST(ShowNumberText, EveryLitPlaceShowsItsOwnDigit) {
    CreditReadout readout{};
    ASSERT_TRUE(ShowNumberText(" 4250", readout));
    const int expected[] = {0, 0, 4, 2, 5, 0};
    for (int i = 0; i < kDigitPlaces; ++i)
        EXPECT_EQ(readout[static_cast<size_t>(i)].glyph, expected[i]);
    EXPECT_FALSE(readout[0].visible);
    EXPECT_FALSE(readout[1].visible);
    EXPECT_TRUE(readout[5].visible); // a zero after a non-zero digit is lit
}

TEST(NumberText, BlankBeforeANonNegativeNumber) {
    EXPECT_EQ(NumberText(4250), " 4250");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-5), "-5");
}
