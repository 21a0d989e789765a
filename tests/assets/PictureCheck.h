// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixel checks shared by the picture tests.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <optional>

namespace kestrel::test {

// A pixel at the edge of a see-through region that looks like a mix of the
// see-through colour and the colour just inside the shape: the mark of
// anti-aliasing into the mask, which shows as a coloured fringe in the game.
// Returns the first such pixel, if any.
std::optional<QPoint> FindMaskBlend(const QImage& img, QColor mask);

// Number of pixels exactly of the colour.
int CountColour(const QImage& img, QColor colour);

// A pixel of the colour that cannot be reached from the picture's border
// through pixels of that colour: a hole punched into the middle of a shape
// when the colour is a see-through one. Returns the first, if any.
std::optional<QPoint> FindEnclosedColour(const QImage& img, QColor colour);

// Whether any pixel is the red of the red suits' ink. Red suits print red;
// black suits have no red at all.
bool HasRedInk(const QImage& img);

} // namespace kestrel::test
