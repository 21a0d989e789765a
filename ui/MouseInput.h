// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse values as the controls' MouseDown/MouseUp events carry them (and a
// picture button reads a move by): a button code (left 1, right 2, middle 4), the Shift, Ctrl and
// Alt held, and the position in twips relative to the control.

#include <QPointF>
#include <Qt>

class QMouseEvent;
class QWidget;

namespace kestrel::ui {

struct ScreenMetrics;

namespace mouse {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
} // namespace mouse

struct MouseArgs {
    int Button = 0;              // press/release: the button that changed; move: every button held
    Qt::KeyboardModifiers Shift; // Shift, Ctrl and Alt only
    double X = 0;                // twips
    double Y = 0;
};

MouseArgs MouseArgsFrom(const QMouseEvent& event, const ScreenMetrics& metrics);

// A press and a release on the same control is a click of it, whichever
// buttons they were; a release off the control is none. The control notes
// every press and asks at every release.
class ClickTracker {
  public:
    void Pressed() { pressed_ = true; }
    // True when this release ends a press made on `self` and lies on it.
    bool Released(const QWidget& self, const QMouseEvent& event);

  private:
    bool pressed_ = false;
};

} // namespace kestrel::ui
