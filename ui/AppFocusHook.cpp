// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppFocusHook.h"

#include "ui/SkinnedWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qevent.h>

namespace kestrel::ui {

AppFocusHook::~AppFocusHook() {
    UnhookAppFocus();
}

void AppFocusHook::HookAppFocus() {
    // The hook follows HookedWindow; a repeated call never stacks a second one.
    hooked_ = HookedWindow;
    if (!hooked_) {
        UnhookAppFocus();
        return;
    }
    if (!filtering_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
}

void AppFocusHook::UnhookAppFocus() {
    hooked_.clear();
    if (filtering_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    filtering_ = false;
}

void AppFocusHook::SetCaptionActive(bool active) {
    // A window that has gone away, or one without the caption labels, is
    // simply passed over.
    if (SkinnedWindow* window = HookedWindow.data())
        window->SetCaptionColours(active);
}

bool AppFocusHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationStateChange &&
        watched == QCoreApplication::instance() && hooked_) {
        const auto state = static_cast<QApplicationStateChangeEvent*>(event)->applicationState();
        SetCaptionActive(state == Qt::ApplicationActive);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrel::ui
