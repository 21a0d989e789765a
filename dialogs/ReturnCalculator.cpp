// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ReturnCalculator.h"

#include "engine/StrategyAnalyzer.h"

#include <cmath>
#include <exception>
#include <utility>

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
    : QObject(parent), analysis_(std::move(analysis)) {}

// A running analysis finishes on its worker and its result goes nowhere.
ReturnCalculator::~ReturnCalculator() = default;

void ReturnCalculator::Request(const Game& game, const GamePayTable& pays) {
    worker_.Request(
        [analysis = analysis_, game, pays]() -> ReturnFigures {
            try {
                return analysis(game, pays);
            } catch (const std::exception& e) {
                return ReturnFigures{.error = QString::fromUtf8(e.what())};
            }
        },
        [this](uint64_t request, const ReturnFigures& figures) {
            emit Computed(request, figures);
        });
}

} // namespace kestrel::dialogs
