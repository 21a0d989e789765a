// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowKeys.h"

#include "ui/SkinnedWindow.h"

#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

namespace kestrel::ui {

void AddWindowKeys(SkinnedWindow& window, std::function<void()> help) {
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    helpKey->setContext(Qt::WindowShortcut);
    QObject::connect(helpKey, &QShortcut::activated, &window, [help = std::move(help)] {
        if (help)
            help();
    });
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
    menuKey->setContext(Qt::WindowShortcut);
    QObject::connect(menuKey, &QShortcut::activated, &window,
                     [target = &window] { OpenWindowMenu(*target); });
}

void OpenWindowMenu(SkinnedWindow& window) {
    // Where a right click on the caption icon opens it: below the icon.
    const Control* icon = window.Controls().Find(QStringLiteral("captionIcon"));
    const QWidget* below = icon ? icon->Widget() : nullptr;
    const QPoint at =
        below ? below->mapToGlobal(QPoint(0, below->height())) : window.mapToGlobal(QPoint(0, 0));
    window.OpenSystemMenu(at);
    // Opened from the keyboard, its first item that can be chosen is
    // highlighted, so the arrows start there and a screen reader says it.
    QMenu* menu = window.SystemMenu();
    for (QAction* action : menu->actions()) {
        if (action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            break;
        }
    }
}

} // namespace kestrel::ui
