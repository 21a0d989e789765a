#pragma once
// How the table opens the dialogs. Each call loads a fresh dialog, shows it
// modally over `owner` through owner.ShowModalDialog (the owner's caption
// looks inactive and the focus hook sits on the dialog while it is open) and
// returns once it has been unloaded and released. The dialogs take the
// owner's window icon and caption icon where deps gives none.
//
//     table.onOptions    = [&] { dialogs::ShowOptions(table, deps); ... };
//     table.onStatistics = [&] { dialogs::ShowStatistics(table, deps); };
//     table.onPayoffs    = [&] { dialogs::ShowPayoffs(table, deps); };

#include "dialogs/DialogDeps.h"

namespace kestrel::dialogs {

// The options dialog (its Change button opens the card-back chooser).
void ShowOptions(ui::SkinnedWindow& owner, const DialogDeps& deps);
// DispMode = 2, then the statistics page.
void ShowStatistics(ui::SkinnedWindow& owner, const DialogDeps& deps);
// DispMode = 1, then the pay table page.
void ShowPayoffs(ui::SkinnedWindow& owner, const DialogDeps& deps);

} // namespace kestrel::dialogs
