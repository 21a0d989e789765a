// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closing the game table: the statistics of the run once more (when the
// player asked for them), then the clean-up that ends the program: the
// settings that changed are written, the running-copy mark is given up, the
// focus hook comes off, the card store and every other window go, and the
// help viewer closes.
//
// The table announces its close request and its unloading (its blinking
// already stopped); what each step does to the parts around it comes in as
// TableShutdown, so the order can be followed (and tested) here.

#include "engine/Machine.h"
#include "platform/InstanceGuard.h"
#include "settings/GameSettings.h"
#include "ui/Form.h"

#include <functional>
#include <initializer_list>

class QWidget;

namespace kestrel {

struct TableShutdown {
    // Shows the statistics page modally over the table; `closed` is called
    // once the player has closed it.
    std::function<void(std::function<void()> closed)> ShowStatistics{};
    // Writes the settings that changed.
    std::function<void()> SaveSettings{};
    std::function<void()> UnhookAppFocus{};
    std::function<void()> UnloadMyCards{};
    // Every window still loaded other than the table.
    std::function<void()> UnloadOtherWindows{};
    // The help viewer's quit call.
    std::function<void()> QuitHelp{};
};

// True when the statistics page comes before the table goes: the player
// wants it on leaving, the player (or the program) closes the table rather
// than the session or the system, and at least one hand was completed.
bool ShowStatsOnExit(const GameSettings& settings, int32_t handsPlayed, ui::CloseReason reason);

// The table's close request: when the statistics page comes first, it is
// shown and true returned (the table stays open meanwhile); `closeAgain` is
// called once the player has closed the page, to ask for the close again.
// It never cancels a close: it only puts the statistics in front of the
// player before the unload goes on.
bool TableCloseRequest(const GameSettings& settings, int32_t handsPlayed, ui::CloseReason reason,
                       const TableShutdown& steps, std::function<void()> closeAgain);

// The table's unload, in this order: write the settings that changed;
// release the running-copy mark; unhook the focus hook; unload the card
// store; unload every other window; close help. The mark goes only once the
// settings are saved, so a new copy started meanwhile never reads a file
// that is about to change.
void TableUnload(InstanceHandle& instanceMark, const TableShutdown& steps);

// Unloads every loaded window of the program (every ui::Form) other than
// `keep`, and closes any other window still shown (a message box), except
// `keep` and the windows in `leave`.
void UnloadOtherWindows(const QWidget* keep, std::initializer_list<const QWidget*> leave = {});

} // namespace kestrel
