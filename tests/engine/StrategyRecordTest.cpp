// SPDX-License-Identifier: GPL-3.0-or-later
// The strategy record of a run: its sums over a scripted run of hands, luck
// against the coins expected, and the ten costliest mistakes with every
// hold of their hands.
#include "engine/StrategyRecord.h"

#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/GameFixtures.h"
#include "tests/engine/ScriptedCards.h"
#include "tests/engine/SettledDraws.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace kestrel;

namespace {

using test::Faces;
using test::GameNamed;
using test::HoldOf;

// A hold's expected value a coin, as the analyzer gives it.
double ValueOf(const Game& game, const GamePayTable& pays, const char* hand, const char* hold) {
    for (const GameHoldOutcome& outcome : AnalyzeHand(game, Faces(hand), pays).holds)
        if (outcome.hold == HoldOf(hold))
            return outcome.expectedValue;
    return -1;
}

struct PlayedHand {
    const char* hand;
    const char* hold;
    int bet;
    int64_t coins;
};

TEST(StrategyRecord, SumsOfAScriptedRunEqualTheFiguresWorkedOutHandByHand) {
    const Game& game = GameNamed("kestrel");
    const GamePayTable& pays = game.defaultPays;
    const std::vector<PlayedHand> run{
        {"AS KS QS JS TS", "11111", 5, 500}, // a royal kept: worth 100 a coin
        {"AS KS QS JS 9H", "00001", 2, -2},  // the nine kept, four to a royal thrown away
        {"KS KD KC KH 5S", "11110", 1, 25},  // the four without its kicker: as good as with it
        {"AS 7D KS 2C QS", "00000", 4, -4},  // everything thrown, three to a royal best
    };
    StrategyRecord record;
    for (const PlayedHand& hand : run)
        record.Add(game, pays, Faces(hand.hand), HoldOf(hand.hold), hand.bet, hand.coins);

    const double nine = ValueOf(game, pays, "AS KS QS JS 9H", "00001");
    const double fourToRoyal = ValueOf(game, pays, "AS KS QS JS 9H", "11110");
    const double nothing = ValueOf(game, pays, "AS 7D KS 2C QS", "00000");
    const double threeToRoyal = ValueOf(game, pays, "AS 7D KS 2C QS", "10101");
    EXPECT_EQ(record.HandsJudged(), 4);
    EXPECT_EQ(record.HandsPlayedPerfectly(), 2);
    EXPECT_DOUBLE_EQ(record.AccuracyPercent(), 50.0);
    EXPECT_NEAR(record.CoinsLostToMistakes(),
                (fourToRoyal - nine) * 2 + (threeToRoyal - nothing) * 4, 1e-12);
    // A royal kept gives back 101 a coin in Kestrel (the win and the bet
    // kept), a four of a kind 26.
    EXPECT_NEAR(record.ReturnOfHoldsPercent(),
                100.0 * (101.0 * 5 + nine * 2 + 26.0 * 1 + nothing * 4) /
                    (101.0 * 5 + fourToRoyal * 2 + 26.0 * 1 + threeToRoyal * 4),
                1e-12);
    EXPECT_EQ(record.ActualCoins(), 519);

    // Expected coins as the machine settles: the royal's 500 and the four's
    // 25 are certain; the two mistakes add what they are expected to win.
    const double expected =
        500.0 + 25.0 +
        JudgeHold(game, pays, Faces("AS KS QS JS 9H"), HoldOf("00001"), 2).expectedCoins +
        JudgeHold(game, pays, Faces("AS 7D KS 2C QS"), HoldOf("00000"), 4).expectedCoins;
    EXPECT_NEAR(record.ExpectedCoins(), expected, 1e-9);
    EXPECT_NEAR(record.Luck() + record.ExpectedCoins(), static_cast<double>(record.ActualCoins()),
                1e-9);

    const auto& mistakes = record.CostliestMistakes();
    ASSERT_EQ(mistakes.size(), 2u);
    EXPECT_EQ(mistakes[0].handNumber, 2);
    EXPECT_NEAR(mistakes[0].costInCoins, (fourToRoyal - nine) * 2, 1e-12);
    EXPECT_EQ(mistakes[0].judgement.bestHold, HoldOf("11110"));
    EXPECT_EQ(mistakes[1].handNumber, 4);
    EXPECT_EQ(mistakes[1].judgement.hold, HoldOf("00000"));
}

TEST(StrategyRecord, StartsEmpty) {
    const StrategyRecord record;
    EXPECT_EQ(record.HandsJudged(), 0);
    EXPECT_EQ(record.AccuracyPercent(), 0.0);
    EXPECT_EQ(record.ReturnOfHoldsPercent(), 100.0);
    EXPECT_EQ(record.Luck(), 0.0);
    EXPECT_TRUE(record.CostliestMistakes().empty());
}

// Twelve mistakes of many costs: the ten costliest are kept, costliest first,
// and of two that cost the same the one played first comes first.
TEST(StrategyRecord, KeepsTheTenCostliestMistakesCostliestFirst) {
    const Game& game = GameNamed("jacks-or-better");
    const char* hand = "AS KS QS JS 9H";
    const std::vector<std::pair<const char*, int>> played{
        {"00001", 1}, {"00000", 5}, {"10000", 2}, {"11000", 3}, {"11100", 4}, {"00001", 5},
        {"10001", 1}, {"01000", 4}, {"00000", 5}, {"11101", 2}, {"00110", 3}, {"10000", 1}};
    StrategyRecord record;
    std::vector<std::pair<double, int64_t>> costs; // cost, hand number
    for (size_t i = 0; i < played.size(); ++i) {
        const HoldJudgement judged = JudgeHold(game, game.defaultPays, Faces(hand),
                                               HoldOf(played[i].first), played[i].second);
        ASSERT_TRUE(judged.Weaker());
        record.Add(judged, -played[i].second);
        costs.emplace_back(judged.CostInCoins(), static_cast<int64_t>(i + 1));
    }
    std::stable_sort(costs.begin(), costs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    const auto& mistakes = record.CostliestMistakes();
    ASSERT_EQ(mistakes.size(), StrategyRecord::kMistakesKept);
    for (size_t i = 0; i < mistakes.size(); ++i) {
        EXPECT_EQ(mistakes[i].handNumber, costs[i].second) << "place " << i;
        EXPECT_DOUBLE_EQ(mistakes[i].costInCoins, costs[i].first);
    }
    const auto placeOf = [&](int64_t handNumber) {
        return std::find_if(mistakes.begin(), mistakes.end(),
                            [&](const StrategyMistake& m) { return m.handNumber == handNumber; }) -
               mistakes.begin();
    };
    EXPECT_LT(placeOf(2), placeOf(9)) << "the same cost played later comes after";
    EXPECT_EQ(record.HandsPlayedPerfectly(), 0);
}

// A mistake shows all 32 holds of its hand, best first, with the table at
// the bet it was played: below five coins the royal pays 250 a coin.
TEST(StrategyRecord, AMistakeShowsEveryHoldOfItsHandAtItsBet) {
    const Game& game = GameNamed("jacks-or-better");
    StrategyRecord record;
    record.Add(game, game.defaultPays, Faces("AS KS QS 7D 2C"), HoldOf("00011"), 2, -2);
    ASSERT_EQ(record.CostliestMistakes().size(), 1u);
    const StrategyMistake& mistake = record.CostliestMistakes().front();

    GamePayTable atTwoCoins = game.defaultPays;
    atTwoCoins[9] = 250;
    const GameHandAnalysis expected = AnalyzeHand(game, Faces("AS KS QS 7D 2C"), atTwoCoins);
    const GameHandAnalysis shown = AllHoldsOf(mistake);
    ASSERT_EQ(shown.holds.size(), 32u);
    for (size_t i = 0; i < shown.holds.size(); ++i) {
        EXPECT_EQ(shown.holds[i].hold, expected.holds[i].hold);
        EXPECT_EQ(shown.holds[i].expectedValue, expected.holds[i].expectedValue);
    }
    EXPECT_EQ(shown.holds.front().hold, mistake.judgement.bestHold);
    EXPECT_EQ(shown.holds.front().expectedValue, mistake.judgement.bestValue);
}

// A settled hand adds what it did to the balance, by the game's rule: in
// Kestrel a high pair at three coins wins 3, in Jacks or Better it gives the
// bet back and wins nothing.
TEST(StrategyRecord, CoinsOfASettlementAreWhatItDidToTheBalance) {
    for (const auto& [name, coins] : {std::pair{"kestrel", 3}, std::pair{"jacks-or-better", 0}}) {
        const Game& game = GameNamed(name);
        Machine machine(game, game.defaultPays, 0, 3);
        test::ScriptedCards random(game.deckCount);
        for (int face : test::Hand("JS JD 4C 7H 9S"))
            random.queue.push_back(face);
        ASSERT_TRUE(machine.Deal(random));
        machine.FinishDealing();
        machine.ToggleHold(1);
        machine.ToggleHold(2);
        random.queue.assign({test::FaceOf("2C"), test::FaceOf("5H"), test::FaceOf("8S")});
        const std::optional<Settlement> settlement = machine.Draw();
        ASSERT_TRUE(settlement);
        EXPECT_EQ(CoinsWonOrLost(*settlement), coins) << name;
        EXPECT_EQ(CoinsWonOrLost(*settlement), machine.Balance()) << name;
    }
}

struct ScriptedHand {
    const char* dealt;
    const char* hold;
    const char* drawn; // the replacements, in slot order
    int bet;
};

// Plays `run` through the machine, adding each hand to a record as the
// table does, and checks the record's figures against the machine's own
// settlements of every draw of the holds made and of the best holds: the
// coins lost to mistakes, the return of the holds and the luck describe the
// machine as it pays.
void ExpectTheFiguresAgreeWithTheMachine(const Game& game, const std::vector<ScriptedHand>& run) {
    Machine machine(game, game.defaultPays, 0, 1);
    test::ScriptedCards random(game.deckCount);
    StrategyRecord record;
    double madeSettled = 0; // sum of bet x what the hold made gives back a coin
    double bestSettled = 0; // ... the best hold
    double expectedBalance = 0;
    for (const ScriptedHand& hand : run) {
        while (machine.Bet() < hand.bet)
            machine.RaiseBet();
        while (machine.Bet() > hand.bet)
            machine.LowerBet();
        for (int face : test::Hand(hand.dealt))
            random.queue.push_back(face);
        ASSERT_TRUE(machine.Deal(random));
        machine.FinishDealing();
        const unsigned hold = HoldOf(hand.hold);
        for (int slot = 1; slot <= kSlotCount; ++slot)
            if ((hold >> (slot - 1)) & 1u)
                machine.ToggleHold(slot);
        const HoldJudgement judged = JudgeHeldCards(machine);
        std::istringstream drawn(hand.drawn);
        for (std::string card; drawn >> card;)
            random.queue.push_back(test::FaceOf(card));
        const std::optional<Settlement> settlement = machine.Draw();
        ASSERT_TRUE(settlement);
        machine.FinishDrawing();
        record.Add(judged, CoinsWonOrLost(*settlement));

        const auto faces = Faces(hand.dealt);
        const test::SettledDraws made =
            test::SettleEveryDraw(game, game.defaultPays, faces, hold, hand.bet);
        const test::SettledDraws best =
            test::SettleEveryDraw(game, game.defaultPays, faces, judged.bestHold, hand.bet);
        madeSettled += made.ReturnPerCoin(hand.bet) * hand.bet;
        bestSettled += best.ReturnPerCoin(hand.bet) * hand.bet;
        expectedBalance += made.MeanBalance();
    }
    EXPECT_EQ(record.ActualCoins(), machine.Balance());
    EXPECT_NEAR(record.ExpectedCoins(), expectedBalance, 1e-9);
    EXPECT_NEAR(record.Luck(), static_cast<double>(machine.Balance()) - expectedBalance, 1e-9);
    EXPECT_NEAR(record.CoinsLostToMistakes(), bestSettled - madeSettled, 1e-9);
    EXPECT_NEAR(record.ReturnOfHoldsPercent(), 100.0 * madeSettled / bestSettled, 1e-9);
}

TEST(StrategyRecord, FiguresOfAScriptedRunDescribeTheMachineAsItPays) {
    // Kestrel: a high pair kept wins, a three to a straight flush held where
    // the ace alone is best, a flush kept, a low pair, an ace and king.
    ExpectTheFiguresAgreeWithTheMachine(GameNamed("kestrel"),
                                        {{"JS JD 4C 7H 9S", "11000", "2C 5H 8S", 5},
                                         {"7D 6D AS 9D TC", "11010", "3H 8C", 5},
                                         {"2H 7H 9H JH KH", "11111", "", 3},
                                         {"5S 5D KC 8H 2S", "11000", "9C 4D 3S", 1},
                                         {"AS KD 7C 4H 2S", "11000", "AD 9C 3H", 2}});
    // Jacks or Better: the same hands, the bet always taken.
    ExpectTheFiguresAgreeWithTheMachine(GameNamed("jacks-or-better"),
                                        {{"JS JD 4C 7H 9S", "11000", "2C 5H 8S", 5},
                                         {"7D 6D AS 9D TC", "00100", "3H 8C 2S 4C", 5},
                                         {"2H 7H 9H JH KH", "11111", "", 3},
                                         {"5S 5D KC 8H 2S", "11000", "9C 4D 3S", 1},
                                         {"AS KD 7C 4H 2S", "11000", "AD 9C 3H", 2}});
}

} // namespace
