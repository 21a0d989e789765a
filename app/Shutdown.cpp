// SPDX-License-Identifier: GPL-3.0-or-later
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

bool ShowStatsOnExit(const GameSettings& settings, int32_t handsPlayed, ui::CloseReason reason) {
    const bool closedByPlayerOrProgram =
        reason == ui::CloseReason::SystemMenu || reason == ui::CloseReason::Program;
    return settings.statsOnExit && closedByPlayerOrProgram && handsPlayed >= 1;
}

bool TableCloseRequest(const GameSettings& settings, int32_t handsPlayed, ui::CloseReason reason,
                       const TableShutdown& steps, std::function<void()> closeAgain) {
    if (!ShowStatsOnExit(settings, handsPlayed, reason) || !steps.ShowStatistics)
        return false;
    steps.ShowStatistics(std::move(closeAgain));
    return true;
}

void TableUnload(InstanceHandle& instanceMark, const TableShutdown& steps) {
    Run(steps.SaveSettings);
    ReleaseInstanceMutex(instanceMark);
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
            if (form->IsOpen())
                form->Close(ui::CloseReason::Program);
        } else if (w->isVisible()) {
            w->close();
        }
    }
}

} // namespace kestrel
