// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/Emblem.h"

#include <QTransform>

namespace artgen {
namespace {

// Parts are drawn on a 100 x 100 grid and joined at ten times that size, so
// the joins keep the curves smooth.
QPainterPath Big(const QPainterPath& p) {
    return QTransform::fromScale(10, 10).map(p);
}

QPainterPath UnitBird() {
    QPainterPath b;
    b.moveTo(31, 18);                        // forehead
    b.cubicTo(34, 10, 46, 9, 50, 17);        // crown to nape
    b.cubicTo(56, 22, 62, 30, 64, 42);       // back
    b.cubicTo(66, 52, 68, 62, 75, 90);       // along the tail
    b.lineTo(65, 93);                        // end of the tail
    b.cubicTo(59, 79, 55, 71, 51, 66);       // under the tail
    b.cubicTo(41, 66, 32, 57, 31, 45);       // belly and chest
    b.cubicTo(30, 37, 30, 33, 32, 29.5);     // throat
    b.lineTo(27.5, 28.5);                    // gape
    b.cubicTo(25, 28.5, 23.5, 30, 23, 32.5); // hook of the beak
    b.cubicTo(21.5, 26, 24, 20, 31, 18);     // top of the beak
    b.closeSubpath();
    // Feet gripping the perch.
    QPainterPath feet;
    feet.addRoundedRect(QRectF(41, 63, 4, 7), 1.5, 1.5);
    feet.addRoundedRect(QRectF(47, 64, 4, 6), 1.5, 1.5);
    return Big(b).united(Big(feet)).simplified();
}

QPainterPath UnitWing() {
    QPainterPath w;
    w.moveTo(45, 29);
    w.cubicTo(55, 27, 62, 36, 63, 48);
    w.cubicTo(64, 58, 66, 67, 68, 76);
    w.cubicTo(58, 66, 48, 57, 44, 45);
    w.cubicTo(42, 38, 42, 32, 45, 29);
    w.closeSubpath();
    return Big(w);
}

QPainterPath UnitFace() {
    QPainterPath f;
    f.addEllipse(QPointF(38, 21.5), 2.6, 2.6);
    QPainterPath stripe;
    stripe.moveTo(36.6, 22.5);
    stripe.cubicTo(36.2, 26, 36.4, 29, 37.4, 32);
    stripe.cubicTo(38.4, 29, 39.2, 26, 39.4, 22.5);
    stripe.closeSubpath();
    return Big(f).united(Big(stripe));
}

QTransform Fit(const QRectF& box) {
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width() / 1000.0, box.height() / 1000.0);
    return t;
}

} // namespace

QPainterPath KestrelPath(const QRectF& box) {
    return Fit(box).map(UnitBird());
}
QPainterPath KestrelWing(const QRectF& box) {
    return Fit(box).map(UnitWing());
}
QPainterPath KestrelFace(const QRectF& box) {
    return Fit(box).map(UnitFace());
}

} // namespace artgen
