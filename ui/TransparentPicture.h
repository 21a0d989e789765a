// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TransparentPicture: a picture at its natural size whose pixels of the mask colour are
// see-through (not painted; a mouse press there reaches what lies behind). It
// can hold other controls, placed in twips relative to its top-left corner and
// shown and hidden with it. It does nothing of its own on input: its mouse
// events are raised again, unchanged, as MouseDown/MouseUp/Click.
// A picture the player can pick (a card, a choice) may take the keyboard
// focus from Tab, never from a click: Space or Enter on it is a Click.

#include "ui/MouseInput.h"
#include "ui/PictureSurface.h"

namespace kestrel::ui {

class TransparentPicture : public PictureSurface {
    Q_OBJECT
  public:
    explicit TransparentPicture(QWidget* parent = nullptr, const ScreenMetrics* metrics = nullptr);

    // The picture shown (null for none).
    const QPixmap& Picture() const { return ShownPicture(); }
    // Shows p; a non-empty p also sizes the control to it and becomes the
    // transparency mask. A null p keeps the size and shows nothing.
    void SetPicture(const QPixmap& p);

  signals:
    // Button 1 left, 2 right, 4 middle; Shift 1/2/4; X, Y in twips.
    void MouseDown(int button, Qt::KeyboardModifiers shift, double x, double y);
    void MouseUp(int button, Qt::KeyboardModifiers shift, double x, double y);
    // A press and a release of a mouse button on the control.
    void Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ClickTracker clicks_;
};

} // namespace kestrel::ui
