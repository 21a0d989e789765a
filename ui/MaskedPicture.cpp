// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MaskedPicture.h"

#include "platform/SystemColors.h"

#include <QBitmap>
#include <QImage>
#include <cmath>

namespace kestrel::ui {

MaskedPicture MakeMaskedPicture(const QPixmap& picture, uint32_t maskColor) {
    MaskedPicture result;
    if (picture.isNull())
        return result;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const double ratio = picture.devicePixelRatio();
    image.setDevicePixelRatio(ratio);
    const QRgb key = ColorFromRef(maskColor).rgb() & 0x00FFFFFFu;

    // The painted pixels, one bit per logical pixel.
    const QSize logical(static_cast<int>(std::ceil(image.width() / ratio)),
                        static_cast<int>(std::ceil(image.height() / ratio)));
    QImage opaque(logical, QImage::Format_Mono);
    opaque.setColorTable({QColor(Qt::white).rgb(), QColor(Qt::black).rgb()});
    opaque.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int ly = static_cast<int>(y / ratio);
        for (int x = 0; x < image.width(); ++x) {
            const bool transparent = (line[x] & 0x00FFFFFFu) == key || qAlpha(line[x]) == 0;
            if (transparent)
                line[x] = 0;
            else
                opaque.setPixel(static_cast<int>(x / ratio), ly, 1);
        }
    }
    result.Display = QPixmap::fromImage(image);
    // In a bitmap the black (colour 1) pixels are the set ones.
    result.Opaque = QRegion(QBitmap::fromImage(opaque));
    return result;
}

} // namespace kestrel::ui
