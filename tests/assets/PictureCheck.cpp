// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/assets/PictureCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kestrel::test {
namespace {

bool Same(QRgb a, QColor b) {
    return (a & 0xffffff) == (b.rgb() & 0xffffff);
}

// Whether p lies on the segment from m to q, strictly between the two ends.
bool Between(QColor m, QColor p, QColor q) {
    const int mc[3] = {m.red(), m.green(), m.blue()};
    const int pc[3] = {p.red(), p.green(), p.blue()};
    const int qc[3] = {q.red(), q.green(), q.blue()};
    double lo = 1.0, hi = 0.0;
    bool any = false;
    for (int c = 0; c < 3; ++c) {
        const int span = qc[c] - mc[c];
        if (std::abs(span) < 24) {
            // Too little difference in this channel to tell: it must at least
            // stay within the range of the two ends.
            if (pc[c] < std::min(mc[c], qc[c]) - 6 || pc[c] > std::max(mc[c], qc[c]) + 6)
                return false;
            continue;
        }
        const double t = double(pc[c] - mc[c]) / span;
        lo = std::min(lo, t);
        hi = std::max(hi, t);
        any = true;
    }
    return any && lo > 0.08 && hi < 0.92 && hi - lo < 0.12;
}

} // namespace

std::optional<QPoint> FindMaskBlend(const QImage& img, QColor mask) {
    const QPoint steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (Same(img.pixel(x, y), mask))
                continue;
            for (const QPoint& s : steps) {
                const QPoint out(x - s.x(), y - s.y());
                if (!img.rect().contains(out) || !Same(img.pixel(out), mask))
                    continue;
                // Compare with the pixels one and two steps further in: with a
                // thin outline the colour mixed in may be either of them.
                for (int depth = 1; depth <= 2; ++depth) {
                    const QPoint in(x + depth * s.x(), y + depth * s.y());
                    if (!img.rect().contains(in) || Same(img.pixel(in), mask))
                        break;
                    if (Between(mask, img.pixelColor(x, y), img.pixelColor(in)))
                        return QPoint(x, y);
                }
            }
        }
    return std::nullopt;
}

int CountColour(const QImage& img, QColor colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Same(img.pixel(x, y), colour) ? 1 : 0;
    return n;
}

std::optional<QPoint> FindEnclosedColour(const QImage& img, QColor colour) {
    const int w = img.width(), h = img.height();
    std::vector<uint8_t> reached(size_t(w * h), 0);
    std::vector<QPoint> todo;
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y * w + x)] ||
            !Same(img.pixel(x, y), colour))
            return;
        reached[size_t(y * w + x)] = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) {
        push(x, 0);
        push(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        push(0, y);
        push(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        push(p.x() + 1, p.y());
        push(p.x() - 1, p.y());
        push(p.x(), p.y() + 1);
        push(p.x(), p.y() - 1);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Same(img.pixel(x, y), colour) && !reached[size_t(y * w + x)])
                return QPoint(x, y);
    return std::nullopt;
}

bool HasRedInk(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 170 && c.green() < 70 && c.blue() < 80)
                return true;
        }
    return false;
}

} // namespace kestrel::test
