// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Judging a hold as it is made: the best hold of the dealt hand, what each
// of the two returns and whether the hold made is weaker, with the words of
// the warning the table shows before a weaker draw.
//
// Returns are expected values a coin at the bet played, what the game's own
// rule gives back with the bet included (PayRule, Game.h): every draw of the
// missing cards is counted (AnalyzeHand), with the game's pay table as it
// pays at that bet (PaysAtBet: below five coins a natural royal flush pays
// at most 250 a coin in the games with a royal bonus). A hold is weaker when
// its return is below the best hold's by more than kWeakerHoldTolerance a
// coin; a hold that ties with the best (the other of two equal pairs, or
// either of two holds the ranking of holds only tells apart by cards kept)
// is as good as the best.
//
// At DRAW the table judges the hand (JudgeHeldCards); with the warning on,
// WeakerDrawGuard says whether to draw or show WeakerHoldWarning; once the
// hand is settled the same judgement goes into the run's StrategyRecord.

#include "engine/Cards.h"
#include "engine/Game.h"
#include "engine/Machine.h"
#include "engine/StrategyAnalyzer.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kestrel {

inline constexpr double kWeakerHoldTolerance = 1e-9;

struct HoldJudgement {
    Game game{};
    GamePayTable pays{}; // as the game pays at `bet`
    int bet = kMaxCoins;
    std::array<uint8_t, kSlotCount> faces{}; // the dealt hand, slot order
    uint8_t hold = 0;                        // the hold made; bit i = slot i + 1
    uint8_t bestHold = 0;                    // the first hold of AnalyzeHand
    double value = 0;                        // expected return a coin of the hold made
    double bestValue = 0;                    // ... and of the best hold
    // What the hold made is expected to win (above 0) or lose at the bet,
    // each final hand settled as the machine settles it by the game's rule
    // (PayRule): bet x (value - 1), value being what the hold gives back a
    // coin, the bet included.
    double expectedCoins = 0;

    bool Weaker() const { return bestValue - value > kWeakerHoldTolerance; }
    // What the hold made gives up against the best, a coin; 0 unless weaker.
    double CostPerCoin() const { return Weaker() ? bestValue - value : 0.0; }
    double CostInCoins() const { return CostPerCoin() * bet; }
};

// Judges `hold` (bits 0..4 = slots 1..5) of the hand dealt in `game` with
// the five-coin table `pays` at a bet of `bet` coins (1..5). Throws
// std::invalid_argument for a bad hand, table, hold or bet. About as long as
// one AnalyzeHand (a fraction of a millisecond).
HoldJudgement JudgeHold(const Game& game, const GamePayTable& pays,
                        std::span<const uint8_t, kSlotCount> faces, unsigned hold, int bet);

// The same from the hand's analysis with the table at the bet, when the
// caller has it already.
HoldJudgement JudgeHold(const Game& game, const GamePayTable& paysAtBet,
                        const GameHandAnalysis& analysis, unsigned hold, int bet);

// The holds of the machine's hand as they stand, at its bet, with its game
// and table: what the table asks at DRAW, before Machine::Draw replaces the
// cards. Throws std::logic_error before the first deal.
HoldJudgement JudgeHeldCards(const Machine& machine);

// The slots the hold keeps as the keys that toggle them: "1 3 4"; "" for
// none.
std::string HoldKeys(unsigned hold);

// The warning before a weaker draw, four decimals a coin:
// "Best hold: 1 3 4 returns 1.2345 a coin; yours 0.9876. DRAW again to keep
// yours." When the best is to keep nothing, "Best hold: none (draw five new
// cards) returns 0.3594 a coin; yours ...".
std::string WeakerHoldWarning(const HoldJudgement& judgement);

// When DRAW goes ahead while the warning is on: a weaker hold is held back
// once with the warning; DRAW again with the same hold draws. Changing a
// hold or dealing a new hand arms the warning again (Rearm), even for the
// hold warned about before.
class WeakerDrawGuard {
  public:
    // True: draw now. False: show WeakerHoldWarning(judgement) instead.
    bool AllowDraw(const HoldJudgement& judgement);
    // A hold changed or a new hand was dealt.
    void Rearm() { warned_ = false; }

  private:
    bool warned_ = false;
    uint8_t warnedHold_ = 0;
    std::array<uint8_t, kSlotCount> warnedFaces_{};
};

} // namespace kestrel
