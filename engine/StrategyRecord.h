// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strategy record of a run: every settled hand judged against the best
// hold, the mistakes and what they cost, and how lucky the draws were.
// Nothing here is kept between runs.
//
// Figures, over the hands added:
//   hands judged, and played perfectly (a hold that is not weaker than the
//   best, HoldJudge.h; ties count as perfect); accuracy = perfect / judged;
//   coins lost to mistakes = sum of (best return - return of the hold made)
//   a coin x bet;
//   return of the holds = sum of return x bet of the holds made / the same
//   sum for the best holds, in %;
//   luck = coins actually won or lost - coins expected from the holds made,
//   both settled as the machine settles, by the game's rule
//   (HoldJudgement::expectedCoins), so luck + expected = actual exactly up
//   to rounding.
// Every return is what the game's rule gives back a coin, the bet included,
// so the figures agree: the holds made were expected to give back
// sum(best x bet) - coins lost, which is expected coins + coins bet.
// The ten costliest mistakes are kept, costliest first (equal costs in the
// order played), each with what is needed to show every hold of its hand.

#include "engine/HoldJudge.h"
#include "engine/Machine.h"
#include "engine/StrategyAnalyzer.h"

#include <cstdint>
#include <vector>

namespace kestrel {

// The coins a settled hand won (above 0) or lost, before the balance limit
// takes anything off: what it did to the balance (Settlement::balanceChange).
int64_t CoinsWonOrLost(const Settlement& settlement);

struct StrategyMistake {
    int64_t handNumber = 0;  // 1 for the run's first judged hand
    HoldJudgement judgement; // the hand, the hold made, the best, the returns
    double costInCoins = 0;  // (best - made) a coin x bet
};

// Every hold of a mistake's hand, best first, at the bet it was played (the
// same figures as kestrel-analyze --hand with that table).
GameHandAnalysis AllHoldsOf(const StrategyMistake& mistake);

class StrategyRecord {
  public:
    static constexpr size_t kMistakesKept = 10;

    // Adds a settled hand: the judgement of its hold (made at DRAW) and the
    // coins it won or lost (CoinsWonOrLost).
    void Add(const HoldJudgement& judgement, int64_t coinsWonOrLost);
    // Judges the hold, then adds the hand.
    void Add(const Game& game, const GamePayTable& pays, std::span<const uint8_t, kSlotCount> faces,
             unsigned hold, int bet, int64_t coinsWonOrLost);

    int64_t HandsJudged() const { return handsJudged_; }
    int64_t HandsPlayedPerfectly() const { return handsPerfect_; }
    // In %; 0 before the first hand.
    double AccuracyPercent() const;
    double CoinsLostToMistakes() const { return coinsLost_; }
    // Return of the holds made against the best holds, in %; 100 before the
    // first hand.
    double ReturnOfHoldsPercent() const;
    double ExpectedCoins() const { return expectedCoins_; }
    int64_t ActualCoins() const { return actualCoins_; }
    double Luck() const { return static_cast<double>(actualCoins_) - expectedCoins_; }
    // At most kMistakesKept, costliest first.
    const std::vector<StrategyMistake>& CostliestMistakes() const { return mistakes_; }

  private:
    int64_t handsJudged_ = 0;
    int64_t handsPerfect_ = 0;
    double coinsLost_ = 0;
    double madeReturn_ = 0; // sum of value x bet of the holds made
    double bestReturn_ = 0; // ... of the best holds
    double expectedCoins_ = 0;
    int64_t actualCoins_ = 0;
    std::vector<StrategyMistake> mistakes_;
};

} // namespace kestrel
