// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card image store: the 52 faces and the two jokers', their held
// (highlighted) versions and the two card backs, loaded once and kept for the
// whole run.

#include "engine/Cards.h"

#include <QPixmap>
#include <array>

namespace kestrel {

class MyCards {
  public:
    // Loads all 110 pictures. Needs a running QGuiApplication.
    MyCards();

    // The store shared by the whole program, loaded on first use.
    static const MyCards& Instance();

    // Face index k = 0..51: suit k / 13 (spades, diamonds, clubs, hearts),
    // rank k % 13 + 1 (ace .. king); kJokerIndex (52) the joker,
    // kSecondJokerIndex (53) the second joker. An index out of range gives a
    // null pixmap.
    const QPixmap& Face(int k) const;
    const QPixmap& HiLite(int k) const;
    // Design 0 (blue lattice) or 1 (red lattice).
    const QPixmap& CardBack(int k) const;

  private:
    std::array<QPixmap, kMaxDeckCount> faces_;
    std::array<QPixmap, kMaxDeckCount> hilites_;
    std::array<QPixmap, 2> backs_;
};

} // namespace kestrel
