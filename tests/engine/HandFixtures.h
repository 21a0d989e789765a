// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing hands as text in tests: "AS KS QS JS TS" is the royal flush in
// spades. Ranks A 2..9 T J Q K, suits S D C H; "JK" is the joker, and a
// second "JK" in the same hand the second joker.

#include "engine/Cards.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace kestrel::test {

inline int FaceOf(const std::string& card) {
    if (card == "JK")
        return kJokerIndex;
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "SDCH";
    const auto r = ranks.find(card.at(0));
    const auto s = suits.find(card.at(1));
    if (r == std::string::npos || s == std::string::npos || card.size() != 2)
        throw std::invalid_argument("bad card " + card);
    return static_cast<int>(s * 13 + r);
}

inline std::array<int, kSlotCount> Hand(const std::string& text) {
    std::istringstream in(text);
    std::array<int, kSlotCount> faces{};
    bool joker = false;
    for (int& face : faces) {
        std::string card;
        in >> card;
        face = FaceOf(card);
        if (face == kJokerIndex && std::exchange(joker, true))
            face = kSecondJokerIndex;
    }
    return faces;
}

// Calls visit(faces) for every five-card hand of a deck of `deckCount`
// cards (2,598,960 of 52, 2,869,685 of 53 with the joker, 3,162,510 of 54
// with two), card indexes
// ascending, in an array of `Index` (int for the tests, uint8_t for what the
// ranking takes).
template <typename Index = int, typename Visit>
void ForEveryHandOfDeck(int deckCount, Visit&& visit) {
    const Index deck = static_cast<Index>(deckCount);
    std::array<Index, kSlotCount> f{};
    for (f[0] = 0; f[0] < deck; ++f[0])
        for (f[1] = f[0] + 1; f[1] < deck; ++f[1])
            for (f[2] = f[1] + 1; f[2] < deck; ++f[2])
                for (f[3] = f[2] + 1; f[3] < deck; ++f[3])
                    for (f[4] = f[3] + 1; f[4] < deck; ++f[4])
                        visit(f);
}

// Every one of the 2,598,960 hands of the 52 cards.
template <typename Index = int, typename Visit> void ForEveryHand(Visit&& visit) {
    ForEveryHandOfDeck<Index>(kCardCount, visit);
}

} // namespace kestrel::test
