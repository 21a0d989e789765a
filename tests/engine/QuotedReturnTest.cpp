// SPDX-License-Identifier: GPL-3.0-or-later
// The help file quotes the machine's exact return under the best play; the
// figure it quotes is the one the analyzer works out today.
#include "engine/StrategyAnalyzer.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace kestrel {
namespace {

TEST(HelpFile, QuotesTheMachinesExactReturn) {
    std::ifstream in(KESTREL_HELP_FILE, std::ios::binary);
    ASSERT_TRUE(in) << KESTREL_HELP_FILE;
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MachineAnalysisOptions options;
    options.threads = 1;
    const MachineAnalysis analysis = AnalyzeMachine(kKestrelPayTable, options);
    char quoted[32];
    std::snprintf(quoted, sizeof quoted, "%.6f %%", analysis.expectedReturn * 100);
    EXPECT_NE(help.find(quoted), std::string::npos) << "the help should quote " << quoted;
}

} // namespace
} // namespace kestrel
