// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a final five-card hand is and what it pays: the ten categories from
// a losing hand up to a royal flush, and the pay per coin bet of each. The
// ranking itself is HandRank.h.

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrel {

// The category of a hand (its result index); also the number of its result
// caption picture. A pair pays only when it is jacks or better ("high pair").
enum HandCategory : int16_t {
    LosingHand = 0,
    HighPair = 1,
    TwoPair = 2,
    ThreeOfAKind = 3,
    Straight = 4,
    Flush = 5,
    FullHouse = 6,
    FourOfAKind = 7,
    StraightFlush = 8,
    RoyalFlush = 9,
};
inline constexpr int kCategoryCount = 10;

struct HandResult {
    int16_t index = LosingHand; // 0..9
    int32_t multiplier = 0;     // pay per coin bet; 0 loses the bet
    friend bool operator==(const HandResult&, const HandResult&) = default;
};

// Pay per coin for each result index.
inline constexpr std::array<int32_t, kCategoryCount> kPayTable{0, 1, 2, 3, 4, 5, 8, 25, 50, 100};

// Caption text of each result index, as the read-out spells it.
inline constexpr std::array<std::string_view, kCategoryCount> kResultCaptions{
    "YOU LOSE", "HIGH PAIR",  "TWO PAIR",       "THREE OF A KIND", "STRAIGHT",
    "FLUSH",    "FULL HOUSE", "FOUR OF A KIND", "STRAIGHT FLUSH",  "ROYAL FLUSH"};

// Number of coin sounds a win pays out: the multiplier itself, but 25 -> 10,
// 50 -> 15 and 100 -> 20 so the largest wins do not ring for minutes.
constexpr int32_t CoinCount(int32_t multiplier) {
    if (multiplier > 10) {
        switch (multiplier) {
        case 25:
            return 10;
        case 50:
            return 15;
        case 100:
            return 20;
        default:
            break;
        }
    }
    return multiplier;
}

} // namespace kestrel
