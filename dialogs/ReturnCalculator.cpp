// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ReturnCalculator.h"

#include "engine/BreakEven.h"
#include "engine/StrategyAnalyzer.h"

#include <QLocale>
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

ReturnFigures ReturnCalculator::AnalyzeBreakEven(const Game& game, const GamePayTable& pays) {
    const std::optional<BreakEvenRoyal> royal = FindBreakEvenRoyal(game, pays);
    ReturnFigures figures{.breakEvenKnown = true};
    if (royal) {
        figures.expectedReturn = royal->expectedReturn;
        figures.breakEvenRoyal = royal->perCoin;
    }
    return figures;
}

QString BreakEvenText(const ReturnFigures& figures) {
    // Coins with the thousands marked as the pay table marks them: 4,880.
    const auto coins = [](int64_t value) {
        return QLocale(QLocale::English).toString(static_cast<qlonglong>(value));
    };
    if (!figures.breakEvenKnown || !figures.error.isEmpty())
        return {};
    if (!figures.breakEvenRoyal)
        return QStringLiteral("No royal up to %1 a coin pays 100 %").arg(coins(kMaxRoyalPay));
    if (*figures.breakEvenRoyal == 0)
        return QStringLiteral("Pays 100 % or more whatever the royal pays");
    return QStringLiteral("Pays 100 % with a royal of %1 a coin")
        .arg(coins(*figures.breakEvenRoyal));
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
