#pragma once
// Table-driven ranking of a five-card hand.
//
// The hand is reduced to one 64-bit card set: four 16-bit lanes, one per suit
// in the order spades, diamonds, clubs, hearts, and in each lane bit r - 1 for
// the card of rank r (ace = bit 0, king = bit 12). From the lanes come the
// rank mask (ranks present), the ranks held an odd number of times and the
// ranks held four times; a 13-bit rank mask table answers straight or not for
// five different ranks, and the number of different ranks with the number of
// odd ranks tells the pairs, trips, full house and quads apart. Nothing is
// allocated; every table is built at compile time.
//
// The categories and pay table are those of HandEvaluator.h: the result is the
// same as EvaluateHand for every hand.

#include "engine/Cards.h"
#include "engine/HandEvaluator.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace kestrel {

// One card as a member of a card set: bit 16 * suit + rank - 1, with suit 0..3
// in face-index order (face / 13) and rank - 1 = face % 13.
constexpr uint64_t CardBit(int face) {
    return uint64_t{1} << (16 * (face / 13) + face % 13);
}

namespace hand_rank_detail {

inline constexpr uint32_t kRankBits = 0x1FFF;
inline constexpr uint32_t kAceHighStraight = 0x1E01; // 10, J, Q, K and the ace (bit 0)
inline constexpr uint32_t kJacksOrBetter = 0x1C01;   // J, Q, K and the ace

// For a face index masked to 0..63: its bit in the card set; faces 52..63 have
// none, so a bad index never reads outside the table.
inline constexpr std::array<uint64_t, 64> kCardBits = [] {
    std::array<uint64_t, 64> bits{};
    for (int face = 0; face < kCardCount; ++face)
        bits[static_cast<size_t>(face)] = CardBit(face);
    return bits;
}();

// Category of five different ranks given by their 13-bit mask: entry
// [mask][0] when the suits are mixed, [mask][1] when all five share a suit.
inline constexpr auto kFiveRanks = [] {
    std::array<std::array<uint8_t, 2>, 8192> table{};
    for (uint32_t mask = 0; mask < 8192; ++mask) {
        bool straight = mask == kAceHighStraight;
        for (int low = 0; low + 5 <= 13; ++low)
            straight = straight || mask == (0x1Fu << low);
        table[mask][0] = straight ? Straight : LosingHand;
        table[mask][1] = mask == kAceHighStraight ? RoyalFlush : straight ? StraightFlush : Flush;
    }
    return table;
}();

} // namespace hand_rank_detail

// Category of a set of exactly five cards (see CardBit).
constexpr HandCategory CategoryOfCardSet(uint64_t cards) {
    using namespace hand_rank_detail;
    const uint32_t spades = static_cast<uint32_t>(cards) & kRankBits;
    const uint32_t diamonds = static_cast<uint32_t>(cards >> 16) & kRankBits;
    const uint32_t clubs = static_cast<uint32_t>(cards >> 32) & kRankBits;
    const uint32_t hearts = static_cast<uint32_t>(cards >> 48) & kRankBits;
    const uint32_t ranks = spades | diamonds | clubs | hearts;
    const uint32_t oddRanks = spades ^ diamonds ^ clubs ^ hearts;
    switch (std::popcount(ranks)) {
    case 5: {
        const bool flush =
            (spades == ranks) | (diamonds == ranks) | (clubs == ranks) | (hearts == ranks);
        return static_cast<HandCategory>(kFiveRanks[ranks][flush ? 1 : 0]);
    }
    case 4: // one pair: the paired rank is the one held an even number of times
        return ((ranks & ~oddRanks) & kJacksOrBetter) != 0 ? HighPair : LosingHand;
    case 3: // 2 + 2 + 1 leaves one odd rank, 3 + 1 + 1 leaves three
        return std::popcount(oddRanks) == 1 ? TwoPair : ThreeOfAKind;
    default: // two ranks: 4 + 1 or 3 + 2
        return (spades & diamonds & clubs & hearts) != 0 ? FourOfAKind : FullHouse;
    }
}

// Category of five different cards given by face index (0..51, any order).
// Faces outside 0..51 or repeated faces give a meaningless category but never
// read outside the tables.
constexpr HandCategory RankCategory(std::span<const uint8_t, kSlotCount> faces) {
    const auto& bits = hand_rank_detail::kCardBits;
    return CategoryOfCardSet(bits[faces[0] & 63u] | bits[faces[1] & 63u] | bits[faces[2] & 63u] |
                             bits[faces[3] & 63u] | bits[faces[4] & 63u]);
}

// Category and pay (from kPayTable) of five different cards by face index.
HandResult RankHand(std::span<const uint8_t, kSlotCount> faces);

} // namespace kestrel
