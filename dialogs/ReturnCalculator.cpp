// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ReturnCalculator.h"

#include "engine/StrategyAnalyzer.h"

#include <QPromise>
#include <QThreadPool>
#include <cmath>
#include <exception>
#include <memory>

namespace kestrel::dialogs {

QString ReturnText(const ReturnFigures& figures) {
    if (!figures.error.isEmpty())
        return QStringLiteral("Return not known: %1").arg(figures.error);
    return QStringLiteral("Return %1 %  (variance %2)")
        .arg(figures.expectedReturn * 100, 0, 'f', 4)
        .arg(figures.variance, 0, 'f', 2);
}

namespace {

// A figure of a million or more in millions or billions, to two places.
QString InWords(double value, int places) {
    const double size = std::abs(value);
    if (size >= 1e9)
        return QStringLiteral("%1 billion").arg(value / 1e9, 0, 'f', 2);
    if (size >= 1e6)
        return QStringLiteral("%1 million").arg(value / 1e6, 0, 'f', 2);
    return QString::number(value, 'f', places);
}

} // namespace

QString ShortReturnText(const ReturnFigures& figures) {
    if (!figures.error.isEmpty())
        return ReturnText(figures);
    return QStringLiteral("Return %1 %  (variance %2)")
        .arg(InWords(figures.expectedReturn * 100, 4), InWords(figures.variance, 2));
}

ReturnFigures ReturnCalculator::Analyze(const Game& game, const GamePayTable& pays) {
    const GameAnalysis analysis = AnalyzeGame(game, pays);
    return {.expectedReturn = analysis.expectedReturn, .variance = analysis.variance};
}

ReturnCalculator::ReturnCalculator(QObject* parent, Analysis analysis)
    : QObject(parent), analysis_(std::move(analysis)),
      watcher_(new QFutureWatcher<ReturnFigures>(this)) {
    connect(watcher_, &QFutureWatcher<ReturnFigures>::finished, this, &ReturnCalculator::Finished);
}

// The watcher goes with the calculator; a running analysis finishes on its
// worker and its result is dropped with its promise.
ReturnCalculator::~ReturnCalculator() = default;

void ReturnCalculator::Request(const Game& game, const GamePayTable& pays) {
    const Job job{.number = ++latest_, .game = game, .pays = pays};
    if (running_)
        pending_ = job;
    else
        Start(job);
}

void ReturnCalculator::Start(const Job& job) {
    running_ = true;
    runningNumber_ = job.number;
    // QThreadPool takes a copyable callable: the promise is shared.
    auto promise = std::make_shared<QPromise<ReturnFigures>>();
    watcher_->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, analysis = analysis_, job] {
        ReturnFigures figures;
        try {
            figures = analysis(job.game, job.pays);
        } catch (const std::exception& e) {
            figures = ReturnFigures{.error = QString::fromUtf8(e.what())};
        }
        promise->addResult(figures);
        promise->finish();
    });
}

void ReturnCalculator::Finished() {
    running_ = false;
    const uint64_t done = runningNumber_;
    const QFuture<ReturnFigures> future = watcher_->future();
    const ReturnFigures figures = future.resultCount() > 0 ? future.result() : ReturnFigures{};
    if (pending_) {
        // A later request came meanwhile: this result is already stale.
        const Job next = *pending_;
        pending_.reset();
        Start(next);
        return;
    }
    if (done == latest_)
        emit Computed(done, figures);
}

} // namespace kestrel::dialogs
