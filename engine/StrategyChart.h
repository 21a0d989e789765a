// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strategy chart made from the exact analysis of every deal: a ranked
// list of hold patterns in players' words (HoldPatterns.h). A deal is
// played by holding the first line of the list it contains; when a line
// fits several holds of the deal, the one that keeps more cards, then the
// lower cards (HoldPreference). In games with wild cards each line belongs
// to one section, the number of wild cards dealt ("One deuce: ..."), and
// the lines are listed section by section, most wild cards first; a deal
// only ever contains lines of its own section.
//
// How a chart is made (BuildStrategyChart): every hold of every deal class
// that has a pattern is scored with its exact expected value. Each pattern
// starts as a line of its own; the order of the lines is improved by moving
// one line at a time to the place where the whole game returns most, until
// no move helps. Then lines are merged (two lines of one kind become one,
// "Suited king-queen or king-jack") or dropped, always the change that
// costs least, the order improved again after each, while the chart is
// longer than its goal or a change costs nothing worth counting. Every
// section keeps its last resort (discard everything, or keep the wild
// cards alone), so every deal contains some line.
//
// CheckStrategyChart plays every deal by the chart, independently of how
// the chart was made, and counts its return exactly, beside the return of
// the best hold of every deal.

#include "engine/Game.h"
#include "engine/HoldPatterns.h"
#include "engine/StrategyAnalyzer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel {

struct ChartLine {
    int section = 0;
    PatternGroup group = PatternGroup::Discard;
    std::vector<uint16_t> items; // the group's patterns on this line
    std::string words;           // "Suited king-queen or king-jack"
};

class StrategyChart {
  public:
    StrategyChart() = default;
    StrategyChart(const Game& game, const GamePayTable& pays, std::vector<ChartLine> lines);

    const Game& ChartGame() const { return game_; }
    const GamePayTable& Pays() const { return pays_; }
    // Highest first, section by section.
    const std::vector<ChartLine>& Lines() const { return lines_; }

    // The line a pattern is on, or nothing.
    std::optional<size_t> LineOf(const HoldPattern& pattern) const;
    // The hold the chart keeps from the five cards dealt (bit i = slot
    // i + 1): the first line the deal contains, then HoldPreference.
    unsigned HoldFor(std::span<const uint8_t, kSlotCount> faces) const;
    // The lines numbered from 1: "1. Royal flush, straight flush or four of
    // a kind".
    std::vector<std::string> Text() const;

  private:
    Game game_{};
    GamePayTable pays_{};
    std::vector<ChartLine> lines_;
    std::unordered_map<uint32_t, size_t> lineOfPattern_;
};

// What a chart aims at: its most lines, and its most loss against the best
// play, in percentage points of return. Jacks or Better (and Kestrel, which
// ranks as it does) 40 lines and 0.02; every other game 60 and 0.1.
struct ChartGoal {
    size_t maxLines = 0;
    double maxLossPercent = 0;
};
ChartGoal GoalOf(const Game& game);

struct ChartOptions {
    // Threads for the analysis of the deals (see MachineAnalysisOptions).
    unsigned threads = 0;
    // Most lines; 0 = the game's goal.
    size_t maxLines = 0;
    // Called on the calling thread now and then with the fraction done.
    std::function<void(double)> progress;
};

// The chart of `game` with the five-coin table `pays`. Throws
// std::invalid_argument for a bad pay table. Deterministic: the same chart
// for the same game and table, whatever the threads.
StrategyChart BuildStrategyChart(const Game& game, const GamePayTable& pays,
                                 const ChartOptions& options = {});

struct ChartCheck {
    GameAnalysis chart;   // every deal played by the chart
    GameAnalysis optimal; // every deal played with its best hold
    // Deals (of the whole deck) where the chart keeps a hold worth less
    // than the best by more than kWeakerHoldTolerance a coin.
    int64_t dealsBelowBest = 0;
    // Percentage points of return the chart gives up.
    double LossPercent() const { return (optimal.expectedReturn - chart.expectedReturn) * 100.0; }
};

// Plays every deal of the chart's game by the chart. Throws
// std::invalid_argument for a chart whose pay table does not fit its game.
ChartCheck CheckStrategyChart(const StrategyChart& chart,
                              const MachineAnalysisOptions& options = {});

// The chart of a game and table as numbered lines of text, for the help:
// BuildStrategyChart(game, pays).Text().
std::vector<std::string> StrategyChartText(const Game& game, const GamePayTable& pays);

} // namespace kestrel
