// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture push buttons.
//
// PictureButton: normal, pressed and focus pictures; takes the keyboard focus,
// is pressed with Space (released → Click) or Enter (key-up → Click), and
// sends the focus on with the arrow keys. CaptionButton (the caption strip's
// buttons, the splash's close mark): normal and pressed pictures, left mouse
// button only, no focus, no keys.
//
// Both show the current picture like TransparentPicture (mask colour see-through) and
// always have the size of the picture shown. Sliding the pressed mouse off the
// button lifts it, sliding back presses it again; a release off the button
// gives no Click. Only a release of the left button arms the Click, so a right
// click never clicks. Double clicks do not exist: the second press of a quick
// double click is an ordinary press and gives a second Click.

#include "ui/MouseInput.h"
#include "ui/PictureSurface.h"

namespace kestrel::ui {

// Which picture a button is showing.
enum class ButtonFace { Normal, Down, Focus };

class PictureButtonBase : public PictureSurface {
    Q_OBJECT
  public:
    // Reading Picture returns the stored normal picture, not the one shown.
    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& p);
    const QPixmap& PictureDown() const { return pictureDown_; }
    void SetPictureDown(const QPixmap& p);

    bool IsDown() const { return isDown_; }
    bool ClickArmed() const { return clickArmed_; }
    ButtonFace ShownFace() const { return face_; }

    // Inside test for a mouse position in twips relative to the button: the
    // left and top edges and the bottom edge are inside, the right edge is not.
    static bool HitTest(double x, double y, double width, double height);
    bool HitTest(double x, double y) const;

  signals:
    void Click();
    void MouseDown(int button, Qt::KeyboardModifiers shift, double x, double y);
    void MouseUp(int button, Qt::KeyboardModifiers shift, double x, double y);

  protected:
    PictureButtonBase(QWidget* parent, const ScreenMetrics* metrics);

    // The picture the button shows when lifted: the focus picture for PictureButton,
    // the normal picture for CaptionButton.
    virtual ButtonFace LiftedFace() const = 0;
    virtual const QPixmap& FacePicture(ButtonFace face) const;
    void ShowFace(ButtonFace face);
    // Held down or lifted; assistive technology hears of the change.
    void SetIsDown(bool down);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap picture_;
    QPixmap pictureDown_;
    ButtonFace face_ = ButtonFace::Normal;
    bool isDown_ = false;
    bool clickArmed_ = false;
    ClickTracker clicks_;
};

class PictureButton : public PictureButtonBase {
    Q_OBJECT
  public:
    explicit PictureButton(QWidget* parent = nullptr, const ScreenMetrics* metrics = nullptr);

    const QPixmap& PictureFocus() const { return pictureFocus_; }
    void SetPictureFocus(const QPixmap& p);

  protected:
    ButtonFace LiftedFace() const override { return ButtonFace::Focus; }
    const QPixmap& FacePicture(ButtonFace face) const override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    QPixmap pictureFocus_;
    bool spaceWithAlt_ = false; // the Space held down was pressed with Alt
};

class CaptionButton : public PictureButtonBase {
    Q_OBJECT
  public:
    explicit CaptionButton(QWidget* parent = nullptr, const ScreenMetrics* metrics = nullptr);

  protected:
    ButtonFace LiftedFace() const override { return ButtonFace::Normal; }
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace kestrel::ui
