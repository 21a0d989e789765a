// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers of the ranking and analyzer tests: hands as text, card sets,
// and the reference ranking (tests/engine/ReferenceRanking.h) counted the slow, obvious way.

#include "engine/HandRank.h"
#include "engine/PayTable.h"
#include "tests/engine/HandFixtures.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

namespace kestrel::test {

inline std::array<uint8_t, kSlotCount> Faces(const std::string& text) {
    const auto hand = Hand(text);
    std::array<uint8_t, kSlotCount> faces{};
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = static_cast<uint8_t>(hand[i]);
    return faces;
}

// The card set of a few cards written as text ("AS 7D"); "" is the empty set,
// a second "JK" the second joker.
inline uint64_t CardSet(const std::string& text) {
    std::istringstream in(text);
    uint64_t cards = 0;
    for (std::string card; in >> card;) {
        const uint64_t bit = CardBit(FaceOf(card));
        cards |= bit == kJokerBit && (cards & kJokerBit) != 0 ? kSecondJokerBit : bit;
    }
    return cards;
}

// A hold as text: "11000" keeps slots 1 and 2 (bits 0 and 1).
inline uint8_t HoldOf(const char* slots) {
    uint8_t hold = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (slots[slot] == '1')
            hold |= static_cast<uint8_t>(1u << slot);
    return hold;
}

inline uint64_t CardSetOf(const std::array<int, 5>& faces) {
    uint64_t cards = 0;
    for (int face : faces)
        cards |= CardBit(face);
    return cards;
}

} // namespace kestrel::test
