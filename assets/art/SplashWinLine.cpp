// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/SplashWinLine.h"

#include "assets/art/PixelFont.h"
#include "assets/art/Raster.h"

#include <QPainter>

namespace kestrel::art {

namespace {

constexpr int kLineY = kSplashWinLineTop + 1; // the top of its capitals
const QColor kLineInk(255, 214, 110);

} // namespace

void DrawSplashWinLine(QImage& img, std::string_view line) {
    const Bitmap text = Text5x7(line, {.bold = true});
    Blit(img, text, kSplashWidth / 2 - text.w / 2, kLineY, kLineInk);
}

QImage SplashWithWinLine(const QImage& splash, const QImage& ground, std::string_view line) {
    QImage image = splash.convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(splash.devicePixelRatio());
    {
        QPainter painter(&image);
        painter.drawImage(QPointF(0, kSplashWinLineTop), ground);
    }
    DrawSplashWinLine(image, line);
    return image;
}

} // namespace kestrel::art
