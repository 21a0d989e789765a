#pragma once
// Closing the game table: the statistics of the run once more (when the
// player asked for them), then the clean-up that ends the program: the timer
// stops, the running-copy mark is given up, the settings that changed are
// written, the focus hook comes off, the card store and every other window go,
// and the help viewer closes.
//
// The table calls these from its unload handlers; what each step does to the
// parts around the table comes in as TableShutdown, so the order can be
// followed (and tested) here.

#include "platform/InstanceGuard.h"
#include "engine/PlayerVariables.h"
#include "settings/Settings.h"

#include <functional>

class QWidget;

namespace kestrel {

struct TableShutdown {
    std::function<void()> StopTimer1{};
    // Writes the settings that changed; empty: WriteChangedSettings.
    std::function<void()> SaveSettings{};
    // Shows the payoffs/statistics window modally over the table
    // (DispMode is already 2) and returns when the player has closed it.
    std::function<void()> ShowStatistics{};
    std::function<void()> UnhookAppFocus{};
    std::function<void()> UnloadMyCards{};
    // Every window still loaded other than the table.
    std::function<void()> UnloadOtherWindows{};
    // The help viewer's quit call.
    std::function<void()> QuitHelp{};
};

// True when the statistics page comes before the table goes: StatsOnExit is
// on, the player (or the program) closes the table rather than the session
// or the system, and at least one hand was completed.
bool ShowStatsOnExit(const PlayerVariables& vars, int unloadMode);

// The table's Form_QueryUnload. It never keeps the table open: it only puts
// the statistics in front of the player before the unload goes on.
void TableQueryUnload(PlayerVariables& vars, int& cancel, int unloadMode,
                      const TableShutdown& steps);

// The table's Form_Unload, in this order: stop Timer1; write the settings
// that differ from `atLoad` (in reading order); release the running-copy
// mark; unhook the focus hook; unload the card store; unload every other
// window; close help. The mark goes only once the settings are saved, so a
// new copy started meanwhile never reads a file that is about to change.
void TableUnload(const PlayerVariables& vars, InstanceHandle& instanceMutex,
                 const SettingsSnapshot& atLoad, const TableShutdown& steps);

// Unloads every loaded window of the program (every ui::Form) other than
// `keep`, and closes any other window still shown (a message box), except
// `keep` and the windows in `leave`.
void UnloadOtherWindows(const QWidget* keep, std::initializer_list<const QWidget*> leave = {});

} // namespace kestrel
