#include "ui/IButton.h"

#include "platform/KeyCodes.h"
#include "ui/AccessibleText.h"
#include "ui/KeystrokeSender.h"
#include "ui/MouseInput.h"
#include "ui/Units.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <utility>

namespace kestrel::ui {

// ---- shared mouse behaviour ------------------------------------------------

IButtonBase::IButtonBase(QWidget* parent, const ScreenMetrics* metrics)
    : PictureSurface(parent, metrics) {}

void IButtonBase::SetPicture(const QPixmap& p) {
    picture_ = p;
    ShowFace(ButtonFace::Normal);
}

void IButtonBase::SetPictureDown(const QPixmap& p) {
    pictureDown_ = p;
    if (face_ == ButtonFace::Down)
        ShowFace(face_);
}

void IButtonBase::SetIsDown(bool down) {
    if (down == isDown_)
        return;
    isDown_ = down;
    QAccessible::State changed;
    changed.pressed = true;
    NotifyAccessibleState(this, changed);
}

const QPixmap& IButtonBase::FacePicture(ButtonFace face) const {
    return face == ButtonFace::Down ? pictureDown_ : picture_;
}

void IButtonBase::ShowFace(ButtonFace face) {
    face_ = face;
    ShowSurfacePicture(FacePicture(face));
}

bool IButtonBase::HitTest(double x, double y, double width, double height) {
    return x >= 0 && x < width && y >= 0 && y <= height;
}

bool IButtonBase::HitTest(double x, double y) const {
    const QRectF twips = TwipsGeometry(this, Metrics());
    return HitTest(x, y, twips.width(), twips.height());
}

void IButtonBase::mousePressEvent(QMouseEvent* event) {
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
void IButtonBase::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void IButtonBase::mouseMoveEvent(QMouseEvent* event) {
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
    emit MouseMove(a.Button, a.Shift, a.X, a.Y);
}

void IButtonBase::mouseReleaseEvent(QMouseEvent* event) {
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
    const QPointer<IButtonBase> alive(this);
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

// ---- iButton ---------------------------------------------------------------

IButton::IButton(QWidget* parent, const ScreenMetrics* metrics) : IButtonBase(parent, metrics) {
    setFocusPolicy(Qt::StrongFocus);
}

void IButton::SetPictureFocus(const QPixmap& p) {
    pictureFocus_ = p;
    if (ShownFace() == ButtonFace::Focus)
        ShowFace(ButtonFace::Focus);
}

const QPixmap& IButton::FacePicture(ButtonFace face) const {
    return face == ButtonFace::Focus ? pictureFocus_ : IButtonBase::FacePicture(face);
}

void IButton::AccessKeyPress(int keyAscii) {
    if (keyAscii != key::Enter)
        return;
    SetIsDown(false);
    emit Click();
}

void IButton::focusInEvent(QFocusEvent* event) {
    if (!IsDown())
        ShowFace(ButtonFace::Focus);
    IButtonBase::focusInEvent(event);
}

void IButton::focusOutEvent(QFocusEvent* event) {
    ShowFace(ButtonFace::Normal);
    IButtonBase::focusOutEvent(event);
}

void IButton::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCode(*event);
    const int shiftState = ShiftMask(event->modifiers());
    const int ascii = KeyAscii(*event);
    event->accept();
    const QPointer<IButton> alive(this);
    switch (code) {
    case key::Space:
        // Alt+Space belongs to the window's system menu, and so does the
        // release of that Space, even when Alt goes up first.
        spaceWithAlt_ = (shiftState & shift::Alt) != 0;
        if (shiftState != shift::Alt && !IsDown()) {
            SetIsDown(true);
            ShowFace(ButtonFace::Down);
        }
        emit KeyDown(code, shiftState);
        break;
    case key::Right:
    case key::Down:
        if (shiftState == 0)
            SendTabKey(false);
        else
            emit KeyDown(code, shiftState);
        break;
    case key::Left:
    case key::Up:
        if (shiftState == 0)
            SendTabKey(true);
        else
            emit KeyDown(code, shiftState);
        break;
    case key::Enter:
        break;
    default:
        emit KeyDown(code, shiftState);
        break;
    }
    // Characters typed with Alt are menu keys, not key presses.
    if (alive && ascii != 0 && ascii != key::Enter && !(shiftState & shift::Alt))
        emit KeyPress(ascii);
}

void IButton::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A held key repeats its press only; the one release comes at the end.
    if (event->isAutoRepeat())
        return;
    const int code = KeyCode(*event);
    const int shiftState = ShiftMask(event->modifiers());
    if (code == key::Enter) {
        if (shiftState == 0) {
            SetIsDown(false);
            emit Click();
        }
        return;
    }
    const bool systemMenuSpace = code == key::Space && std::exchange(spaceWithAlt_, false);
    if (code == key::Space && shiftState != shift::Alt && !systemMenuSpace) {
        SetIsDown(false);
        ShowFace(ButtonFace::Focus);
        const QPointer<IButton> alive(this);
        emit Click();
        if (!alive)
            return;
    }
    emit KeyUp(code, shiftState);
}

// ---- iButtonNF -------------------------------------------------------------

IButtonNF::IButtonNF(QWidget* parent, const ScreenMetrics* metrics) : IButtonBase(parent, metrics) {
    setFocusPolicy(Qt::NoFocus);
}

void IButtonNF::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}
void IButtonNF::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
}

} // namespace kestrel::ui
