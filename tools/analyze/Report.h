#pragma once
// The tables and JSON documents kestrel-analyze prints.

#include "engine/StrategyAnalyzer.h"

#include <iosfwd>

namespace kestrel::analyze {

void PrintMachine(std::ostream& out, const MachineAnalysis& analysis);
void PrintMachineJson(std::ostream& out, const MachineAnalysis& analysis);

void PrintHand(std::ostream& out, const HandAnalysis& analysis, const PayTable& payTable);
void PrintHandJson(std::ostream& out, const HandAnalysis& analysis, const PayTable& payTable);

} // namespace kestrel::analyze
