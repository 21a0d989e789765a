#include "ui/ImgTrans.h"

#include "ui/MouseInput.h"

#include <QMouseEvent>

namespace kestrel::ui {

ImgTrans::ImgTrans(QWidget* parent, const ScreenMetrics* metrics)
    : PictureSurface(parent, metrics) {}

void ImgTrans::SetPicture(const QPixmap& p) {
    ShowSurfacePicture(p);
}

void ImgTrans::mousePressEvent(QMouseEvent* event) {
    clicks_.Pressed();
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

// The second press of a quick double click is an ordinary press.
void ImgTrans::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ImgTrans::mouseMoveEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    emit MouseMove(a.Button, a.Shift, a.X, a.Y);
}

void ImgTrans::mouseReleaseEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    const bool click = clicks_.Released(*this, *event);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
    if (click)
        emit Click();
}

} // namespace kestrel::ui
