#include "dialogs/Dialogs.h"

#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"

#include <memory>

namespace kestrel::dialogs {

void ShowOptions(ui::SkinnedWindow& owner, const DialogDeps& deps,
                 std::function<void(bool accepted)> closed) {
    owner.ShowModalDialog(std::make_unique<OptionsDialog>(WithOwnerIcons(deps, owner)),
                          [closed = std::move(closed)](ui::DialogResult result) {
                              if (closed)
                                  closed(result == ui::DialogResult::Accepted);
                          });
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
