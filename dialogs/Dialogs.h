#pragma once
// How the program opens the dialogs over the table. Each call loads a fresh
// dialog, shows it modally over `owner` through owner.ShowModalDialog (the
// owner's caption looks inactive and the focus hook sits on the dialog while
// it is open) and returns once it has closed. The dialogs take the owner's
// window icon and caption icon where deps gives none.

#include "dialogs/DialogDeps.h"
#include "engine/Machine.h"

namespace kestrel::dialogs {

// The options dialog (its Change button opens the card-back chooser); true
// when it was closed with OK (the settings then hold what it showed).
bool ShowOptions(ui::SkinnedWindow& owner, const DialogDeps& deps);
// The statistics page, with the figures of the run as they stand.
void ShowStatistics(ui::SkinnedWindow& owner, const DialogDeps& deps, const RunStatistics& run);
// The pay table page.
void ShowPayoffs(ui::SkinnedWindow& owner, const DialogDeps& deps);

} // namespace kestrel::dialogs
