#pragma once
// Moves a top-level window with the mouse. Where the window manager offers a
// move (QWindow::startSystemMove), it does the work; where there is none (a
// bare X server, the offscreen platform) the window follows the mouse itself:
// while the left button stays down after a caption press, or, for a move
// started from the system menu, until the next mouse click.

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
    // The window follows the mouse until the next click (system menu Move).
    bool StartMove(const QPoint& globalCursor);
    bool Following() const { return mode_ != Mode::None; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Mode { None, WhileButtonHeld, UntilClick };
    bool TrySystemMove();
    void Follow(Mode mode, const QPoint& globalStart);
    void Stop();

    QPointer<QWidget> window_;
    Mode mode_ = Mode::None;
    QPoint grabStart_;
    QPoint windowStart_;
};

} // namespace kestrel::ui
