#include "ui/MaskedPicture.h"

#include "platform/SystemColors.h"

#include <QBitmap>
#include <QImage>

namespace kestrel::ui {

MaskedPicture MakeMaskedPicture(const QPixmap& picture, uint32_t maskColor) {
    MaskedPicture result;
    if (picture.isNull())
        return result;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ColorFromRef(maskColor).rgb() & 0x00FFFFFFu;
    QImage opaque(image.size(), QImage::Format_Mono);
    opaque.setColorTable({QColor(Qt::white).rgb(), QColor(Qt::black).rgb()});
    opaque.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool transparent = (line[x] & 0x00FFFFFFu) == key || qAlpha(line[x]) == 0;
            if (transparent)
                line[x] = 0;
            else
                opaque.setPixel(x, y, 1);
        }
    }
    result.Display = QPixmap::fromImage(image);
    // In a bitmap the black (colour 1) pixels are the set ones.
    result.Opaque = QRegion(QBitmap::fromImage(opaque));
    return result;
}

} // namespace kestrel::ui
