// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Units.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace kestrel::ui {

namespace {
constexpr const char* kTwipsProperty = "kestrelTwipsGeometry";
constexpr double kHimetricPerInch = 2540.0;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kPictureDpi = 96.0;
} // namespace

long RoundHalfEven(double value) {
    return std::lrint(value);
} // default rounding mode: to even

double HimetricToTwips(double himetric) {
    return himetric * kTwipsPerInch / kHimetricPerInch;
}

long PixelsToHimetric(int pixels) {
    return std::lround(pixels * kHimetricPerInch / kPictureDpi);
}

QSizeF PictureTwips(const QPixmap& picture, const ScreenMetrics& metrics) {
    // A picture drawn at a higher density measures its logical size.
    const QSizeF logical = picture.deviceIndependentSize();
    const int widthPx = static_cast<int>(std::lround(logical.width()));
    const int heightPx = static_cast<int>(std::lround(logical.height()));
    const double w = HimetricToTwips(static_cast<double>(PixelsToHimetric(widthPx)));
    const double h = HimetricToTwips(static_cast<double>(PixelsToHimetric(heightPx)));
    return {metrics.ToPixelsX(w) * metrics.TwipsPerPixelX,
            metrics.ToPixelsY(h) * metrics.TwipsPerPixelY};
}

ScreenMetrics ScreenMetrics::FromScreen(const QScreen* screen) {
    ScreenMetrics m;
    if (!screen)
        return m;
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    if (dpiX > 0)
        m.TwipsPerPixelX = kTwipsPerInch / dpiX;
    if (dpiY > 0)
        m.TwipsPerPixelY = kTwipsPerInch / dpiY;
    m.ScreenWidthPx = screen->geometry().width();
    m.ScreenHeightPx = screen->geometry().height();
    return m;
}

ScreenMetrics ScreenMetrics::FromPrimaryScreen() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ScreenMetrics{};
    return FromScreen(QGuiApplication::primaryScreen());
}

const ScreenMetrics& ScreenMetrics::Standard() {
    static const ScreenMetrics standard{};
    return standard;
}

int ScreenMetrics::ToPixelsX(double twips) const {
    return static_cast<int>(std::lround(InPixelsX(twips)));
}

int ScreenMetrics::ToPixelsY(double twips) const {
    return static_cast<int>(std::lround(InPixelsY(twips)));
}

QRect ScreenMetrics::ToPixels(const QRectF& twips) const {
    const int left = ToPixelsX(twips.left());
    const int top = ToPixelsY(twips.top());
    const int right = ToPixelsX(twips.left() + twips.width());
    const int bottom = ToPixelsY(twips.top() + twips.height());
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QRectF TwipsGeometry(const QWidget* widget, const ScreenMetrics& metrics) {
    const QVariant stored = widget->property(kTwipsProperty);
    if (stored.isValid())
        return stored.toRectF();
    const QRect px = widget->geometry();
    return {metrics.ToTwipsX(px.x()), metrics.ToTwipsY(px.y()), metrics.ToTwipsX(px.width()),
            metrics.ToTwipsY(px.height())};
}

void SetTwipsGeometry(QWidget* widget, const QRectF& twips, const ScreenMetrics& metrics) {
    widget->setProperty(kTwipsProperty, twips);
    widget->setGeometry(metrics.ToPixels(twips));
}

void MoveTwips(QWidget* widget, double left, double top, const ScreenMetrics& metrics) {
    QRectF twips = TwipsGeometry(widget, metrics);
    twips.moveTo(left, top);
    SetTwipsGeometry(widget, twips, metrics);
}

void SetTwipsLeft(QWidget* widget, double left, const ScreenMetrics& metrics) {
    MoveTwips(widget, left, TwipsGeometry(widget, metrics).top(), metrics);
}

void SetTwipsTop(QWidget* widget, double top, const ScreenMetrics& metrics) {
    MoveTwips(widget, TwipsGeometry(widget, metrics).left(), top, metrics);
}

} // namespace kestrel::ui
