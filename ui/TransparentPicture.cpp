// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TransparentPicture.h"

#include "ui/MouseInput.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kestrel::ui {

TransparentPicture::TransparentPicture(QWidget* parent, const ScreenMetrics* metrics)
    : PictureSurface(parent, metrics) {}

void TransparentPicture::SetPicture(const QPixmap& p) {
    ShowSurfacePicture(p);
}

void TransparentPicture::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // Keys reach it only while it has the focus; a held key clicks once.
    if (!press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        PictureSurface::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        emit Click();
}

void TransparentPicture::mousePressEvent(QMouseEvent* event) {
    clicks_.Pressed();
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

// The second press of a quick double click is an ordinary press.
void TransparentPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// A move over the picture stays with it, never reaching what lies below.
void TransparentPicture::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TransparentPicture::mouseReleaseEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    const bool click = clicks_.Released(*this, *event);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
    if (click)
        emit Click();
}

} // namespace kestrel::ui
