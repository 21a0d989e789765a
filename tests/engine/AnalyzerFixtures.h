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

// The card set of a few cards written as text ("AS 7D"); "" is the empty set.
inline uint64_t CardSet(const std::string& text) {
    std::istringstream in(text);
    uint64_t cards = 0;
    for (std::string card; in >> card;)
        cards |= CardBit(FaceOf(card));
    return cards;
}

inline uint64_t CardSetOf(const std::array<int, 5>& faces) {
    uint64_t cards = 0;
    for (int face : faces)
        cards |= CardBit(face);
    return cards;
}

} // namespace kestrel::test
