// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables and JSON documents kestrel-analyze prints.

#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"
#include "engine/StrategyChart.h"

#include <iosfwd>

namespace kestrel::analyze {

void PrintMachine(std::ostream& out, const GameAnalysis& analysis);
void PrintMachineJson(std::ostream& out, const GameAnalysis& analysis);

void PrintHand(std::ostream& out, const Game& game, const GameHandAnalysis& analysis,
               const GamePayTable& payTable);
void PrintHandJson(std::ostream& out, const Game& game, const GameHandAnalysis& analysis,
                   const GamePayTable& payTable);

// The strategy chart, and with `check` its return against optimal play.
void PrintChart(std::ostream& out, const StrategyChart& chart, const ChartCheck* check);
void PrintChartJson(std::ostream& out, const StrategyChart& chart, const ChartCheck* check);

// Every game with its standard pay table.
void PrintGames(std::ostream& out);
void PrintGamesJson(std::ostream& out);

} // namespace kestrel::analyze
