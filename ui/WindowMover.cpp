#include "ui/WindowMover.h"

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
    Follow(Mode::WhileButtonHeld, globalPress);
    return false;
}

bool WindowMover::StartMove(const QPoint& globalCursor) {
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

bool WindowMover::eventFilter(QObject* watched, QEvent* event) {
    if (!window_) {
        Stop();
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
