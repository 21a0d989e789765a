#pragma once
// The deals of five cards grouped by renaming suits.
//
// Suits matter to the ranking only by being equal or not, so two deals
// that differ only by a renaming of the suits (spades to hearts, ...) have the
// same best hold and the same chances. Writing a deal as its four suit lanes
// (the 13-bit rank mask of each suit), a class is represented by the deal
// whose lanes do not increase from spades to hearts.

#include <array>
#include <cstdint>
#include <vector>

namespace kestrel {

struct DealClass {
    std::array<uint8_t, 5> faces{}; // the representative deal, ascending face indices
    uint8_t dealCount = 0;          // deals in the class: 24 / (renamings that fix it)
};

// Every class once, 134,459 of them; the deal counts add up to 2,598,960.
std::vector<DealClass> DealClassesUpToSuits();

// The representative of the class of a deal of five different cards (a set
// built with CardBit): its lanes sorted from the largest down.
uint64_t SuitClassRepresentative(uint64_t cards);

} // namespace kestrel
