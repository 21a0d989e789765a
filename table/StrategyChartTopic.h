// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help page of the strategy chart: the chart of the game and pay table
// played, worked out exactly (about a second of one core) on a worker
// thread the first time the page is shown for that game and table, then
// kept. While it is being worked out the page says so; the lines arrive on
// the GUI thread.

#include "engine/Game.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kestrel {

// The help page's context number.
inline constexpr int kStrategyChartTopic = 9;

// The page's body for a chart's lines: who it is for, how to read it, the
// numbered lines.
std::vector<QString> StrategyChartPage(const Game& game, const GamePayTable& pays,
                                       const std::vector<std::string>& chart);

class StrategyChartTopic : public QObject {
    Q_OBJECT
  public:
    using Lines = std::vector<QString>;

    // The game and table whose chart the page shows from now on.
    void Choose(const Game& game, const GamePayTable& pays);

    // The page's body, to `deliver`: at once when the chart of the chosen
    // game is made; otherwise a line saying it is being worked out at once,
    // and the chart when it is ready (unless another game was chosen
    // meanwhile).
    void Request(std::function<void(Lines)> deliver);

    // True while a chart is being worked out.
    bool Working() const { return working_; }

  private:
    void Made(const Game& game, const GamePayTable& pays, Lines lines);

    Game game_ = DefaultGame();
    GamePayTable pays_ = DefaultGame().defaultPays;
    std::optional<Lines> made_; // of game_ and pays_
    bool working_ = false;
    std::vector<std::function<void(Lines)>> waiting_;
};

} // namespace kestrel
