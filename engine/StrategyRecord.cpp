// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StrategyRecord.h"

#include <algorithm>

namespace kestrel {

int64_t CoinsWonOrLost(const Settlement& settlement) {
    return settlement.balanceChange;
}

GameHandAnalysis AllHoldsOf(const StrategyMistake& mistake) {
    const HoldJudgement& judged = mistake.judgement;
    return AnalyzeHand(judged.game, judged.faces, judged.pays);
}

void StrategyRecord::Add(const HoldJudgement& judgement, int64_t coinsWonOrLost) {
    ++handsJudged_;
    const double bet = judgement.bet;
    madeReturn_ += judgement.value * bet;
    bestReturn_ += judgement.bestValue * bet;
    expectedCoins_ += judgement.expectedCoins;
    actualCoins_ += coinsWonOrLost;
    if (!judgement.Weaker()) {
        ++handsPerfect_;
        return;
    }
    const StrategyMistake mistake{handsJudged_, judgement, judgement.CostInCoins()};
    coinsLost_ += mistake.costInCoins;
    // Costliest first; a later mistake goes after the earlier ones of equal cost.
    const auto at = std::upper_bound(mistakes_.begin(), mistakes_.end(), mistake,
                                     [](const StrategyMistake& a, const StrategyMistake& b) {
                                         return a.costInCoins > b.costInCoins;
                                     });
    if (static_cast<size_t>(at - mistakes_.begin()) >= kMistakesKept)
        return;
    mistakes_.insert(at, mistake);
    if (mistakes_.size() > kMistakesKept)
        mistakes_.pop_back();
}

void StrategyRecord::Add(const Game& game, const GamePayTable& pays,
                         std::span<const uint8_t, kSlotCount> faces, unsigned hold, int bet,
                         int64_t coinsWonOrLost) {
    Add(JudgeHold(game, pays, faces, hold, bet), coinsWonOrLost);
}

double StrategyRecord::AccuracyPercent() const {
    return handsJudged_ == 0
               ? 0.0
               : 100.0 * static_cast<double>(handsPerfect_) / static_cast<double>(handsJudged_);
}

double StrategyRecord::ReturnOfHoldsPercent() const {
    return bestReturn_ > 0 ? 100.0 * madeReturn_ / bestReturn_ : 100.0;
}

} // namespace kestrel
