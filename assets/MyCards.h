// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card image store: the 52 faces and the two jokers', their held
// (highlighted) versions, in the deck's two or four suit colours, and the two
// card backs, loaded once and kept for the whole run.

#include "engine/Cards.h"

#include <QPixmap>
#include <array>

namespace kestrel {

// The colours the suits are printed in: the usual two (spades and clubs
// black, hearts and diamonds red) or four (clubs green, diamonds blue).
enum class DeckColours { Two, Four };

inline DeckColours DeckColoursOf(bool fourColourDeck) {
    return fourColourDeck ? DeckColours::Four : DeckColours::Two;
}

class MyCards {
  public:
    // Loads all 162 pictures. Needs a running QGuiApplication.
    MyCards();

    // The store shared by the whole program, loaded on first use.
    static const MyCards& Instance();

    // Face index k = 0..51: suit k / 13 (spades, diamonds, clubs, hearts),
    // rank k % 13 + 1 (ace .. king); kJokerIndex (52) the joker,
    // kSecondJokerIndex (53) the second joker. An index out of range gives a
    // null pixmap. In four colours the diamonds and clubs have faces of their
    // own; the spades, hearts and jokers are the same.
    const QPixmap& Face(int k, DeckColours colours = DeckColours::Two) const;
    const QPixmap& HiLite(int k, DeckColours colours = DeckColours::Two) const;
    // Design 0 (blue lattice) or 1 (red lattice).
    const QPixmap& CardBack(int k) const;

  private:
    // By deck colours (Two, Four), then by face index.
    std::array<std::array<QPixmap, kMaxDeckCount>, 2> faces_;
    std::array<std::array<QPixmap, kMaxDeckCount>, 2> hilites_;
    std::array<QPixmap, 2> backs_;
};

} // namespace kestrel
