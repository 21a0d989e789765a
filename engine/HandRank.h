// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Table-driven ranking of a five-card hand.
//
// The hand is reduced to one 64-bit card set: four 16-bit lanes, one per suit
// in the order spades, diamonds, clubs, hearts, and in each lane bit r - 1 for
// the card of rank r (ace = bit 0, king = bit 12). From the lanes come the
// rank mask (ranks present), the ranks held an odd number of times and the
// ranks held four times. A table over the 13-bit rank masks gives the number
// of ranks in a mask and, for five different ranks, straight or not; a small
// table over the shape of the rank counts (number of ranks, of odd ranks, a
// high pair, four of a kind) tells pairs, trips, full house and quads apart.
// Nothing is allocated; every table is built at compile time.
//
// The categories and pay table are those of PayTable.h. A test compares the
// result for every hand with a plain rule-by-rule ranking.

#include "engine/Cards.h"
#include "engine/PayTable.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace kestrel {

// The joker as a member of a card set: the top bit, outside the four lanes'
// 13 rank bits; the second joker the bit below it. Wild cards are counted
// with std::popcount of the set's kJokerBits.
inline constexpr uint64_t kJokerBit = uint64_t{1} << 63;
inline constexpr uint64_t kSecondJokerBit = uint64_t{1} << 62;
inline constexpr uint64_t kJokerBits = kJokerBit | kSecondJokerBit;

// One card as a member of a card set: bit 16 * suit + rank - 1, with suit 0..3
// in face-index order (face / 13) and rank - 1 = face % 13; the joker is
// kJokerBit, the second joker kSecondJokerBit.
constexpr uint64_t CardBit(int face) {
    if (face == kJokerIndex)
        return kJokerBit;
    if (face == kSecondJokerIndex)
        return kSecondJokerBit;
    return uint64_t{1} << (16 * (face / 13) + face % 13);
}

namespace hand_rank_detail {

inline constexpr uint32_t kRankBits = 0x1FFF;
inline constexpr uint32_t kAceHighStraight = 0x1E01; // 10, J, Q, K and the ace (bit 0)
inline constexpr uint32_t kJacksOrBetter = 0x1C01;   // J, Q, K and the ace

// For a face index masked to 0..63: its bit in the card set when it is one
// of the first `faces` faces, none otherwise, so a bad index never reads
// outside the table.
constexpr std::array<uint64_t, 64> CardBitTable(int faces) {
    std::array<uint64_t, 64> bits{};
    for (int face = 0; face < faces; ++face)
        bits[static_cast<size_t>(face)] = CardBit(face);
    return bits;
}

// Faces 52..63 have none.
inline constexpr auto kCardBits = CardBitTable(kCardCount);

// The 13-bit rank masks of the four suits of a card set.
struct SuitLanes {
    uint32_t spades;
    uint32_t diamonds;
    uint32_t clubs;
    uint32_t hearts;
};

constexpr SuitLanes LanesOf(uint64_t cards) {
    return {static_cast<uint32_t>(cards) & kRankBits,
            static_cast<uint32_t>(cards >> 16) & kRankBits,
            static_cast<uint32_t>(cards >> 32) & kRankBits,
            static_cast<uint32_t>(cards >> 48) & kRankBits};
}

// What a 13-bit rank mask tells: how many ranks it holds and, when it holds
// five, the category of five cards of these ranks: category[0] in mixed
// suits, category[1] all in one suit.
struct RankMaskInfo {
    uint8_t ranks = 0;
    std::array<uint8_t, 2> category{};
};

inline constexpr auto kRankMasks = [] {
    std::array<RankMaskInfo, 8192> table{};
    for (uint32_t mask = 0; mask < 8192; ++mask) {
        auto& entry = table[mask];
        entry.ranks = static_cast<uint8_t>(std::popcount(mask));
        bool straight = mask == kAceHighStraight;
        for (int low = 0; low + 5 <= 13; ++low)
            straight = straight || mask == (0x1Fu << low);
        entry.category[0] = straight ? Straight : LosingHand;
        entry.category[1] = mask == kAceHighStraight ? RoyalFlush
                            : straight               ? StraightFlush
                                                     : Flush;
    }
    return table;
}();

// Category of a hand with a repeated rank, from the shape of its rank counts.
// Index: different ranks << 4 | ranks held an odd number of times (1 or 3,
// two bits) << 2 | the pair is jacks or better << 1 | a rank is held four
// times.
//   4 ranks (2+1+1+1): one pair, which pays when it is jacks or better;
//   3 ranks: 2+2+1 leaves one odd rank (two pair), 3+1+1 three (trips);
//   2 ranks: 4+1 is four of a kind, 3+2 a full house.
inline constexpr auto kCountShapes = [] {
    std::array<uint8_t, 128> table{};
    for (uint32_t index = 0; index < table.size(); ++index) {
        const uint32_t ranks = index >> 4;
        const uint32_t oddRanks = (index >> 2) & 3u;
        const bool highPair = (index & 2u) != 0;
        const bool quads = (index & 1u) != 0;
        HandCategory category = LosingHand;
        if (ranks == 4)
            category = highPair ? HighPair : LosingHand;
        else if (ranks == 3)
            category = oddRanks == 1 ? TwoPair : ThreeOfAKind;
        else if (ranks == 2)
            category = quads ? FourOfAKind : FullHouse;
        table[index] = static_cast<uint8_t>(category);
    }
    return table;
}();

} // namespace hand_rank_detail

// Category of a set of exactly five cards (see CardBit): two look-ups in the
// rank-mask table and one in the count-shape table, no branch on the cards.
constexpr HandCategory CategoryOfCardSet(uint64_t cards) {
    using namespace hand_rank_detail;
    const auto [spades, diamonds, clubs, hearts] = LanesOf(cards);
    const uint32_t ranks = spades | diamonds | clubs | hearts;
    const uint32_t oddRanks = spades ^ diamonds ^ clubs ^ hearts;
    const RankMaskInfo& info = kRankMasks[ranks];

    // Five different ranks: straight or not, one suit or not.
    const uint32_t flush =
        (spades == ranks) | (diamonds == ranks) | (clubs == ranks) | (hearts == ranks);
    const uint8_t byRanks = info.category[flush];

    // A repeated rank: the pair is the rank held an even number of times.
    const uint32_t shape = uint32_t{info.ranks} << 4 |
                           (uint32_t{kRankMasks[oddRanks].ranks} & 3u) << 2 |
                           uint32_t{((ranks & ~oddRanks) & kJacksOrBetter) != 0} << 1 |
                           uint32_t{(spades & diamonds & clubs & hearts) != 0};
    const uint8_t byCounts = kCountShapes[shape & 127u];

    return static_cast<HandCategory>(info.ranks == 5 ? byRanks : byCounts);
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
// The same for five cards.
HandResult RankHand(const std::array<Card, kSlotCount>& cards);

} // namespace kestrel
