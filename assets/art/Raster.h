// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small raster helpers shared by every picture of the generator
// (tools/artgen) and by the pictures the program draws while it runs (the
// pay table): one-bit bitmaps (text, small symbols), hard-edged shape masks
// and colour utilities.
//
// Every picture is designed in logical pixels and can be drawn at a whole
// scale: 1 for ordinary screens, 2 for screens of twice the density. A canvas
// at scale 2 has twice the width and height in pixels and a device pixel
// ratio of 2, so a QPainter on it takes logical coordinates and draws the
// same design with four times the pixels. Code that sets pixels itself must
// work in device pixels; the helpers here take logical coordinates.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <cstdint>
#include <vector>

namespace kestrel::art {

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

// Twice as wide and high, each pixel split in four; where two set pixels
// touch only at a corner the step between them is filled in half way, so
// diagonal strokes and round letters come out smoother while straight
// strokes, their ends and square corners stay as they were.
Bitmap Refined(const Bitmap& b);

// Paints the set pixels of b with their top-left at logical (x, y), each as a
// size x size block of logical pixels. On a finer canvas the bitmap is first
// refined once per doubling, so its strokes keep their places and weight and
// gain smoother steps.
void Blit(QImage& img, const Bitmap& b, int x, int y, QColor colour, int size = 1);

// The scale a picture is drawn at: device pixels to one logical pixel.
int ScaleOf(const QImage& img);
// Width and height in logical pixels.
int LogicalWidth(const QImage& img);
int LogicalHeight(const QImage& img);
// Fills logical pixel (x, y): a scale x scale block of device pixels.
void SetLogicalPixel(QImage& img, int x, int y, QColor colour);
// The colour of the top-left device pixel of logical pixel (x, y).
QColor LogicalPixel(const QImage& img, int x, int y);

// An opaque canvas filled with one colour, w x h logical pixels at `scale`.
QImage Canvas(int w, int h, QColor fill, int scale = 1);
// A transparent canvas (premultiplied ARGB).
QImage ClearCanvas(int w, int h, int scale = 1);

// Which pixels of a w x h logical picture drawn at `scale` belong to a shape
// given in logical coordinates: a device pixel is inside when its centre is.
// The result has one entry per device pixel, row by row.
std::vector<uint8_t> ShapeMask(const QPainterPath& shape, int w, int h, int scale = 1);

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

} // namespace kestrel::art
