// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureSurface.h"

#include "ui/AccessibleControls.h"
#include "ui/MouseInput.h"
#include "ui/Units.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kestrel::ui {

PictureSurface::PictureSurface(QWidget* parent, const ScreenMetrics* metrics)
    : QWidget(parent), metrics_(metrics ? metrics : &ScreenMetrics::Standard()) {
    InstallAccessibleControls();
    // The parent shows through wherever the picture does not paint.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void PictureSurface::SetMetrics(const ScreenMetrics* metrics) {
    metrics_ = metrics ? metrics : &ScreenMetrics::Standard();
}

void PictureSurface::SetMaskColor(uint32_t color) {
    maskColor_ = color;
    RebuildPicture();
    update();
}

void PictureSurface::Refresh() {
    repaint();
}

void PictureSurface::ShowSurfacePicture(const QPixmap& p) {
    shown_ = p;
    if (!p.isNull()) {
        QRectF twips = TwipsGeometry(this, *metrics_);
        twips.setSize(PictureTwips(p, *metrics_));
        SetTwipsGeometry(this, twips, *metrics_);
    }
    RebuildPicture();
    repaint();
}

void PictureSurface::RebuildPicture() {
    masked_ = MakeMaskedPicture(shown_, maskColor_);
    UpdateInputRegion();
}

void PictureSurface::UpdateInputRegion() {
    if (shown_.isNull()) {
        // Nothing to show: the whole control still takes the mouse.
        clearMask();
        NotifyParentSurface();
        return;
    }
    QRegion region = masked_.Opaque;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisibleTo(this))
            continue;
        const QRegion childMask = w->mask();
        region += childMask.isEmpty() ? QRegion(w->geometry()) : childMask.translated(w->pos());
    }
    if (region.isEmpty())
        region = QRegion(-1, -1, 1, 1); // an empty mask would mean "no mask"
    setMask(region);
    NotifyParentSurface();
}

void PictureSurface::NotifyParentSurface() {
    if (auto* parentSurface = qobject_cast<PictureSurface*>(parentWidget()))
        parentSurface->UpdateInputRegion();
}

void PictureSurface::paintEvent(QPaintEvent*) {
    if (masked_.Display.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, masked_.Display);
}

bool PictureSurface::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        if (child) {
            if (event->type() == QEvent::ChildAdded)
                child->installEventFilter(this);
            else
                child->removeEventFilter(this);
            UpdateInputRegion();
        }
    }
    return QWidget::event(event);
}

bool PictureSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched->parent() == this) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            UpdateInputRegion();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrel::ui
