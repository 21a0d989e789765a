// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/TableBits.h"

#include "tools/artgen/Art.h"

#include <QPainter>
#include <array>
#include <stdexcept>

namespace artgen {
namespace {

// Colours of one light: lit or dark, centre to rim.
struct Lamp {
    QColor centre, edge, corner;
};
const Lamp kLit{QColor(196, 255, 178), QColor(64, 236, 58), QColor(22, 132, 24)};
const Lamp kDark{QColor(0, 48, 8), QColor(0, 34, 6), QColor(0, 18, 3)};

// On a canvas of twice the density every light is set from a pattern of
// its own, in the same colours: the small square lamp keeps its light from
// the top left and gets softened corners, the big round one becomes a disc
// with black glass in its corners.
// c centre, e edge, k corner colour of the lamp, '.' left black.
using LampPattern = std::initializer_list<const char*>;
const LampPattern kSmallLit2{"kcek", "ccee", "eeek", "keek"};
const LampPattern kSmallDark2{"keek", "eeee", "eeee", "keek"};
const LampPattern kBig2{".keek.", "keeeek", "eeccee", "eeccee", "keeeek", ".keek."};

void SetLamp(QImage& img, int x, int y, const LampPattern& rows, const Lamp& l) {
    int dy = 0;
    for (const char* row : rows) {
        for (int dx = 0; row[dx] != '\0'; ++dx) {
            const char k = row[dx];
            if (k == '.')
                continue;
            const QColor c = k == 'c' ? l.centre : k == 'k' ? l.corner : l.edge;
            img.setPixel(x + dx, y + dy, c.rgb());
        }
        ++dy;
    }
}

void OnlyScalesOneAndTwo(const QImage& img) {
    if (ScaleOf(img) > 2)
        throw std::invalid_argument("read-out lights are set for scales 1 and 2");
}

// A 2 x 2 light of the digit read-out, at logical (x, y).
void SmallDot(QImage& img, int x, int y, bool lit) {
    const Lamp& l = lit ? kLit : kDark;
    if (ScaleOf(img) == 2) {
        SetLamp(img, 2 * x, 2 * y, lit ? kSmallLit2 : kSmallDark2, l);
        return;
    }
    img.setPixel(x, y, (lit ? l.centre : l.edge).rgb());
    img.setPixel(x + 1, y, l.edge.rgb());
    img.setPixel(x, y + 1, l.edge.rgb());
    img.setPixel(x + 1, y + 1, (lit ? l.corner : l.edge).rgb());
}

// A 3 x 3 round light of the caption read-out, at logical (x, y).
void BigDot(QImage& img, int x, int y, bool lit) {
    const Lamp& l = lit ? kLit : kDark;
    if (ScaleOf(img) == 2) {
        SetLamp(img, 2 * x, 2 * y, kBig2, l);
        return;
    }
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
            const int ring = (dx == 1) + (dy == 1);
            const QColor c = ring == 2 ? l.centre : ring == 1 ? l.edge : l.corner;
            img.setPixel(x + dx, y + dy, c.rgb());
        }
}

// The 5 x 7 dot pattern of one character of the read-out font.
Bitmap Matrix(std::string_view text) {
    return Text5x7(text, {.bold = false, .spacing = 1, .spaceWidth = 3});
}

// The caption area of the read-out strip: 5292 twips, 352 whole pixels.
constexpr int kCaptionAreaWidth = 352;

// How a caption is set, widest first: the first in which it fits the
// caption area is used. Every caption of the machine's own game fits the
// first.
constexpr std::array<TextStyle, 4> kCaptionStyles{{
    {.spacing = 1, .spaceWidth = 3},
    {.spacing = 1, .spaceWidth = 2},
    {.spacing = 1, .spaceWidth = 2, .narrow = true},
    {.spacing = 1, .spaceWidth = 1, .narrow = true},
}};

// A caption's width in pixels: four for each column of dots (a dot three
// wide and a dark gap), without the last gap.
int CaptionWidth(const Bitmap& b) {
    return b.w * 4 - 1;
}

QImage DigitFromBitmap(const Bitmap& b, int scale) {
    QImage img = Canvas(16, 22, QColor(0, 0, 0), scale);
    OnlyScalesOneAndTwo(img);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            SmallDot(img, 1 + 3 * c, 1 + 3 * r, b.at(c + (5 - b.w) / 2, r));
    return img;
}

} // namespace

QImage LedDigit(int d, int scale) {
    if (d < 0 || d > 9)
        throw std::out_of_range("digit");
    return DigitFromBitmap(Matrix(std::string(1, char('0' + d))), scale);
}

QImage LedMinus(int scale) {
    // A full-width bar across the middle row.
    return DigitFromBitmap(BitmapFromRows({".....", ".....", ".....", "#####"}), scale);
}

QImage LedCaption(std::string_view text, int scale) {
    Bitmap b;
    for (const TextStyle& style : kCaptionStyles) {
        b = Text5x7(text, style);
        if (CaptionWidth(b) <= kCaptionAreaWidth)
            break;
    }
    QImage img = Canvas(CaptionWidth(b), 28, QColor(0, 0, 0), scale);
    OnlyScalesOneAndTwo(img);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < b.w; ++c)
            BigDot(img, 4 * c, 4 * r, b.at(c, r));
    return img;
}

QImage HoldMarker(int scale) {
    const int w = 33, h = 13;
    QImage img = Canvas(w, h, QColor(12, 84, 24), scale);
    const QPainterPath shape = RoundRect(0, 0, w, h, 4);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 1, 0, h - 1);
        g.setColorAt(0, QColor(98, 214, 96));
        g.setColorAt(0.5, QColor(34, 164, 48));
        g.setColorAt(1, QColor(20, 118, 34));
        p.fillPath(RoundRect(1, 1, w - 2, h - 2, 3), g);
    }
    const Bitmap text = Text5x7("HOLD");
    Blit(img, text, (w - text.w) / 2 + 1, 4, QColor(10, 70, 20));
    Blit(img, text, (w - text.w) / 2, 3, QColor(255, 255, 236));
    ApplyMask(img, ShapeMask(shape, w, h, scale), QColor(0, 255, 255), QColor(12, 84, 24));
    return img;
}

QImage KeyCap(int n, int scale) {
    if (n < 1 || n > 5)
        throw std::out_of_range("key cap");
    QImage img = Canvas(10, 12, QColor(70, 74, 84), scale);
    QPainter p(&img);
    // A light key top with a darker front edge, like a keyboard key seen from above.
    p.fillRect(QRect(1, 1, 8, 9), QColor(236, 236, 228));
    p.fillRect(QRect(1, 10, 8, 1), QColor(168, 170, 172));
    p.fillRect(QRect(1, 1, 8, 1), QColor(255, 255, 255));
    p.end();
    // The corners of the key are rounded off into the dark rim.
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 11}, {9, 11}})
        SetLogicalPixel(img, x, y, QColor(40, 42, 48));
    const Bitmap digit = Text5x7(std::string(1, char('0' + n)));
    Blit(img, digit, (10 - digit.w) / 2, 2, QColor(24, 32, 96));
    return img;
}

QImage SoundIndicator(bool on, int scale) {
    QImage img = Canvas(16, 16, QColor(0, 0, 0), scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor lit = on ? QColor(96, 240, 90) : QColor(120, 130, 120);
    // Speaker: a box and a cone.
    QPainterPath speaker;
    speaker.moveTo(2, 6);
    speaker.lineTo(5, 6);
    speaker.lineTo(9, 2.5);
    speaker.lineTo(9, 13.5);
    speaker.lineTo(5, 10);
    speaker.lineTo(2, 10);
    speaker.closeSubpath();
    p.fillPath(speaker, lit);
    if (on) {
        p.setPen(QPen(lit, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(6.5, 5, 5, 6), -50 * 16, 100 * 16);
        p.drawArc(QRectF(6, 2.5, 8.5, 11), -50 * 16, 100 * 16);
    } else {
        p.setPen(QPen(QColor(240, 60, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 10.5));
        p.drawLine(QPointF(14.5, 5.5), QPointF(10.5, 10.5));
    }
    return img;
}

} // namespace artgen
