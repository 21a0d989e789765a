#include "dialogs/Dialogs.h"

#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"

#include <memory>

namespace kestrel::dialogs {

bool ShowOptions(ui::SkinnedWindow& owner, const DialogDeps& deps) {
    return owner.ShowModalDialog(std::make_unique<OptionsDialog>(WithOwnerIcons(deps, owner))) ==
           ui::DialogResult::Accepted;
}

void ShowStatistics(ui::SkinnedWindow& owner, const DialogDeps& deps, const RunStatistics& run) {
    owner.ShowModalDialog(std::make_unique<StatisticsWindow>(
        WithOwnerIcons(deps, owner), StatisticsWindow::Page::Statistics, run));
}

void ShowPayoffs(ui::SkinnedWindow& owner, const DialogDeps& deps) {
    owner.ShowModalDialog(std::make_unique<StatisticsWindow>(WithOwnerIcons(deps, owner),
                                                             StatisticsWindow::Page::PayTable));
}

} // namespace kestrel::dialogs
