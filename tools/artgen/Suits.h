// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four suit symbols: smooth outlines for the pips in the middle of a card
// and hand-set 7x7 bitmaps for the small marks of the corner index.

#include "tools/artgen/Art.h"

#include <QColor>
#include <QPainterPath>

namespace artgen {

enum Suit { Spades = 0, Diamonds = 1, Clubs = 2, Hearts = 3 };

// Outline of a suit symbol filling the box [-500, 500] x [-500, 500],
// pointing up (the heart's point and the stems are at the bottom).
QPainterPath SuitPath(int suit);
// The same, scaled to w x h and centred on (cx, cy); upside down if flipped.
QPainterPath SuitPathAt(int suit, double cx, double cy, double w, double h, bool flipped = false);

// The small mark under the rank of the corner index.
Bitmap SuitMark(int suit);

bool IsRedSuit(int suit);
QColor SuitInk(int suit); // the printing colour: red or black

} // namespace artgen
