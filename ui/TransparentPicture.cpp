#include "ui/TransparentPicture.h"

#include "ui/MouseInput.h"

#include <QMouseEvent>

namespace kestrel::ui {

TransparentPicture::TransparentPicture(QWidget* parent, const ScreenMetrics* metrics)
    : PictureSurface(parent, metrics) {}

void TransparentPicture::SetPicture(const QPixmap& p) {
    ShowSurfacePicture(p);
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

void TransparentPicture::mouseMoveEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    emit MouseMove(a.Button, a.Shift, a.X, a.Y);
}

void TransparentPicture::mouseReleaseEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    const bool click = clicks_.Released(*this, *event);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
    if (click)
        emit Click();
}

} // namespace kestrel::ui
