// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Cards.h"

#include <array>
#include <string_view>

namespace kestrel {

std::string CardName(Card card) {
    if (card.IsJoker())
        return "Joker";
    if (card.index > kSecondJokerIndex)
        return {};
    static constexpr std::array<std::string_view, 13> kRanks = {
        "Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
        "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    static constexpr std::array<std::string_view, 4> kSuits = {"spades", "diamonds", "clubs",
                                                               "hearts"};
    std::string name(kRanks[static_cast<size_t>(card.Rank() - 1)]);
    name += " of ";
    name += kSuits[static_cast<size_t>(card.SuitOf())];
    return name;
}

} // namespace kestrel
