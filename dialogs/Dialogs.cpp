#include "dialogs/Dialogs.h"

#include "dialogs/DisplayWindow.h"
#include "dialogs/OptionsDialog.h"

#include <memory>

namespace kestrel::dialogs {

void ShowOptions(ui::SkinnedWindow& owner, const DialogDeps& deps) {
    owner.ShowModalDialog(std::make_unique<OptionsDialog>(WithOwnerIcons(deps, owner)));
}

void ShowStatistics(ui::SkinnedWindow& owner, const DialogDeps& deps) {
    deps.Vars.DispMode = 2;
    owner.ShowModalDialog(std::make_unique<DisplayWindow>(WithOwnerIcons(deps, owner)));
}

void ShowPayoffs(ui::SkinnedWindow& owner, const DialogDeps& deps) {
    deps.Vars.DispMode = 1;
    owner.ShowModalDialog(std::make_unique<DisplayWindow>(WithOwnerIcons(deps, owner)));
}

} // namespace kestrel::dialogs
