// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our own pixel fonts. Every letter is drawn here as rows of '#', so the
// pictures never depend on the fonts installed on the machine.
//
// Text5x7: capitals and digits 7 pixels high, lower case with 2-pixel
// descenders; proportional. Used for labels, buttons, the pay table and,
// dot by dot, for the light-emitting read-outs. Its narrow capitals, four
// columns wide (T and Y three), set a long read-out caption in less room.
// CardRank: heavy 9-pixel figures for the card indices (A, 2..10, J, Q, K).

#include "assets/art/Raster.h"

#include <string_view>

namespace kestrel::art {

struct TextStyle {
    bool bold = false;   // every stroke one pixel wider to the right
    int spacing = 1;     // empty columns between letters
    int spaceWidth = 3;  // columns of a blank
    bool narrow = false; // the narrow form of every capital that has one
};

// The text as a bitmap 9 rows high: rows 0..6 hold capitals, rows 7..8 the
// descenders. Throws std::invalid_argument for a character without a glyph.
Bitmap Text5x7(std::string_view text, const TextStyle& style = {});
// Width in pixels of Text5x7(text, style).
int Text5x7Width(std::string_view text, const TextStyle& style = {});

// The rank of a card, 1 = ace .. 13 = king, as a 9-pixel-high bitmap.
Bitmap CardRank(int rank);

} // namespace kestrel::art
