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

// Calls visit(faces) for every five-card hand, faces ascending.
template <typename Visit> void ForEveryHand(Visit&& visit) {
    std::array<int, 5> f{};
    for (f[0] = 0; f[0] < 52; ++f[0])
        for (f[1] = f[0] + 1; f[1] < 52; ++f[1])
            for (f[2] = f[1] + 1; f[2] < 52; ++f[2])
                for (f[3] = f[2] + 1; f[3] < 52; ++f[3])
                    for (f[4] = f[3] + 1; f[4] < 52; ++f[4])
                        visit(f);
}

inline uint64_t CardSetOf(const std::array<int, 5>& faces) {
    uint64_t cards = 0;
    for (int face : faces)
        cards |= CardBit(face);
    return cards;
}

} // namespace kestrel::test
