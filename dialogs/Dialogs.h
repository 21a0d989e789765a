// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program opens the dialogs over the table. Each call loads a fresh
// dialog and shows it modally over `owner` through owner.ShowModalDialog (the
// owner's caption looks inactive and the focus hook sits on the dialog while
// it is open), then returns at once; `closed`, when given, is called once the
// dialog has closed. The dialogs take the owner's window icon and caption
// icon where deps gives none.

#include "dialogs/DialogDeps.h"
#include "engine/Game.h"
#include "engine/Machine.h"
#include "engine/StrategyRecord.h"

#include <functional>

namespace kestrel::dialogs {

// The options dialog (its Change button opens the card-back chooser);
// `closed` learns whether it was closed with OK (the settings then hold what
// it showed). It says its options as it opens (OptionsWords).
void ShowOptions(ui::SkinnedWindow& owner, const DialogDeps& deps,
                 std::function<void(bool accepted)> closed = {});
// The options as the dialog shows them, in words: "Card Speed: Medium.
// Shuffle & Card Flips: on. Coin Payoff: on. Show Card Key Labels: off.
// Flash Winner Display: on. Stats On Exit: off. Card Back: Card back 1
// (blue)." (a card speed the dialog cannot show is left out).
QString OptionsWords(const GameSettings& settings);
// The statistics page, with the figures of the run as they stand (or,
// with `strategyPage`, its strategy record; S switches between the two).
void ShowStatistics(ui::SkinnedWindow& owner, const DialogDeps& deps, const RunStatistics& run,
                    const StrategyRecord& strategy = {}, std::function<void()> closed = {},
                    bool strategyPage = false);
// The pay table page of `game` with `pays`.
void ShowPayoffs(ui::SkinnedWindow& owner, const DialogDeps& deps, const Game& game = DefaultGame(),
                 const GamePayTable& pays = DefaultGame().defaultPays);

} // namespace kestrel::dialogs
