// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/Raster.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kestrel::art {

Bitmap BitmapFromRows(std::initializer_list<const char*> rows) {
    int w = 0;
    for (const char* r : rows)
        w = std::max(w, int(std::strlen(r)));
    Bitmap b(w, int(rows.size()));
    int y = 0;
    for (const char* r : rows) {
        for (int x = 0; r[x] != '\0'; ++x)
            b.set(x, y, r[x] == '#');
        ++y;
    }
    return b;
}

Bitmap Dilate(const Bitmap& b) {
    Bitmap out(b.w + 2, b.h + 2);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (b.at(x, y))
                for (int dy = 0; dy <= 2; ++dy)
                    for (int dx = 0; dx <= 2; ++dx)
                        out.set(x + dx, y + dy);
    return out;
}

Bitmap Rotated180(const Bitmap& b) {
    Bitmap out(b.w, b.h);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            out.set(b.w - 1 - x, b.h - 1 - y, b.at(x, y));
    return out;
}

Bitmap Refined(const Bitmap& b) {
    // Each pixel becomes four. An empty pixel in the inner corner of a
    // diagonal step (its two neighbours on one corner set, the two on the
    // opposite corner clear) gets that corner's quarter filled: the Scale2x
    // rule, applied only to empty pixels so that no stroke loses a pixel and
    // square letters such as D keep their corners.
    Bitmap out(b.w * 2, b.h * 2);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const bool up = b.at(x, y - 1), down = b.at(x, y + 1);
            const bool left = b.at(x - 1, y), right = b.at(x + 1, y);
            const bool step = !b.at(x, y) && up != down && left != right;
            out.set(2 * x, 2 * y, b.at(x, y) || (step && up && left));
            out.set(2 * x + 1, 2 * y, b.at(x, y) || (step && up && right));
            out.set(2 * x, 2 * y + 1, b.at(x, y) || (step && down && left));
            out.set(2 * x + 1, 2 * y + 1, b.at(x, y) || (step && down && right));
        }
    return out;
}

void Blit(QImage& img, const Bitmap& b, int x, int y, QColor colour, int size) {
    const int scale = ScaleOf(img);
    Bitmap fine = b;
    for (int s = 1; s < scale; s *= 2)
        fine = Refined(fine);
    if (fine.w != b.w * scale)
        throw std::invalid_argument("bitmaps are drawn at scales 1, 2, 4, ... only");
    const QRgb c = colour.rgba();
    for (int by = 0; by < fine.h; ++by)
        for (int bx = 0; bx < fine.w; ++bx) {
            if (!fine.at(bx, by))
                continue;
            for (int sy = 0; sy < size; ++sy)
                for (int sx = 0; sx < size; ++sx) {
                    const int px = x * scale + bx * size + sx;
                    const int py = y * scale + by * size + sy;
                    if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
                        img.setPixel(px, py, c);
                }
        }
}

int ScaleOf(const QImage& img) {
    return std::max(1, int(std::lround(img.devicePixelRatio())));
}

int LogicalWidth(const QImage& img) {
    return img.width() / ScaleOf(img);
}

int LogicalHeight(const QImage& img) {
    return img.height() / ScaleOf(img);
}

void SetLogicalPixel(QImage& img, int x, int y, QColor colour) {
    const int s = ScaleOf(img);
    for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx)
            if (img.valid(x * s + dx, y * s + dy))
                img.setPixel(x * s + dx, y * s + dy, colour.rgba());
}

QColor LogicalPixel(const QImage& img, int x, int y) {
    const int s = ScaleOf(img);
    return img.pixelColor(x * s, y * s);
}

QImage Canvas(int w, int h, QColor fill, int scale) {
    QImage img(w * scale, h * scale, QImage::Format_RGB32);
    img.setDevicePixelRatio(scale);
    img.fill(fill);
    return img;
}

QImage ClearCanvas(int w, int h, int scale) {
    QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    return img;
}

std::vector<uint8_t> ShapeMask(const QPainterPath& shape, int w, int h, int scale) {
    const int dw = w * scale, dh = h * scale;
    std::vector<uint8_t> inside(size_t(dw * dh), 0);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            inside[size_t(y * dw + x)] =
                shape.contains(QPointF((x + 0.5) / scale, (y + 0.5) / scale)) ? 1 : 0;
    return inside;
}

void ApplyMask(QImage& img, const std::vector<uint8_t>& inside, QColor mask, QColor rim) {
    const int w = img.width(), h = img.height();
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && inside[size_t(y * w + x)] != 0;
    };
    if (rim.isValid())
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1)))
                    img.setPixel(x, y, rim.rgb());
    const QRgb m = mask.rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!inside[size_t(y * img.width() + x)]) {
                img.setPixel(x, y, m);
                continue;
            }
            const QRgb p = img.pixel(x, y) | 0xff000000u;
            if ((p & 0xffffff) == (m & 0xffffff)) {
                // Nudge the blue channel one step towards the middle.
                const int b = qBlue(p);
                img.setPixel(x, y, qRgb(qRed(p), qGreen(p), b < 128 ? b + 1 : b - 1));
            } else {
                img.setPixel(x, y, p);
            }
        }
}

QPainterPath RoundRect(double x, double y, double w, double h, double r) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

QColor Mix(QColor a, QColor b, double t) {
    auto lerp = [t](int u, int v) { return int(u + (v - u) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor Lighter(QColor c, double t) {
    return Mix(c, QColor(255, 255, 255, c.alpha()), t);
}
QColor Darker(QColor c, double t) {
    return Mix(c, QColor(0, 0, 0, c.alpha()), t);
}

} // namespace kestrel::art
