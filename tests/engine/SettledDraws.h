// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the machine itself does with a hold: the hand dealt, the hold set,
// and every draw the hold can get played through a Machine, each from a
// fresh balance of 0, so that the balance after the draw is the hand's
// settlement under the game's own rule. Figures that claim to describe the
// machine are checked against these, not against the analyzer's formula.

#include "engine/Machine.h"
#include "tests/engine/HandFixtures.h"
#include "tests/engine/ScriptedCards.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kestrel::test {

struct SettledDraws {
    int64_t draws = 0;
    int64_t balanceSum = 0; // the balances after every draw, added up
    // What the hold gives back a coin on average, the bet included: the
    // mean balance a coin plus the coin bet.
    double ReturnPerCoin(int bet) const {
        return static_cast<double>(balanceSum) / static_cast<double>(draws) / bet + 1.0;
    }
    double MeanBalance() const {
        return static_cast<double>(balanceSum) / static_cast<double>(draws);
    }
};

// Plays `faces` (slot order) with `hold` (bit i = slot i + 1) at `bet`
// through the machine for every draw of the unseen cards.
inline SettledDraws SettleEveryDraw(const Game& game, const GamePayTable& pays,
                                    std::span<const uint8_t, kSlotCount> faces, unsigned hold,
                                    int bet) {
    std::vector<int> unseen;
    for (int face = 0; face < game.deckCount; ++face)
        if (std::find(faces.begin(), faces.end(), face) == faces.end())
            unseen.push_back(face);
    const int drawn = kSlotCount - std::popcount(hold);

    SettledDraws result;
    std::vector<int> replacements;
    const std::function<void(size_t)> choose = [&](size_t from) {
        if (static_cast<int>(replacements.size()) == drawn) {
            Machine machine(game, pays, 0, bet);
            ScriptedCards random(game.deckCount);
            random.queue.assign(faces.begin(), faces.end());
            random.queue.insert(random.queue.end(), replacements.begin(), replacements.end());
            machine.Deal(random);
            machine.FinishDealing();
            for (int slot = 1; slot <= kSlotCount; ++slot)
                if ((hold >> (slot - 1)) & 1u)
                    machine.ToggleHold(slot);
            machine.Draw();
            result.balanceSum += machine.Balance();
            ++result.draws;
            return;
        }
        for (size_t i = from; i < unseen.size(); ++i) {
            replacements.push_back(unseen[i]);
            choose(i + 1);
            replacements.pop_back();
        }
    };
    choose(0);
    return result;
}

} // namespace kestrel::test
