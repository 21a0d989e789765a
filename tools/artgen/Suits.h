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

// Which colours the suits are printed in: the usual two (spades and clubs
// black, hearts and diamonds red), or four (clubs green, diamonds blue),
// where a glance at the colour alone tells every suit from the others.
enum class DeckInks { TwoColour, FourColour };

bool IsRedSuit(int suit);
// The printing colour of a suit in the deck's colours.
QColor SuitInk(int suit, DeckInks inks = DeckInks::TwoColour);

} // namespace artgen
