// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small pictures of the table: dot-matrix read-outs, the hold marker,
// the key caps under the cards and the sound indicator.

#include <QImage>
#include <string_view>

namespace artgen {

// Sizes are in logical pixels; `scale` 2 draws at twice the density (see
// Raster.h). The read-out lights are set for scales 1 and 2.

// Read-out dots.
QImage LedDigit(int d, int scale = 1); // 16 x 22, 0..9
QImage LedMinus(int scale = 1);        // 16 x 22
// A result caption: 28 high, as wide as its text, which is set tighter
// (narrower blanks, then narrow capitals) when it would not fit the
// read-out strip's caption area at its ordinary spacing.
QImage LedCaption(std::string_view text, int scale = 1);

QImage HoldMarker(int scale = 1);              // 33 x 13, cyan around the label
QImage KeyCap(int n, int scale = 1);           // 10 x 12, "1".."5"
QImage SoundIndicator(bool on, int scale = 1); // 16 x 16

} // namespace artgen
