// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MouseInput.h"

#include "platform/Keys.h"
#include "ui/Units.h"

#include <QMouseEvent>
#include <QWidget>

namespace kestrel::ui {

namespace {

int ButtonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= mouse::Left;
    if (buttons & Qt::RightButton)
        code |= mouse::Right;
    if (buttons & Qt::MiddleButton)
        code |= mouse::Middle;
    return code;
}

} // namespace

MouseArgs MouseArgsFrom(const QMouseEvent& event, const ScreenMetrics& metrics) {
    MouseArgs args;
    const bool moving = event.type() == QEvent::MouseMove;
    args.Button = ButtonCode(moving ? event.buttons() : Qt::MouseButtons(event.button()));
    args.Shift = HeldShifts(event.modifiers());
    args.X = metrics.ToTwipsX(event.position().x());
    args.Y = metrics.ToTwipsY(event.position().y());
    return args;
}

bool ClickTracker::Released(const QWidget& self, const QMouseEvent& event) {
    const bool click = pressed_ && self.rect().contains(event.position().toPoint());
    // The press ends with the last button let go.
    if (event.buttons() == Qt::NoButton)
        pressed_ = false;
    return click;
}

} // namespace kestrel::ui
