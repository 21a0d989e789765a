// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The royal flush a table needs to return 100 %: the one figure a player of
// a progressive machine, whose royal grows as it is played, looks for.

#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"

#include <cstdint>
#include <optional>

namespace kestrel {

// The largest royal flush, a coin with five coins bet, that the break-even
// search and the game's pay tables go up to.
inline constexpr int64_t kMaxRoyalPay = 1'000'000;

struct BreakEvenRoyal {
    // The smallest whole pay a coin of the natural royal flush (five coins
    // bet) with which the table, played its best way, gives back at least
    // every coin bet; 0 when it does so whatever the royal pays.
    int64_t perCoin = 0;
    // The table's exact return with that royal, per coin bet (at least 1).
    double expectedReturn = 0;
    // Whole-game analyses the search made.
    int analyses = 0;
};

// The break-even royal of `pays` in `game`, every other pay as it stands;
// nothing when even a royal of kMaxRoyalPay a coin leaves the table below
// 100 %. Each step analyses the whole game exactly: the return rises with
// the royal's pay and rises faster the more often the best play makes a
// royal, so the search steps along the return's slope (how often the play
// at hand makes a royal) and needs a few analyses. Throws
// std::invalid_argument for a bad pay table.
std::optional<BreakEvenRoyal> FindBreakEvenRoyal(const Game& game, const GamePayTable& pays,
                                                 const MachineAnalysisOptions& options = {});

} // namespace kestrel
