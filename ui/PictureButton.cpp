// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureButton.h"

#include "platform/Keys.h"
#include "ui/AccessibleText.h"
#include "ui/MouseInput.h"
#include "ui/Units.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <utility>

namespace kestrel::ui {

// ---- shared mouse behaviour ------------------------------------------------

PictureButtonBase::PictureButtonBase(QWidget* parent, const ScreenMetrics* metrics)
    : PictureSurface(parent, metrics) {}

void PictureButtonBase::SetPicture(const QPixmap& p) {
    picture_ = p;
    ShowFace(ButtonFace::Normal);
}

void PictureButtonBase::SetPictureDown(const QPixmap& p) {
    pictureDown_ = p;
    if (face_ == ButtonFace::Down)
        ShowFace(face_);
}

void PictureButtonBase::SetIsDown(bool down) {
    if (down == isDown_)
        return;
    isDown_ = down;
    QAccessible::State changed;
    changed.pressed = true;
    NotifyAccessibleState(this, changed);
}

const QPixmap& PictureButtonBase::FacePicture(ButtonFace face) const {
    return face == ButtonFace::Down ? pictureDown_ : picture_;
}

void PictureButtonBase::ShowFace(ButtonFace face) {
    face_ = face;
    ShowSurfacePicture(FacePicture(face));
}

bool PictureButtonBase::HitTest(double x, double y, double width, double height) {
    return x >= 0 && x < width && y >= 0 && y <= height;
}

bool PictureButtonBase::HitTest(double x, double y) const {
    const QRectF twips = TwipsGeometry(this, Metrics());
    return HitTest(x, y, twips.width(), twips.height());
}

void PictureButtonBase::mousePressEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    if (event->button() == Qt::LeftButton) {
        SetIsDown(true);
        ShowFace(ButtonFace::Down);
    }
    clicks_.Pressed();
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

// The second press of a quick double click is an ordinary press: two quick
// clicks are two clicks.
void PictureButtonBase::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void PictureButtonBase::mouseMoveEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    if (event->buttons() & Qt::LeftButton) {
        const bool inside = HitTest(a.X, a.Y);
        if (inside && !isDown_) {
            ShowFace(ButtonFace::Down);
            SetIsDown(true);
        } else if (!inside && isDown_) {
            ShowFace(LiftedFace());
            SetIsDown(false);
        }
    }
}

void PictureButtonBase::mouseReleaseEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    SetIsDown(false);
    if (event->button() == Qt::LeftButton) {
        ShowFace(LiftedFace());
        clickArmed_ = true;
    } else {
        clickArmed_ = false;
    }
    // A press and a release on the button is a click of its surface.
    const bool surfaceClick = clicks_.Released(*this, *event);
    // A handler may close the window and with it this button.
    const QPointer<PictureButtonBase> alive(this);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
    if (!alive || !surfaceClick)
        return;
    if (isDown_) {
        SetIsDown(false);
        ShowFace(LiftedFace());
    }
    if (clickArmed_)
        emit Click();
}

// ---- PictureButton ---------------------------------------------------------------

PictureButton::PictureButton(QWidget* parent, const ScreenMetrics* metrics)
    : PictureButtonBase(parent, metrics) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::SetPictureFocus(const QPixmap& p) {
    pictureFocus_ = p;
    if (ShownFace() == ButtonFace::Focus)
        ShowFace(ButtonFace::Focus);
}

const QPixmap& PictureButton::FacePicture(ButtonFace face) const {
    return face == ButtonFace::Focus ? pictureFocus_ : PictureButtonBase::FacePicture(face);
}

void PictureButton::focusInEvent(QFocusEvent* event) {
    if (!IsDown())
        ShowFace(ButtonFace::Focus);
    PictureButtonBase::focusInEvent(event);
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    ShowFace(ButtonFace::Normal);
    PictureButtonBase::focusOutEvent(event);
}

// Every key that reaches the button stays with it: the window sees its
// controls' keys before they do (Form::SetInterceptKeys).
void PictureButton::keyPressEvent(QKeyEvent* event) {
    const auto key = static_cast<Qt::Key>(event->key());
    const Qt::KeyboardModifiers shifts = HeldShifts(event->modifiers());
    event->accept();
    switch (key) {
    case Qt::Key_Space:
        // Alt+Space belongs to the window's system menu, and so does the
        // release of that Space, even when Alt goes up first.
        spaceWithAlt_ = (shifts & Qt::AltModifier) != 0;
        if (shifts != Qt::AltModifier && !IsDown()) {
            SetIsDown(true);
            ShowFace(ButtonFace::Down);
        }
        break;
    // A plain arrow moves the focus as Tab and Shift+Tab do, in the window's
    // tab order. A window that wants its own rule for the arrows (the table:
    // from button to button, past the cards) takes them before the button
    // sees them.
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (shifts == Qt::NoModifier)
            focusNextPrevChild(true);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (shifts == Qt::NoModifier)
            focusNextPrevChild(false);
        break;
    default:
        break;
    }
}

void PictureButton::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A held key repeats its press only; the one release comes at the end.
    if (event->isAutoRepeat())
        return;
    const auto key = static_cast<Qt::Key>(event->key());
    const Qt::KeyboardModifiers shifts = HeldShifts(event->modifiers());
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (shifts == Qt::NoModifier) {
            SetIsDown(false);
            emit Click();
        }
        return;
    }
    const bool systemMenuSpace = key == Qt::Key_Space && std::exchange(spaceWithAlt_, false);
    if (key == Qt::Key_Space && shifts != Qt::AltModifier && !systemMenuSpace) {
        SetIsDown(false);
        ShowFace(ButtonFace::Focus);
        emit Click();
    }
}

// ---- CaptionButton -------------------------------------------------------------

CaptionButton::CaptionButton(QWidget* parent, const ScreenMetrics* metrics)
    : PictureButtonBase(parent, metrics) {
    setFocusPolicy(Qt::NoFocus);
}

void CaptionButton::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}
void CaptionButton::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
}

} // namespace kestrel::ui
