// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Dialogs.h"

#include "dialogs/CardBackDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"

#include <QStringList>
#include <array>
#include <memory>
#include <utility>

namespace kestrel::dialogs {

void ShowOptions(ui::SkinnedWindow& owner, const DialogDeps& deps,
                 std::function<void(bool accepted)> closed) {
    auto dialog = std::make_unique<OptionsDialog>(WithOwnerIcons(deps, owner));
    AnnounceContent(*dialog, OptionsWords(deps.Settings));
    owner.ShowModalDialog(std::move(dialog), [closed = std::move(closed)](ui::DialogResult result) {
        if (closed)
            closed(result == ui::DialogResult::Accepted);
    });
}

QString OptionsWords(const GameSettings& settings) {
    QStringList sentences;
    static const std::array<const char*, 3> speeds = {"Slow", "Medium", "Fast"};
    if (settings.cardSpeed >= 0 && settings.cardSpeed < int(speeds.size()))
        sentences.append(QStringLiteral("Card Speed: ") +
                         QLatin1String(speeds[size_t(settings.cardSpeed)]));
    const std::array<std::pair<const char*, bool>, 5> checks = {
        {{"Shuffle & Card Flips", settings.dealSounds},
         {"Coin Payoff", settings.coinSounds},
         {"Show Card Key Labels", settings.keyLabels},
         {"Flash Winner Display", settings.blinkWins},
         {"Stats On Exit", settings.statsOnExit}}};
    for (const auto& [words, on] : checks)
        sentences.append(QLatin1String(words) +
                         (on ? QStringLiteral(": on") : QStringLiteral(": off")));
    sentences.append(QStringLiteral("Card Back: ") + CardBackWords(settings.cardBack));
    return sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
}

void ShowStatistics(ui::SkinnedWindow& owner, const DialogDeps& deps, const RunStatistics& run,
                    const StrategyRecord& strategy, std::function<void()> closed,
                    bool strategyPage) {
    owner.ShowModalDialog(
        std::make_unique<StatisticsWindow>(WithOwnerIcons(deps, owner),
                                           strategyPage ? StatisticsWindow::Page::Strategy
                                                        : StatisticsWindow::Page::Statistics,
                                           run, DefaultGame(), DefaultGame().defaultPays, strategy),
        [closed = std::move(closed)](ui::DialogResult) {
            if (closed)
                closed();
        });
}

void ShowPayoffs(ui::SkinnedWindow& owner, const DialogDeps& deps, const Game& game,
                 const GamePayTable& pays) {
    owner.ShowModalDialog(std::make_unique<StatisticsWindow>(WithOwnerIcons(deps, owner),
                                                             StatisticsWindow::Page::PayTable,
                                                             RunStatistics{}, game, pays));
}

} // namespace kestrel::dialogs
