// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowMover.h"

#include "ui/WindowSystem.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace kestrel::ui {

WindowMover::WindowMover(QWidget* window) : QObject(window), window_(window) {}

bool WindowMover::TrySystemMove() {
    QWindow* handle = window_ ? window_->windowHandle() : nullptr;
    return handle && handle->startSystemMove();
}

bool WindowMover::StartDrag(const QPoint& globalPress) {
    if (TrySystemMove())
        return true;
    if (!CompositorPlacesWindows())
        Follow(Mode::WhileButtonHeld, globalPress);
    return false;
}

bool WindowMover::StartMove(const QPoint& globalCursor) {
    if (CompositorPlacesWindows()) {
        // No button is held once the menu's click is over: a move asked for
        // now would be refused.
        Follow(Mode::NextPress, globalCursor);
        return false;
    }
    if (TrySystemMove())
        return true;
    Follow(Mode::UntilClick, globalCursor);
    if (window_)
        window_->grabMouse();
    return false;
}

void WindowMover::Follow(Mode mode, const QPoint& globalStart) {
    if (!window_)
        return;
    Stop();
    mode_ = mode;
    grabStart_ = globalStart;
    windowStart_ = window_->pos();
    QCoreApplication::instance()->installEventFilter(this);
}

void WindowMover::Stop() {
    if (mode_ == Mode::None)
        return;
    if (mode_ == Mode::UntilClick && window_)
        window_->releaseMouse();
    mode_ = Mode::None;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowMover::OnWindow(QObject* target) const {
    if (auto* widget = qobject_cast<QWidget*>(target))
        return widget->window() == window_;
    return target && target == window_->windowHandle();
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event) {
    if (!window_) {
        Stop();
        return false;
    }
    if (mode_ == Mode::NextPress) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press reaches the window first, then its widget: the first
            // copy decides, and no copy does anything else.
            const bool drag =
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && OnWindow(watched);
            Stop();
            if (drag)
                TrySystemMove();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                Stop();
                return true;
            }
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (mode_ == Mode::WhileButtonHeld && !(me->buttons() & Qt::LeftButton)) {
            Stop();
            break;
        }
        window_->move(windowStart_ + (me->globalPosition().toPoint() - grabStart_));
        // A propagated copy of the same event gives the same position again.
        break;
    }
    case QEvent::MouseButtonRelease:
        if (mode_ == Mode::WhileButtonHeld &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Stop();
        break;
    case QEvent::MouseButtonPress:
        if (mode_ == Mode::UntilClick) {
            Stop();
            return true; // the click that drops the window does nothing else
        }
        break;
    case QEvent::KeyPress:
        if (mode_ == Mode::UntilClick) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                if (key == Qt::Key_Escape)
                    window_->move(windowStart_);
                Stop();
                return true;
            }
        }
        break;
    default:
        break;
    }
    (void)watched;
    return false;
}

} // namespace kestrel::ui
