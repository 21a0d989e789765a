// SPDX-License-Identifier: GPL-3.0-or-later
// The royal flush with which a table returns 100 %, checked by analysing the
// table again with the royal found and with one coin less.

#include "engine/BreakEven.h"

#include "tests/engine/GameFixtures.h"

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

using test::GameNamed;

GamePayTable WithRoyal(const Game& game, GamePayTable pays, int64_t royal) {
    pays[static_cast<size_t>(game.NaturalRoyal())] = royal;
    return pays;
}

double ReturnWithRoyal(const Game& game, const GamePayTable& pays, int64_t royal) {
    return AnalyzeGame(game, WithRoyal(game, pays, royal)).expectedReturn;
}

struct BreakEvenCase {
    std::string_view game;
    std::string_view table;
};

void PrintTo(const BreakEvenCase& c, std::ostream* os) {
    *os << c.game << " " << c.table;
}

class BreakEven : public ::testing::TestWithParam<BreakEvenCase> {};

// Tables below 100 % need a larger royal, tables above it a smaller one; the
// royal found is the smallest whole pay a coin that breaks even.
TEST_P(BreakEven, IsTheSmallestRoyalThatReturnsEveryCoinBet) {
    const Game& game = GameNamed(GetParam().game);
    const NamedPayTable* table = FindNamedTable(game, GetParam().table);
    ASSERT_NE(table, nullptr);
    const std::optional<BreakEvenRoyal> royal = FindBreakEvenRoyal(game, table->pays);
    ASSERT_TRUE(royal.has_value());
    const double atStandard = AnalyzeGame(game, table->pays).expectedReturn;
    const int64_t standardRoyal = table->pays[static_cast<size_t>(game.NaturalRoyal())];
    if (atStandard < 1.0) {
        EXPECT_GT(royal->perCoin, standardRoyal);
    } else {
        EXPECT_LE(royal->perCoin, standardRoyal);
    }
    const double found = ReturnWithRoyal(game, table->pays, royal->perCoin);
    EXPECT_GE(found, 1.0);
    EXPECT_DOUBLE_EQ(royal->expectedReturn, found);
    if (royal->perCoin > 0) {
        EXPECT_LT(ReturnWithRoyal(game, table->pays, royal->perCoin - 1), 1.0);
    }
    EXPECT_LE(royal->analyses, 12) << "the search should need a few analyses";
}

INSTANTIATE_TEST_SUITE_P(Tables, BreakEven,
                         ::testing::Values(BreakEvenCase{"jacks-or-better", "9/6"},
                                           BreakEvenCase{"jacks-or-better", "6/5"},
                                           BreakEvenCase{"double-double-bonus", "8/5"},
                                           BreakEvenCase{"deuces-wild", "Full pay"},
                                           BreakEvenCase{"deuces-wild", "Airport"},
                                           BreakEvenCase{"joker-poker", "17/7/5"}),
                         [](const auto& p) {
                             return test::TestNameOf(p.param.game) + "_" + std::to_string(p.index);
                         });

// Kestrel returns more than every coin bet even when its royal pays nothing.
TEST(BreakEven, IsNoRoyalAtAllWhereTheRestAlreadyReturnsEveryCoin) {
    const Game& kestrel = DefaultGame();
    const std::optional<BreakEvenRoyal> royal = FindBreakEvenRoyal(kestrel, kestrel.defaultPays);
    ASSERT_TRUE(royal.has_value());
    EXPECT_EQ(royal->perCoin, 0);
    EXPECT_GE(ReturnWithRoyal(kestrel, kestrel.defaultPays, 0), 1.0);
}

} // namespace
