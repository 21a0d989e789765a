// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The deals of five cards grouped by renaming suits.
//
// Suits matter to the ranking only by being equal or not, so two deals
// that differ only by a renaming of the suits (spades to hearts, ...) have the
// same best hold and the same chances. Writing a deal as its four suit lanes
// (the 13-bit rank mask of each suit), a class is represented by the deal
// whose lanes do not increase from spades to hearts. A joker has no suit
// and stays what it is; the two jokers of a 54-card deck play alike, so a
// deal with one of them is represented with the first.

#include "engine/Cards.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kestrel {

struct DealClass {
    std::array<uint8_t, 5> faces{}; // the representative deal, ascending face indices
    // Deals in the class: 24 / (renamings that fix it), twice that for one
    // joker of two.
    uint8_t dealCount = 0;
};

// Every class of deals of a deck of 52 cards, 53 with the joker or 54 with
// two, once: 134,459 classes of 2,598,960 deals, 150,891 classes of
// 2,869,685 deals, or 152,646 classes of 3,162,510 deals.
std::vector<DealClass> DealClassesUpToSuits(int deckCount = kCardCount);

// The representative of the class of a deal of five different cards (a set
// built with CardBit): its lanes sorted from the largest down, a joker kept
// (the second joker alone as the first).
uint64_t SuitClassRepresentative(uint64_t cards);

} // namespace kestrel
