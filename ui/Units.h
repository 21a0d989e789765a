// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Twips, pixels and HIMETRIC: the one place where the toolkit converts between
// them.
//
// Window and control positions and sizes are twips (1/1440 inch). A screen has
// a number of twips per pixel (15 at 96 dpi, 12 at 120 dpi); widgets are
// placed in pixels = twips / twips-per-pixel. Pictures are drawn for 96 dpi:
// a picture of p pixels measures round(p * 2540 / 96) HIMETRIC (0.01 mm), and
// HIMETRIC becomes twips by * 1440 / 2540, so at 15 twips per pixel a picture
// control is exactly as large as its picture.
//
// A control's twips geometry is kept on its widget (the pixel geometry is
// derived from it), so reading Left back gives the value written, even for a
// control moved far outside its window.

#include <QRectF>
#include <QSizeF>

class QPixmap;
class QScreen;
class QWidget;

namespace kestrel::ui {

inline constexpr double kStandardTwipsPerPixel = 15.0;

// Rounds to the nearest whole number, halves to the even neighbour.
long RoundHalfEven(double value);

double HimetricToTwips(double himetric);
// The HIMETRIC size of a picture of `pixels` pixels drawn for 96 dpi.
long PixelsToHimetric(int pixels);
// The size, in twips, a picture control takes from its picture: the HIMETRIC
// size in twips, rounded to whole pixels of the screen (a control covers whole
// pixels), so at 15 twips per pixel a 71 x 96 picture gives 1065 x 1440. A
// picture's size is its logical size: a 142 x 192 picture with a device pixel
// ratio of 2 measures 71 x 96 too.
QSizeF PictureTwips(const QPixmap& picture, const struct ScreenMetrics& metrics);

// What the toolkit needs to know of the screen. Tests replace it to run the
// layout at another resolution or on another screen width.
struct ScreenMetrics {
    double TwipsPerPixelX = kStandardTwipsPerPixel;
    double TwipsPerPixelY = kStandardTwipsPerPixel;
    int ScreenWidthPx = 1024;
    int ScreenHeightPx = 768;

    // 1440 / the logical dots per inch of the screen, and its size.
    static ScreenMetrics FromScreen(const QScreen* screen);
    // The primary screen, or the 96-dpi defaults when there is none.
    static ScreenMetrics FromPrimaryScreen();
    // 15 twips per pixel on a 1024 x 768 screen.
    static const ScreenMetrics& Standard();

    double ScreenWidthTwips() const { return ScreenWidthPx * TwipsPerPixelX; }
    double ScreenHeightTwips() const { return ScreenHeightPx * TwipsPerPixelY; }
    // Twips as pixels, unrounded (a window whose own scale is pixels reads
    // its controls' places this way).
    double InPixelsX(double twips) const { return twips / TwipsPerPixelX; }
    double InPixelsY(double twips) const { return twips / TwipsPerPixelY; }
    // Twips as whole pixels, rounded.
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;
    double ToTwipsX(double pixels) const { return pixels * TwipsPerPixelX; }
    double ToTwipsY(double pixels) const { return pixels * TwipsPerPixelY; }
    // The pixel rectangle of a twips rectangle: each edge rounded, so
    // neighbouring controls stay neighbours.
    QRect ToPixels(const QRectF& twips) const;
};

// The twips geometry of a widget relative to its parent widget: the value last
// set through SetTwipsGeometry, or the pixel geometry converted when none was.
QRectF TwipsGeometry(const QWidget* widget, const ScreenMetrics& metrics);
// Places a child widget (relative to its parent widget) at a twips rectangle.
void SetTwipsGeometry(QWidget* widget, const QRectF& twips, const ScreenMetrics& metrics);
// Moves a child widget to a place in twips, its twips size kept; SetTwipsLeft
// and SetTwipsTop move it along one axis only.
void MoveTwips(QWidget* widget, double left, double top, const ScreenMetrics& metrics);
void SetTwipsLeft(QWidget* widget, double left, const ScreenMetrics& metrics);
void SetTwipsTop(QWidget* widget, double top, const ScreenMetrics& metrics);

} // namespace kestrel::ui
