// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help pages worked out from the game and pay table played: the
// strategy chart (about a second of one core) and the page on playing well
// with the table's exact return (a fraction of a second).

#include "engine/Game.h"
#include "platform/LatestOnWorker.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kestrel {

// The page's body for a chart's lines: who it is for, how to read it, the
// numbered lines.
std::vector<QString> StrategyChartPage(const Game& game, const GamePayTable& pays,
                                       const std::vector<std::string>& chart);

// A help page worked out from the game and pay table played, on a worker
// thread the first time it is shown for that game and table, then kept.
// While it is being worked out the page says so; the lines arrive on the
// GUI thread. A game chosen while the page of the one before is worked out
// wins: that page is dropped, and the page of the latest choice is worked
// out next.
class WorkedOutTopic : public QObject {
    Q_OBJECT
  public:
    using Lines = std::vector<QString>;
    // The page of a game and table; called on a worker thread.
    using MakePage = std::function<Lines(const Game&, const GamePayTable&)>;
    // The line shown while the page of a game is being worked out.
    using WaitingLine = std::function<QString(const Game&)>;

    WorkedOutTopic(MakePage make, WaitingLine waiting);

    // The game and table whose page the topic shows from now on.
    void Choose(const Game& game, const GamePayTable& pays);

    // The page's body, to `deliver`: at once when the page of the chosen
    // game is made; otherwise the waiting line at once, and the page when it
    // is ready (unless another game was chosen meanwhile).
    void Request(std::function<void(Lines)> deliver);

    // True while a page is being worked out.
    bool Working() const { return worker_.Busy(); }

  private:
    // Works out the page of the chosen game and table.
    void Make();
    void Made(Lines lines);

    MakePage make_;
    WaitingLine waitingLine_;
    Game game_ = DefaultGame();
    GamePayTable pays_ = DefaultGame().defaultPays;
    std::optional<Lines> made_; // of game_ and pays_
    std::vector<std::function<void(Lines)>> waiting_;
    LatestOnWorker<Lines> worker_;
};

// The strategy chart's page.
class StrategyChartTopic : public WorkedOutTopic {
  public:
    StrategyChartTopic();
};

// The page on playing well, with the exact return of the table played.
class PlayingWellTopic : public WorkedOutTopic {
  public:
    PlayingWellTopic();
};

} // namespace kestrel
