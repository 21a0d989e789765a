// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeystrokeSender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

namespace kestrel::ui {

void SendTabKey(bool backward) {
    QMetaObject::invokeMethod(
        qApp,
        [backward] {
            const int key = backward ? Qt::Key_Backtab : Qt::Key_Tab;
            const Qt::KeyboardModifiers mods = backward ? Qt::ShiftModifier : Qt::NoModifier;
            if (QWidget* target = QApplication::focusWidget()) {
                QKeyEvent press(QEvent::KeyPress, key, mods);
                QApplication::sendEvent(target, &press);
            }
            // The release goes where the focus went.
            if (QWidget* target = QApplication::focusWidget()) {
                QKeyEvent release(QEvent::KeyRelease, key, mods);
                QApplication::sendEvent(target, &release);
            }
        },
        Qt::QueuedConnection);
}

} // namespace kestrel::ui
