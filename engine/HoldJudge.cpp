// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HoldJudge.h"

#include <cstdio>
#include <stdexcept>

namespace kestrel {

namespace {

constexpr unsigned kEveryHold = 31;

std::string Decimals4(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

// Expected coins won or lost at `bet` with the final hands a hold reaches,
// each settled by the game's rule.
double ExpectedCoins(const Game& game, const GameHoldOutcome& outcome,
                     const GamePayTable& paysAtBet, int bet) {
    int64_t coins = 0;
    for (size_t c = 0; c < paysAtBet.size(); ++c)
        coins += outcome.finals[c] * BalanceChange(game, paysAtBet[c], bet);
    return static_cast<double>(coins) / static_cast<double>(outcome.draws);
}

} // namespace

HoldJudgement JudgeHold(const Game& game, const GamePayTable& paysAtBet,
                        const GameHandAnalysis& analysis, unsigned hold, int bet) {
    if (hold > kEveryHold)
        throw std::invalid_argument("a hold is a set of the five slots, got " +
                                    std::to_string(hold));
    if (bet < 1 || bet > kMaxCoins)
        throw std::invalid_argument("a bet is 1 to 5 coins, got " + std::to_string(bet));
    HoldJudgement judgement;
    judgement.game = game;
    judgement.pays = paysAtBet;
    judgement.bet = bet;
    judgement.faces = analysis.faces;
    judgement.hold = static_cast<uint8_t>(hold);
    const GameHoldOutcome& best = analysis.holds.front();
    judgement.bestHold = best.hold;
    judgement.bestValue = best.expectedValue;
    for (const GameHoldOutcome& outcome : analysis.holds)
        if (outcome.hold == hold) {
            judgement.value = outcome.expectedValue;
            judgement.expectedCoins = ExpectedCoins(game, outcome, paysAtBet, bet);
        }
    return judgement;
}

HoldJudgement JudgeHold(const Game& game, const GamePayTable& pays,
                        std::span<const uint8_t, kSlotCount> faces, unsigned hold, int bet) {
    if (bet < 1 || bet > kMaxCoins)
        throw std::invalid_argument("a bet is 1 to 5 coins, got " + std::to_string(bet));
    const GamePayTable atBet = PaysAtBet(game, pays, bet);
    return JudgeHold(game, atBet, AnalyzeHand(game, faces, atBet), hold, bet);
}

HoldJudgement JudgeHeldCards(const Machine& machine) {
    if (!machine.HasCards())
        throw std::logic_error("no hand has been dealt to judge");
    std::array<uint8_t, kSlotCount> faces{};
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        faces[slot] = machine.Cards()[slot].index;
    return JudgeHold(machine.CurrentGame(), machine.Pays(), faces, machine.HeldMask(),
                     machine.Bet());
}

std::string HoldKeys(unsigned hold) {
    std::string keys;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if ((hold >> slot) & 1u) {
            if (!keys.empty())
                keys += ' ';
            keys += static_cast<char>('1' + slot);
        }
    return keys;
}

std::string WeakerHoldWarning(const HoldJudgement& judgement) {
    const std::string best =
        judgement.bestHold == 0 ? "none (draw five new cards)" : HoldKeys(judgement.bestHold);
    return "Best hold: " + best + " returns " + Decimals4(judgement.bestValue) + " a coin; yours " +
           Decimals4(judgement.value) + ". DRAW again to keep yours.";
}

bool WeakerDrawGuard::AllowDraw(const HoldJudgement& judgement) {
    if (!judgement.Weaker())
        return true;
    if (warned_ && warnedHold_ == judgement.hold && warnedFaces_ == judgement.faces)
        return true;
    warned_ = true;
    warnedHold_ = judgement.hold;
    warnedFaces_ = judgement.faces;
    return false;
}

} // namespace kestrel
