// SPDX-License-Identifier: GPL-3.0-or-later
// The judge of a hold as it is made: which holds warn before the draw, the
// words of the warning, the table at the bet played, and the coins a hold
// is expected to win settled as the machine settles.
#include "engine/HoldJudge.h"

#include "engine/Machine.h"
#include "engine/StrategyRecord.h"
#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/GameFixtures.h"
#include "tests/engine/ScriptedCards.h"
#include "tests/engine/SettledDraws.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kestrel;

namespace {

using test::Faces;
using test::GameNamed;
using test::HoldOf;

std::string Decimals4(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

struct OneBestHold {
    const char* game;
    const char* hand;
    const char* best;
};

void PrintTo(const OneBestHold& c, std::ostream* os) {
    *os << c.game << " " << c.hand;
}

class HandWithOneBestHold : public ::testing::TestWithParam<OneBestHold> {};

// Dealt a made hand that nothing improves on, every other hold warns and the
// best does not.
TEST_P(HandWithOneBestHold, WarnsForEveryOtherHold) {
    const Game& game = GameNamed(GetParam().game);
    const auto faces = Faces(GetParam().hand);
    const unsigned best = HoldOf(GetParam().best);
    for (unsigned hold = 0; hold < 32; ++hold) {
        const HoldJudgement judged = JudgeHold(game, game.defaultPays, faces, hold, 5);
        EXPECT_EQ(judged.bestHold, best);
        EXPECT_EQ(judged.Weaker(), hold != best) << "hold " << hold;
        EXPECT_EQ(judged.CostInCoins() > 0, hold != best) << "hold " << hold;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, HandWithOneBestHold,
    ::testing::Values(OneBestHold{"kestrel", "AS KS QS JS TS", "11111"},
                      OneBestHold{"jacks-or-better", "9S TS JS QS KS", "11111"},
                      OneBestHold{"deuces-wild", "TH JH QH KH AH", "11111"},
                      OneBestHold{"joker-poker", "2C 3C 4C 5C 6C", "11111"},
                      OneBestHold{"double-double-bonus", "AS AD 3C AH AC", "11111"}));

// Holds that tie with the best (a four held with or without its fifth card)
// never warn, whichever of them the analysis puts first.
TEST(HoldJudge, HoldsThatTieWithTheBestDoNotWarn) {
    struct Tie {
        const char* game;
        const char* hand;
        std::vector<const char*> tied;
    };
    const std::vector<Tie> ties{
        {"jacks-or-better", "9H 9D 9S 9C 2C", {"11110", "11111"}},
        {"deuces-wild", "2S 2D 2C 2H 9S", {"11110", "11111"}},
        {"kestrel", "KS KD KC KH 5S", {"11110", "11111"}},
    };
    for (const Tie& tie : ties) {
        const Game& game = GameNamed(tie.game);
        for (const char* hold : tie.tied) {
            const HoldJudgement judged =
                JudgeHold(game, game.defaultPays, Faces(tie.hand), HoldOf(hold), 5);
            EXPECT_FALSE(judged.Weaker()) << tie.hand << " " << hold;
            EXPECT_EQ(judged.CostInCoins(), 0.0);
            EXPECT_EQ(judged.value, judged.bestValue);
        }
    }
}

TEST(HoldJudge, WeakerMeansBelowTheBestByMoreThanTheTolerance) {
    HoldJudgement judged;
    judged.bestValue = 1.0;
    judged.value = 1.0 - 2e-9;
    EXPECT_TRUE(judged.Weaker());
    judged.value = 1.0 - 5e-10;
    EXPECT_FALSE(judged.Weaker());
    EXPECT_EQ(judged.CostPerCoin(), 0.0);
}

// The keys of the best hold's cards in slot order, both returns to four
// decimals.
TEST(HoldJudge, WarningNamesTheKeysOfTheBestHoldAndBothReturns) {
    const Game& game = GameNamed("kestrel");
    const auto faces = Faces("AS 7D KS 2C QS");
    const HoldJudgement judged = JudgeHold(game, game.defaultPays, faces, HoldOf("10000"), 5);
    ASSERT_EQ(judged.bestHold, HoldOf("10101"));
    const GameHandAnalysis analysis = AnalyzeHand(game, faces, game.defaultPays);
    double aceAlone = 0;
    for (const GameHoldOutcome& outcome : analysis.holds)
        if (outcome.hold == HoldOf("10000"))
            aceAlone = outcome.expectedValue;
    EXPECT_EQ(WeakerHoldWarning(judged),
              "Best hold: 1 3 5 returns " + Decimals4(analysis.holds[0].expectedValue) +
                  " a coin; yours " + Decimals4(aceAlone) + ". DRAW again to keep yours.");

    const HoldJudgement royal =
        JudgeHold(game, game.defaultPays, Faces("AS KS QS JS 9H"), HoldOf("00001"), 5);
    // Of the 47 draws one makes the royal (101 a coin back, the win and the
    // bet kept), 8 a flush (6), 3 a straight (5), 12 a high pair (2):
    // 188 / 47.
    EXPECT_TRUE(WeakerHoldWarning(royal).starts_with("Best hold: 1 2 3 4 returns 4.0000 a coin;"));
}

TEST(HoldJudge, WarningSaysNoneWhenTheBestKeepsNothing) {
    const Game& game = GameNamed("jacks-or-better");
    const HoldJudgement judged =
        JudgeHold(game, game.defaultPays, Faces("2S 5D 8C 3H 9S"), HoldOf("00100"), 5);
    ASSERT_EQ(judged.bestHold, 0);
    EXPECT_TRUE(
        WeakerHoldWarning(judged).starts_with("Best hold: none (draw five new cards) returns 0.3"));
}

// Below five coins a natural royal flush pays at most 250 a coin in the games
// with a royal bonus, and the judge counts it so; Kestrel pays 100 at every bet.
TEST(HoldJudge, ReturnsAreThoseOfTheTableAtTheBetPlayed) {
    const auto faces = Faces("AS KS QS JS 9H");
    const Game& jacks = GameNamed("jacks-or-better");
    GamePayTable capped = jacks.defaultPays;
    capped[9] = 250;
    const double oneCoin = JudgeHold(jacks, jacks.defaultPays, faces, 0, 1).bestValue;
    EXPECT_DOUBLE_EQ(oneCoin, AnalyzeHand(jacks, faces, capped).holds[0].expectedValue);
    EXPECT_LT(oneCoin, JudgeHold(jacks, jacks.defaultPays, faces, 0, 5).bestValue);

    const Game& kestrel = GameNamed("kestrel");
    EXPECT_EQ(JudgeHold(kestrel, kestrel.defaultPays, faces, 0, 1).bestValue,
              JudgeHold(kestrel, kestrel.defaultPays, faces, 0, 5).bestValue);
}

TEST(HoldJudge, RefusesABadHoldOrBet) {
    const Game& game = GameNamed("kestrel");
    const auto faces = Faces("AS KS QS JS 9H");
    EXPECT_THROW(JudgeHold(game, game.defaultPays, faces, 32, 5), std::invalid_argument);
    EXPECT_THROW(JudgeHold(game, game.defaultPays, faces, 0, 0), std::invalid_argument);
    EXPECT_THROW(JudgeHold(game, game.defaultPays, faces, 0, 6), std::invalid_argument);
}

struct SettledHold {
    const char* game;
    const char* hand;
    const char* hold;
    int bet;
};

void PrintTo(const SettledHold& c, std::ostream* os) {
    *os << c.game << " " << c.hand << " " << c.hold << " bet " << c.bet;
}

class ExpectedCoinsOfAHold : public ::testing::TestWithParam<SettledHold> {};

// What the judge says a hold returns, and the coins it expects the hold to
// win, are what the machine itself settles on average over every draw the
// hold can get, by the game's own rule: in Kestrel a paying hand keeps the
// bet and wins multiplier x bet, in the other games the bet is taken and a
// paying hand gives multiplier x bet back; a royal below five coins pays at
// most 250 a coin outside Kestrel.
TEST_P(ExpectedCoinsOfAHold, AreTheMeanOfTheMachinesSettlementsOverEveryDraw) {
    const SettledHold& c = GetParam();
    const Game& game = GameNamed(c.game);
    const auto faces = Faces(c.hand);
    const unsigned hold = HoldOf(c.hold);
    const test::SettledDraws settled =
        test::SettleEveryDraw(game, game.defaultPays, faces, hold, c.bet);
    const HoldJudgement judged = JudgeHold(game, game.defaultPays, faces, hold, c.bet);
    EXPECT_NEAR(judged.expectedCoins, settled.MeanBalance(), 1e-9);
    EXPECT_NEAR(judged.value, settled.ReturnPerCoin(c.bet), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, ExpectedCoinsOfAHold,
    ::testing::Values(SettledHold{"kestrel", "AS KS QS 7D 2C", "11100", 3},
                      SettledHold{"kestrel", "7D 6D AS 9D TC", "00100", 5},
                      SettledHold{"kestrel", "7D 6D AS 9D TC", "11010", 2},
                      SettledHold{"jacks-or-better", "AS KS QS 7D 2C", "11100", 2},
                      SettledHold{"jacks-or-better", "AS KS QS JS 2C", "11110", 5},
                      SettledHold{"jacks-or-better", "JS JD 4C 7H 9S", "11000", 5},
                      SettledHold{"bonus-poker", "3S 3D 3C 8H 9S", "11100", 1},
                      SettledHold{"double-double-bonus", "AS AD AC 2H 9S", "11110", 5},
                      SettledHold{"deuces-wild", "2S 7H 8H 9H KC", "11110", 4},
                      SettledHold{"joker-poker", "JK KD 9C 5S 3H", "11001", 1},
                      SettledHold{"double-bonus", "AS AD AC 8H 9S", "11100", 5},
                      SettledHold{"bonus-poker-deluxe", "7S 7D 7C 8H 9S", "11100", 3},
                      SettledHold{"triple-double-bonus", "2S 2D 2C AH 9S", "11110", 5},
                      SettledHold{"aces-and-faces", "QS QD QC 8H 9S", "11100", 2},
                      SettledHold{"super-aces", "AS AD 4C 8H 9S", "11000", 5},
                      SettledHold{"double-joker", "JK JK 7S 8S 2C", "11110", 5},
                      SettledHold{"double-joker", "JK 5D 6D 9C KH", "11100", 2}));

// Kestrel pays a win on top of the stake, so a high pair is worth twice
// the bet to a player holding: with 7D 6D AS 9D TC the ace alone, not the
// three to a straight flush, is the best hold, by about 0.20 a coin as the
// machine settles.
TEST(HoldJudge, BestHoldInKestrelIsTheOneTheMachinesOwnRulePaysBest) {
    const Game& kestrel = GameNamed("kestrel");
    const auto faces = Faces("7D 6D AS 9D TC");
    const HoldJudgement judged = JudgeHold(kestrel, kestrel.defaultPays, faces, 0, 5);
    EXPECT_EQ(judged.bestHold, HoldOf("00100"));
    const double aceAlone =
        test::SettleEveryDraw(kestrel, kestrel.defaultPays, faces, HoldOf("00100"), 5)
            .ReturnPerCoin(5);
    const double straightFlushDraw =
        test::SettleEveryDraw(kestrel, kestrel.defaultPays, faces, HoldOf("11010"), 5)
            .ReturnPerCoin(5);
    EXPECT_NEAR(aceAlone - straightFlushDraw, 0.20, 0.01);
    EXPECT_NEAR(judged.bestValue, aceAlone, 1e-9);

    // Where the bet is always taken, the same deal's best is the draw to the
    // straight flush.
    const Game& jacks = GameNamed("jacks-or-better");
    EXPECT_EQ(JudgeHold(jacks, jacks.defaultPays, faces, 0, 5).bestHold, HoldOf("11010"));
}

// At DRAW the table judges the machine's hand as it stands: its cards in
// slot order, the holds set, its bet, game and table.
TEST(HoldJudge, JudgesTheMachinesHeldCardsAtItsBet) {
    const Game& game = GameNamed("jacks-or-better");
    Machine machine(game, game.defaultPays, 0, 2);
    EXPECT_THROW(JudgeHeldCards(machine), std::logic_error);
    test::ScriptedCards random(game.deckCount);
    for (int face : test::Hand("9H AS KS 4C QS"))
        random.queue.push_back(face);
    ASSERT_TRUE(machine.Deal(random));
    machine.FinishDealing();
    machine.ToggleHold(2);
    machine.ToggleHold(3);
    const HoldJudgement judged = JudgeHeldCards(machine);
    const HoldJudgement expected =
        JudgeHold(game, game.defaultPays, Faces("9H AS KS 4C QS"), HoldOf("01100"), 2);
    EXPECT_EQ(judged.faces, expected.faces);
    EXPECT_EQ(judged.hold, HoldOf("01100"));
    EXPECT_EQ(judged.bet, 2);
    EXPECT_EQ(judged.bestHold, HoldOf("01101"));
    EXPECT_EQ(judged.value, expected.value);
    EXPECT_EQ(judged.bestValue, expected.bestValue);
}

// DRAW with a weaker hold is held back once; DRAW again with the same hold
// draws; a change of hold or a new hand arms the warning again.
TEST(WeakerDrawGuard, WarnsOnceForEachHoldUntilRearmed) {
    const Game& game = GameNamed("kestrel");
    const auto faces = Faces("AS KS QS JS 9H");
    const HoldJudgement weak = JudgeHold(game, game.defaultPays, faces, HoldOf("00001"), 5);
    const HoldJudgement weaker = JudgeHold(game, game.defaultPays, faces, HoldOf("00000"), 5);
    const HoldJudgement best = JudgeHold(game, game.defaultPays, faces, HoldOf("11110"), 5);

    WeakerDrawGuard guard;
    EXPECT_TRUE(guard.AllowDraw(best));
    EXPECT_FALSE(guard.AllowDraw(weak));
    EXPECT_TRUE(guard.AllowDraw(weak));
    EXPECT_FALSE(guard.AllowDraw(weaker)) << "another hold warns again";
    guard.Rearm();
    EXPECT_FALSE(guard.AllowDraw(weaker)) << "a hold changed back and forth warns again";
    EXPECT_TRUE(guard.AllowDraw(weaker));
    EXPECT_TRUE(guard.AllowDraw(best));
}

} // namespace
