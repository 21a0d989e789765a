// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables and JSON documents kestrel-analyze prints.

#include "engine/BreakEven.h"
#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"
#include "engine/StrategyChart.h"

#include <iosfwd>
#include <optional>
#include <span>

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

// A well-known table with its exact figures under the best play.
struct NamedTableFigures {
    const Game* game = nullptr;
    const NamedPayTable* table = nullptr;
    double expectedReturn = 0; // per coin bet
    double variance = 0;
};

// The well-known tables of one game or several, game by game.
void PrintTables(std::ostream& out, std::span<const NamedTableFigures> tables);
void PrintTablesJson(std::ostream& out, std::span<const NamedTableFigures> tables);

// The royal flush with which the table returns 100 % (nothing: none up to
// kMaxRoyalPay does).
void PrintBreakEven(std::ostream& out, const Game& game, const GamePayTable& pays,
                    const std::optional<BreakEvenRoyal>& royal);
void PrintBreakEvenJson(std::ostream& out, const Game& game, const GamePayTable& pays,
                        const std::optional<BreakEvenRoyal>& royal);

} // namespace kestrel::analyze
