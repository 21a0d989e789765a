// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact return of a pay table being edited, worked out away from the
// window's thread so typing never waits for it.
//
// Every request replaces the one before it (LatestOnWorker): one analysis
// runs at a time on a worker of the program's thread pool, and of the requests made meanwhile
// only the latest is worked out next. A result goes out (Computed, on the
// thread the calculator lives on) only when no later request has been made;
// older ones are dropped. An analysis cannot be stopped halfway: one still
// running when the calculator is destroyed runs to its end on the worker,
// and its result goes nowhere.

#include "engine/Game.h"
#include "platform/LatestOnWorker.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestrel::dialogs {

// What the dialog shows of a table.
struct ReturnFigures {
    // Per coin bet with five coins: 0.995439 is a return of 99.5439 %.
    double expectedReturn = 0;
    // Of the return per coin, in coins squared.
    double variance = 0;
    // The analysis failed (a table the analyzer refuses): its message.
    QString error{};
    // Where asked for: the smallest royal flush, a coin with five coins bet,
    // with which the table returns 100 % (0: it does whatever the royal
    // pays; nothing: no royal up to kMaxRoyalPay does).
    bool breakEvenKnown = false;
    std::optional<int64_t> breakEvenRoyal{};
};

// "Pays 100 % with a royal of 976 a coin", or what else the break-even
// figures say; empty while they are not known.
QString BreakEvenText(const ReturnFigures& figures);

// "Return 99.5439 %  (variance 19.51)", or the error.
QString ReturnText(const ReturnFigures& figures);
// The same in fewer letters where a figure is a million or more: "Return
// 4.78 million %  (variance 2.50 billion)"; the error as ReturnText gives it.
QString ShortReturnText(const ReturnFigures& figures);

class ReturnCalculator : public QObject {
    Q_OBJECT
  public:
    // How a table's figures are worked out; called on a worker thread.
    using Analysis = std::function<ReturnFigures(const Game& game, const GamePayTable& pays)>;

    // The exact analysis of the whole game (AnalyzeGame, every core).
    static ReturnFigures Analyze(const Game& game, const GamePayTable& pays);
    // The break-even royal of the table (FindBreakEvenRoyal: a few whole
    // analyses), with the return it gives.
    static ReturnFigures AnalyzeBreakEven(const Game& game, const GamePayTable& pays);

    explicit ReturnCalculator(QObject* parent = nullptr, Analysis analysis = &Analyze);
    ~ReturnCalculator() override;

    // Asks for the figures of `pays` in `game`; any request before it that
    // has not been answered yet is dropped.
    void Request(const Game& game, const GamePayTable& pays);
    // An analysis is running or waiting.
    bool Busy() const { return worker_.Busy(); }
    // The number of the latest request (1 for the first).
    uint64_t LatestRequest() const { return worker_.Latest(); }

  signals:
    // The figures of the latest request (numbered `request`).
    void Computed(uint64_t request, const ReturnFigures& figures);

  private:
    Analysis analysis_;
    LatestOnWorker<ReturnFigures> worker_;
};

} // namespace kestrel::dialogs
