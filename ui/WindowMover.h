// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moves a top-level window with the mouse. Where the window manager offers a
// move (QWindow::startSystemMove), it does the work; where there is none (a
// bare X server, the offscreen platform) the window follows the mouse itself:
// while the left button stays down after a caption press, or, for a move
// started from the system menu, until the next mouse click.
//
// Under a Wayland compositor only the compositor moves a window, and only
// from a move asked for while a button is held on the window: a caption press
// hands the drag to it; a move from the system menu, whose click is over,
// waits for the next left press on the window and hands that drag to it (any
// other press, or Escape, Return or Enter, gives the move up). The window
// never pretends to follow the mouse there, where its own moves are ignored.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace kestrel::ui {

class WindowMover : public QObject {
    Q_OBJECT
  public:
    explicit WindowMover(QWidget* window);

    // A left-button press at globalPress starts a drag. True when the window
    // manager took it over.
    bool StartDrag(const QPoint& globalPress);
    // The window follows the mouse until the next click (system menu Move);
    // under a compositor the next left press on the window starts its move.
    bool StartMove(const QPoint& globalCursor);
    // The window follows the mouse, or waits for the press that moves it.
    bool Following() const { return mode_ != Mode::None; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Mode { None, WhileButtonHeld, UntilClick, NextPress };
    bool TrySystemMove();
    void Follow(Mode mode, const QPoint& globalStart);
    void Stop();
    // True when `target` (a widget or a window) belongs to the moved window.
    bool OnWindow(QObject* target) const;

    QPointer<QWidget> window_;
    Mode mode_ = Mode::None;
    QPoint grabStart_;
    QPoint windowStart_;
};

} // namespace kestrel::ui
