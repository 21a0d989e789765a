// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinRoutines.h"

#include "ui/Form.h"
#include "ui/Units.h"

#include <cmath>
#include <cstdint>

namespace kestrel::ui {

int TitleBarCompensation(const ScreenMetrics& metrics) {
    // The screen width in pixels taken as a length and divided by the
    // vertical twips per pixel: a figure, not a conversion.
    return static_cast<int16_t>(RoundHalfEven(metrics.ScreenWidthPx / metrics.TwipsPerPixelY));
}

void RemoveTitleBar(Form& form) {
    const int n = TitleBarCompensation(form.Metrics());
    const bool wasShown = form.isVisible();
    form.setWindowFlag(Qt::FramelessWindowHint, true);
    if (wasShown)
        form.show(); // changing the window's flags hides it
    form.SetTop(form.Top() + n);
    form.SetHeight(form.Height() - n);
}

QRegion RoundRectRegion(int w, int h, int ew, int eh) {
    if (w <= 0 || h <= 0)
        return {};
    const double rx = std::min(ew, w) / 2.0;
    const double ry = std::min(eh, h) / 2.0;
    QRegion region;
    // One band per pixel row; rows outside the corners are one rectangle.
    int bandTop = 0;
    int bandInset = -1;
    auto flush = [&](int rowEnd) {
        if (bandInset >= 0 && rowEnd > bandTop && w - 2 * bandInset > 0)
            region += QRect(bandInset, bandTop, w - 2 * bandInset, rowEnd - bandTop);
    };
    for (int y = 0; y < h; ++y) {
        // Distance of the row's centre from the corner ellipses' centre line.
        const double cy = y + 0.5;
        double dy = 0;
        if (cy < ry)
            dy = ry - cy;
        else if (cy > h - ry)
            dy = cy - (h - ry);
        int inset = 0;
        if (dy > 0) {
            const double t = std::max(0.0, 1.0 - (dy * dy) / (ry * ry));
            inset = static_cast<int>(std::lround(rx - rx * std::sqrt(t)));
        }
        if (inset != bandInset) {
            flush(y);
            bandTop = y;
            bandInset = inset;
        }
    }
    flush(h);
    return region;
}

QRegion FrameRegion(const QRegion& region) {
    const QRegion interior = region & region.translated(1, 0) & region.translated(-1, 0) &
                             region.translated(0, 1) & region.translated(0, -1);
    return region - interior;
}

bool NeedsScaling(const ScreenMetrics& metrics) {
    return metrics.TwipsPerPixelX != kStandardTwipsPerPixel;
}

namespace {

void ScaleControls(Form& form, bool shapesToo) {
    const double fx = form.Metrics().TwipsPerPixelX / kStandardTwipsPerPixel;
    const double fy = form.Metrics().TwipsPerPixelY / kStandardTwipsPerPixel;
    for (const auto& control : form.Controls()) {
        // A control without a position refuses the move; it is passed over.
        if (!control->Move(control->Left() * fx, control->Top() * fy))
            continue;
        const QString type = control->TypeName();
        const bool resize =
            type == QLatin1String("TransparentPicture") || type == QLatin1String("PictureButton") ||
            type == QLatin1String("CaptionButton") || (shapesToo && type == QLatin1String("Shape"));
        if (resize) {
            control->SetHeight(control->Height() * fy);
            control->SetWidth(control->Width() * fx);
        }
    }
}

} // namespace

void ScaleFormControls(Form& form) {
    ScaleControls(form, false);
    const double fx = form.Metrics().TwipsPerPixelX / kStandardTwipsPerPixel;
    const double fy = form.Metrics().TwipsPerPixelY / kStandardTwipsPerPixel;
    form.SetWidth(form.Width() * fx);
    form.SetHeight(form.Height() * fy);
}

void ScaleSplashControls(Form& form) {
    ScaleControls(form, true);
}

void CentreOnScreen(Form& form) {
    const ScreenMetrics& m = form.Metrics();
    const long across = RoundHalfEven(m.ScreenWidthTwips() - form.Width());
    const long down = RoundHalfEven(m.ScreenHeightTwips() - form.Height());
    form.Move(static_cast<double>(across / 2), static_cast<double>(down / 2));
}

} // namespace kestrel::ui
