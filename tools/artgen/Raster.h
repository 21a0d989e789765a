#pragma once
// Small raster helpers shared by every picture generator: one-bit bitmaps
// (text, small symbols), hard-edged shape masks and colour utilities.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <cstdint>
#include <vector>

namespace artgen {

// A one-bit picture, used for pixel-font text and small hand-drawn symbols.
struct Bitmap {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> bits;

    Bitmap() = default;
    Bitmap(int width, int height) : w(width), h(height), bits(size_t(width * height), 0) {}
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && bits[size_t(y * w + x)] != 0;
    }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            bits[size_t(y * w + x)] = on ? 1 : 0;
    }
};

// Builds a bitmap from rows of '#' (on) and anything else (off).
Bitmap BitmapFromRows(std::initializer_list<const char*> rows);

// Every pixel within one step (8 neighbours) of a set pixel; grows by one on each side.
Bitmap Dilate(const Bitmap& b);
// Rotated by 180 degrees.
Bitmap Rotated180(const Bitmap& b);

// Paints the set pixels of b at (x, y), each as a scale x scale block.
void Blit(QImage& img, const Bitmap& b, int x, int y, QColor colour, int scale = 1);

// An opaque canvas filled with one colour.
QImage Canvas(int w, int h, QColor fill);
// A transparent canvas (premultiplied ARGB).
QImage ClearCanvas(int w, int h);

// Which pixels belong to a shape: a pixel is inside when its centre is.
// The result has one entry per pixel, row by row.
std::vector<uint8_t> ShapeMask(const QPainterPath& shape, int w, int h);

// Makes a picture with a see-through colour: every pixel outside the shape
// becomes exactly `mask`, and any pixel inside that happens to equal `mask`
// is moved one step away from it, so the shape's edge stays hard and nothing
// inside turns transparent by accident. With a valid `rim`, every inside pixel
// that touches the outside is set to it: a crisp one-pixel outline, with any
// smoothing only further in.
void ApplyMask(QImage& img, const std::vector<uint8_t>& inside, QColor mask, QColor rim = {});

// Rounded rectangle covering whole pixels [x, x+w) x [y, y+h).
QPainterPath RoundRect(double x, double y, double w, double h, double r);

// Linear blend of two colours, t = 0 gives a, t = 1 gives b.
QColor Mix(QColor a, QColor b, double t);
QColor Lighter(QColor c, double t); // towards white
QColor Darker(QColor c, double t);  // towards black

} // namespace artgen
