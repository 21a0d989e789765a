// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StrategyAnalyzer.h"

#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/ReferenceRanking.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace kestrel;

namespace {

constexpr PayTable kNineSixRoyal800{0, 1, 2, 3, 4, 6, 9, 25, 50, 800};
constexpr PayTable kEightFiveRoyal800{0, 1, 2, 3, 4, 5, 8, 25, 50, 800};

// A hold as text: "1100" + "0" -> slots 1 and 2 kept.
uint8_t Hold(const char* slots) {
    uint8_t hold = 0;
    for (int slot = 0; slot < 5; ++slot)
        if (slots[slot] == '1')
            hold |= static_cast<uint8_t>(1u << slot);
    return hold;
}

const HoldOutcome& OutcomeOf(const HandAnalysis& analysis, uint8_t hold) {
    return *std::find_if(analysis.holds.begin(), analysis.holds.end(),
                         [hold](const HoldOutcome& o) { return o.hold == hold; });
}

// Every draw of every hold, ranked by the reference ranking: the final hands
// of each category for each hold mask.
std::array<CategoryCounts, 32> DrawEveryCard(const std::array<uint8_t, 5>& faces) {
    std::vector<int> unseen;
    for (int face = 0; face < 52; ++face)
        if (std::find(faces.begin(), faces.end(), face) == faces.end())
            unseen.push_back(face);

    std::array<CategoryCounts, 32> counts{};
    for (unsigned hold = 0; hold < 32; ++hold) {
        std::array<int, 5> hand{};
        int held = 0;
        for (int slot = 0; slot < 5; ++slot)
            if ((hold >> slot) & 1u)
                hand[static_cast<size_t>(held++)] = faces[static_cast<size_t>(slot)];
        // Every choice of 5 - held unseen cards, as increasing positions.
        const int drawn = 5 - held;
        std::vector<int> pick(static_cast<size_t>(drawn));
        for (int i = 0; i < drawn; ++i)
            pick[static_cast<size_t>(i)] = i;
        while (true) {
            for (int i = 0; i < drawn; ++i)
                hand[static_cast<size_t>(held + i)] =
                    unseen[static_cast<size_t>(pick[static_cast<size_t>(i)])];
            ++counts[hold][static_cast<size_t>(test::ReferenceRanking(hand).index)];
            int i = drawn - 1;
            while (i >= 0 && pick[static_cast<size_t>(i)] == 47 - drawn + i)
                --i;
            if (i < 0)
                break;
            ++pick[static_cast<size_t>(i)];
            for (int j = i + 1; j < drawn; ++j)
                pick[static_cast<size_t>(j)] = pick[static_cast<size_t>(j - 1)] + 1;
        }
    }
    return counts;
}

} // namespace

// ---- one dealt hand -------------------------------------------------------

class DrawsOfEveryHold : public ::testing::TestWithParam<const char*> {};

// The counts of final hands agree exactly with drawing every card.
TEST_P(DrawsOfEveryHold, MatchDrawingEveryCard) {
    const auto faces = test::Faces(GetParam());
    const auto expected = DrawEveryCard(faces);
    const HandAnalysis analysis = AnalyzeHand(faces, kNineSixRoyal800);
    for (const HoldOutcome& outcome : analysis.holds)
        EXPECT_EQ(outcome.finals, expected[outcome.hold]) << "hold " << int{outcome.hold};
}

INSTANTIATE_TEST_SUITE_P(Hands, DrawsOfEveryHold,
                         ::testing::Values("TS JS QS KS 9S",   // straight flush, royal draw
                                           "AH 5D 5C 2H 3H",   // low pair, wheel and flush draws
                                           "QD QC 8S 8H QS")); // full house

struct BestHoldCase {
    const char* hand;
    const char* bestHold; // slots 1..5
    PayTable payTable;
};

void PrintTo(const BestHoldCase& c, std::ostream* os) {
    *os << c.hand << " -> " << c.bestHold;
}

class ObviousBestHold : public ::testing::TestWithParam<BestHoldCase> {};

TEST_P(ObviousBestHold, IsFirstAndGivesTheHint) {
    const auto& c = GetParam();
    const auto faces = test::Faces(c.hand);
    const HandAnalysis analysis = AnalyzeHand(faces, c.payTable);
    EXPECT_EQ(analysis.holds.front().hold, Hold(c.bestHold));
    const BestHold hint = FindBestHold(faces, c.payTable);
    EXPECT_EQ(hint.hold, Hold(c.bestHold));
    EXPECT_DOUBLE_EQ(hint.expectedValue, analysis.holds.front().expectedValue);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, ObviousBestHold,
    ::testing::Values(
        BestHoldCase{"AS KS QS JS TS", "11111", kKestrelPayTable}, // dealt royal flush
        BestHoldCase{"TS JS QS KS TD", "11110", kKestrelPayTable}, // four to a royal over tens
        BestHoldCase{"TS JS QS KS TD", "11110", kNineSixRoyal800},
        BestHoldCase{"JS JH 2D 5D 8D", "11000", kKestrelPayTable}, // jacks over a flush draw
        // Four aces: the kicker cannot matter, so the tie goes to drawing nothing.
        BestHoldCase{"AS AD AC AH 2S", "11111", kKestrelPayTable},
        // A flush against four to a royal: the royal's pay decides.
        BestHoldCase{"AS KS QS JS 3S", "11111", kKestrelPayTable},
        BestHoldCase{"AS KS QS JS 3S", "11110", kNineSixRoyal800},
        // Nothing worth keeping: draw five.
        BestHoldCase{"2S 7D 9C 4H 3S", "00000", kKestrelPayTable}));

class HoldingEverything : public ::testing::TestWithParam<const char*> {};

// Keeping all five cards gives back exactly what the hand settles for: in
// Kestrel a paying hand wins its multiplier and keeps the coin bet, a losing
// one gives nothing back.
TEST_P(HoldingEverything, GivesBackWhatTheHandSettlesFor) {
    const auto faces = test::Faces(GetParam());
    const HandAnalysis analysis = AnalyzeHand(faces);
    const HoldOutcome& all = OutcomeOf(analysis, 31);
    const HandResult pay = RankHand(faces);
    EXPECT_EQ(all.draws, 1);
    EXPECT_EQ(all.finals[static_cast<size_t>(pay.index)], 1);
    EXPECT_EQ(all.expectedValue, pay.multiplier > 0 ? pay.multiplier + 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hands, HoldingEverything,
                         ::testing::Values("AS KS QS JS TS", "9C KC JC TC QC", "2S 2D 2C 3H 3S",
                                           "JS JD 4C 7H 9S", "TS TD 4C 7H 9S", "2H 7H 9H JH KH"));

// Best first: never a better hold after a worse one, and among equal values
// the one that keeps more cards first.
TEST(HandAnalysis, ListsTheHoldsBestFirst) {
    for (const char* hand : {"AS AD AC AH 2S", "2S 3D 4C 5H 7S", "KS KD 5C 8H 2S"}) {
        const HandAnalysis analysis = AnalyzeHand(test::Faces(hand));
        for (size_t i = 1; i < analysis.holds.size(); ++i) {
            const HoldOutcome& before = analysis.holds[i - 1];
            const HoldOutcome& after = analysis.holds[i];
            // EVs are fractions over C(47, k) draws; compare them exactly.
            int64_t valueBefore = 0;
            int64_t valueAfter = 0;
            for (size_t c = 0; c < kCategoryCount; ++c) {
                // What a category gives back in Kestrel: its pay and the bet
                // kept, when it pays.
                const int64_t back = kKestrelPayTable[c] > 0 ? kKestrelPayTable[c] + 1 : 0;
                valueBefore += back * before.finals[c] * after.draws;
                valueAfter += back * after.finals[c] * before.draws;
            }
            EXPECT_GE(valueBefore, valueAfter) << hand << " at " << i;
            if (valueBefore == valueAfter) {
                EXPECT_GE(before.held, after.held) << hand << " at " << i;
            }
        }
    }
}

TEST(HandAnalysis, RejectsABadHandOrPayTable) {
    EXPECT_THROW(AnalyzeHand(std::array<uint8_t, 5>{0, 1, 2, 3, 52}), std::invalid_argument);
    EXPECT_THROW(AnalyzeHand(std::array<uint8_t, 5>{0, 1, 2, 3, 3}), std::invalid_argument);
    PayTable negative = kKestrelPayTable;
    negative[5] = -1;
    EXPECT_THROW(AnalyzeHand(test::Faces("AS KS QS JS TS"), negative), std::invalid_argument);
    PayTable losingPays = kKestrelPayTable;
    losingPays[0] = 1;
    EXPECT_THROW(AnalyzeMachine(losingPays), std::invalid_argument);
}

// ---- the whole machine ----------------------------------------------------

struct ReturnCase {
    PayTable payTable;
    double percent; // to four decimals
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    for (size_t i = 1; i < c.payTable.size(); ++i)
        *os << c.payTable[i] << (i + 1 < c.payTable.size() ? "," : "");
}

class MachineReturn : public ::testing::TestWithParam<ReturnCase> {};

// Kestrel's tables are settled by Kestrel's rule: a win on top of the stake.
TEST_P(MachineReturn, MatchesTheKnownReturn) {
    const MachineAnalysis result = AnalyzeMachine(GetParam().payTable);
    EXPECT_DOUBLE_EQ(std::round(result.expectedReturn * 1e6) / 1e4, GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(PayTables, MachineReturn,
                         // The machine's own table, as the help file quotes it.
                         ::testing::Values(ReturnCase{kKestrelPayTable, 141.5953}));

// The same multipliers settled as the machines of Jacks or Better settle
// them, the bet always taken: the published returns of 9/6 and 8/5.
TEST(MachineReturn, JacksOrBetterTablesWhereTheBetIsAlwaysTakenGiveThePublishedReturns) {
    const Game& jacks = *FindGame("jacks-or-better");
    for (const auto& [table, percent] :
         {std::pair{kNineSixRoyal800, 99.5439}, std::pair{kEightFiveRoyal800, 97.2984}}) {
        const GameAnalysis result =
            AnalyzeGame(jacks, GamePayTable(std::span<const int64_t>(table)));
        EXPECT_DOUBLE_EQ(std::round(result.expectedReturn * 1e6) / 1e4, percent);
    }
}

// The chances of the final hands make up a whole, and the contributions of the
// categories make up the return.
TEST(MachineAnalysis, CategoriesAddUpToTheWholeAndToTheReturn) {
    const MachineAnalysis result = AnalyzeMachine(kNineSixRoyal800);
    int64_t weights = 0;
    double contributions = 0;
    double shares = 0;
    for (size_t c = 0; c < kCategoryCount; ++c) {
        weights += result.categoryWeight[c];
        contributions += result.contribution[c];
        shares += result.returnShare[c];
    }
    EXPECT_EQ(weights, result.weightDenominator);
    EXPECT_NEAR(contributions, result.expectedReturn, 1e-12);
    EXPECT_NEAR(shares, 1.0, 1e-12);
    EXPECT_EQ(result.contribution[LosingHand], 0.0);
}

// Splitting the work among threads changes nothing, not even which hold wins
// a tie; the progress is reported on the calling thread, never goes back and
// ends at 1.
TEST(MachineAnalysis, SameResultOnOneOrTwoThreadsWithProgressOnTheCaller) {
    MachineAnalysisOptions alone;
    alone.threads = 1;
    const MachineAnalysis single = AnalyzeMachine(kEightFiveRoyal800, alone);

    std::vector<double> reported;
    bool onCaller = true;
    const auto caller = std::this_thread::get_id();
    MachineAnalysisOptions shared;
    shared.threads = 2;
    shared.progress = [&](double fraction) {
        onCaller = onCaller && std::this_thread::get_id() == caller;
        reported.push_back(fraction);
    };
    const MachineAnalysis split = AnalyzeMachine(kEightFiveRoyal800, shared);

    EXPECT_EQ(split.categoryWeight, single.categoryWeight);
    EXPECT_TRUE(onCaller);
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.back(), 1.0);
}

// With nothing paid there is nothing to return.
TEST(MachineAnalysis, ReturnsNothingWhenNothingPays) {
    const MachineAnalysis result = AnalyzeMachine(PayTable{});
    EXPECT_EQ(result.expectedReturn, 0.0);
    EXPECT_EQ(result.returnShare, (std::array<double, kCategoryCount>{}));
}
