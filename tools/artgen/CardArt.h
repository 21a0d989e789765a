// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing cards, 71 x 96: the 52 faces and the two jokers, their held (cyan) versions and the
// two backs. Corners outside the rounded card are the exact see-through green.

#include "tools/artgen/Suits.h"

#include <QColor>
#include <QImage>

namespace artgen {

inline constexpr int kCardW = 71;
inline constexpr int kCardH = 96;
inline const QColor kCardMask(0, 128, 0);
inline const QColor kCardWhite(255, 255, 255);
inline const QColor kCardHeld(150, 236, 252);

// Face index k: suit k / 13 (spades, diamonds, clubs, hearts), rank k % 13 + 1;
// 52 is the joker, 53 the second joker (in other colours).
// `scale` 2 draws the same card with twice the pixels each way (see Raster.h).
// `inks` the deck's suit colours: pips, corner index and the court card's suit
// mark and frame; the joker and the court figures' robes are the same in both.
QImage CardFace(int k, QColor ground = kCardWhite, int scale = 1,
                DeckInks inks = DeckInks::TwoColour);

// The faces that differ in the four-colour deck: the diamonds and the clubs.
inline bool ChangesInFourColours(int k) {
    return k / 13 == Diamonds || k / 13 == Clubs;
}
// The card-back chooser's sample of the deck colours, 50 x 28: a club and a
// diamond on a white tile, in the deck's colours.
inline constexpr int kSuitsSampleW = 50;
inline constexpr int kSuitsSampleH = 28;
QImage SuitsSample(DeckInks inks, int scale = 1);

// 0 blue lattice, 1 red lattice.
QImage CardBackPicture(int design, int scale = 1);

// A card picture with its see-through corners made transparent, for
// artwork that lays cards over other things (splash, icons).
QImage WithClearCorners(const QImage& card);

} // namespace artgen
