#include "app/Shutdown.h"

#include "ui/Form.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kestrel {

namespace {

void Run(const std::function<void()>& step) {
    if (step)
        step();
}

} // namespace

bool ShowStatsOnExit(const PlayerVariables& vars, int unloadMode) {
    const bool closedByPlayerOrProgram =
        unloadMode == ui::kUnloadSystemMenu || unloadMode == ui::kUnloadProgram;
    return vars.StatsOnExit && closedByPlayerOrProgram && vars.HandsPlayed >= 1;
}

void TableQueryUnload(PlayerVariables& vars, int& cancel, int unloadMode,
                      const TableShutdown& steps) {
    if (!ShowStatsOnExit(vars, unloadMode))
        return;
    Run(steps.StopTimer1);
    cancel = 1;
    vars.DispMode = 2;
    Run(steps.ShowStatistics);
    cancel = 0;
}

void TableUnload(const PlayerVariables& vars, InstanceHandle& instanceMutex,
                 const SettingsSnapshot& atLoad, const TableShutdown& steps) {
    Run(steps.StopTimer1);
    if (steps.SaveSettings)
        steps.SaveSettings();
    else
        WriteChangedSettings(vars, atLoad);
    ReleaseInstanceMutex(instanceMutex);
    Run(steps.UnhookAppFocus);
    Run(steps.UnloadMyCards);
    Run(steps.UnloadOtherWindows);
    Run(steps.QuitHelp);
}

void UnloadOtherWindows(const QWidget* keep, std::initializer_list<const QWidget*> leave) {
    // Unloading one window may delete others; hold them weakly.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.emplace_back(w);
    for (const QPointer<QWidget>& w : windows) {
        if (!w || w == keep || std::find(leave.begin(), leave.end(), w.data()) != leave.end())
            continue;
        if (auto* form = qobject_cast<ui::Form*>(w.data())) {
            if (form->IsLoaded())
                form->Unload(ui::kUnloadProgram);
        } else if (w->isVisible()) {
            w->close();
        }
    }
}

} // namespace kestrel
