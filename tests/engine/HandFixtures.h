#pragma once
// Writing hands as text in tests: "AS KS QS JS TS" is the royal flush in
// spades. Ranks A 2..9 T J Q K, suits S D C H.

#include "engine/Cards.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kestrel::test {

inline int FaceOf(const std::string& card) {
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
    for (int& face : faces) {
        std::string card;
        in >> card;
        face = FaceOf(card);
    }
    return faces;
}

} // namespace kestrel::test
