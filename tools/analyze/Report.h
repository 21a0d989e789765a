#pragma once
// The tables and JSON documents kestrel-analyze prints.

#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"

#include <iosfwd>

namespace kestrel::analyze {

void PrintMachine(std::ostream& out, const GameAnalysis& analysis);
void PrintMachineJson(std::ostream& out, const GameAnalysis& analysis);

void PrintHand(std::ostream& out, const Game& game, const GameHandAnalysis& analysis,
               const GamePayTable& payTable);
void PrintHandJson(std::ostream& out, const Game& game, const GameHandAnalysis& analysis,
                   const GamePayTable& payTable);

// Every game with its standard pay table.
void PrintGames(std::ostream& out);
void PrintGamesJson(std::ostream& out);

} // namespace kestrel::analyze
