// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MouseInput.h"

#include "platform/Keys.h"
#include "ui/Units.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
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

void ApplyMousePointer(QWidget* widget, int pointer, const QPixmap& icon) {
    switch (pointer) {
    case 1:
        widget->setCursor(Qt::ArrowCursor);
        break;
    case 2:
        widget->setCursor(Qt::CrossCursor);
        break;
    case 3:
        widget->setCursor(Qt::IBeamCursor);
        break;
    case 5:
    case 15:
        widget->setCursor(Qt::SizeAllCursor);
        break;
    case 6:
        widget->setCursor(Qt::SizeBDiagCursor);
        break;
    case 7:
        widget->setCursor(Qt::SizeVerCursor);
        break;
    case 8:
        widget->setCursor(Qt::SizeFDiagCursor);
        break;
    case 9:
        widget->setCursor(Qt::SizeHorCursor);
        break;
    case 10:
        widget->setCursor(Qt::UpArrowCursor);
        break;
    case kPointerHourglass:
        widget->setCursor(Qt::WaitCursor);
        break;
    case 12:
        widget->setCursor(Qt::ForbiddenCursor);
        break;
    case 13:
        widget->setCursor(Qt::BusyCursor);
        break;
    case 14:
        widget->setCursor(Qt::WhatsThisCursor);
        break;
    case kPointerCustom:
        if (!icon.isNull()) {
            widget->setCursor(QCursor(icon));
            break;
        }
        widget->unsetCursor();
        break;
    default:
        widget->unsetCursor();
        break;
    }
}

bool ClickTracker::Released(const QWidget& self, const QMouseEvent& event) {
    const bool click = pressed_ && self.rect().contains(event.position().toPoint());
    // The press ends with the last button let go.
    if (event.buttons() == Qt::NoButton)
        pressed_ = false;
    return click;
}

} // namespace kestrel::ui
