// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Table-driven ranking of a final hand in every game (Game.h), on the card
// sets of HandRank.h (the joker is kJokerBit).
//
// Kestrel and Jacks or Better rank as HandRank.h does. Bonus Poker, Double
// Double Bonus and Aces and Faces rank the same way, then map the category
// onto their own and split four of a kind by a 13 x 13 table over the rank
// of the four and the rank of the fifth card.
//
// Deuces Wild, Joker Poker and Double Joker set the wild cards aside (every
// 2; the joker; both jokers, counted with std::popcount) and describe the natural cards as
// HandRank.h does: the rank mask, the ranks held an odd number of times, a rank held four times,
// one suit holding every rank. A table over the rank masks says how many ranks a mask holds,
// whether they fit inside one straight (the wild cards filling the gaps) and whether they are all
// among 10 J Q K A; a table over the shape (wild cards, that description, and for Joker Poker a
// pair of kings or aces and a king or ace at all) gives the category, built at compile time from
// the game's rules. Nothing is allocated, and nothing branches on the cards but the bonus games'
// test for four of a kind.
//
// A test compares every game's ranking with a plain rule-by-rule one on
// every hand of its deck.

#include "engine/Game.h"
#include "engine/HandRank.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace kestrel {

namespace game_rank_detail {

// The four deuces: bit 1 of every lane.
inline constexpr uint64_t kDeuceBits = 0x0002'0002'0002'0002;
inline constexpr uint32_t kRoyalRanks = 0x1E01;    // 10, J, Q, K and the ace (bit 0)
inline constexpr uint32_t kKingsOrBetter = 0x1001; // K and the ace

// Both jokers included; faces 54..63 have none.
inline constexpr auto kCardBitsWithJoker = hand_rank_detail::CardBitTable(kMaxDeckCount);

// ---- four of a kind split by ranks ----------------------------------------

// A game's categories from those of HandRank.h, with four of a kind by the
// rank of the four (row, bit index: ace 0, 2 is 1, ..., king 12) and of the
// kicker (column). Rows and columns past the king are only read for a set
// that is not five cards, and say nothing.
struct FourOfAKindSplit {
    std::array<uint8_t, kCategoryCount> fromJacksOrBetter{};
    std::array<std::array<uint8_t, 16>, 16> byFourAndKicker{};
};

constexpr bool IsTwoToFour(size_t rankBit) {
    return rankBit >= 1 && rankBit <= 3;
}

// Bonus Poker: four aces, four 2s to 4s, four 5s to kings.
inline constexpr FourOfAKindSplit kBonusPokerSplit = [] {
    FourOfAKindSplit split{{0, 1, 2, 3, 4, 5, 6, 0, 10, 11}, {}};
    for (size_t four = 0; four < 13; ++four)
        for (size_t kicker = 0; kicker < 13; ++kicker)
            split.byFourAndKicker[four][kicker] = four == 0 ? 9 : IsTwoToFour(four) ? 8 : 7;
    return split;
}();

// Double Double Bonus: the same, and the aces or the 2s to 4s with a kicker
// of ace to 4 (2 to 4 for the aces) on their own.
inline constexpr FourOfAKindSplit kDoubleDoubleBonusSplit = [] {
    FourOfAKindSplit split{{0, 1, 2, 3, 4, 5, 6, 0, 12, 13}, {}};
    for (size_t four = 0; four < 13; ++four)
        for (size_t kicker = 0; kicker < 13; ++kicker) {
            const bool lowKicker = kicker <= 3; // ace, 2, 3 or 4
            uint8_t category = 7;
            if (four == 0)
                category = IsTwoToFour(kicker) ? 11 : 9;
            else if (IsTwoToFour(four))
                category = lowKicker ? 10 : 8;
            split.byFourAndKicker[four][kicker] = category;
        }
    return split;
}();

// Aces and Faces: four aces, four jacks to kings, four 2s to 10s.
inline constexpr FourOfAKindSplit kAcesAndFacesSplit = [] {
    FourOfAKindSplit split{{0, 1, 2, 3, 4, 5, 6, 0, 10, 11}, {}};
    for (size_t four = 0; four < 13; ++four)
        for (size_t kicker = 0; kicker < 13; ++kicker)
            split.byFourAndKicker[four][kicker] = four == 0 ? 9 : four >= 10 ? 8 : 7;
    return split;
}();

constexpr int SplitFourOfAKind(const FourOfAKindSplit& split, uint64_t cards) {
    const HandCategory category = CategoryOfCardSet(cards);
    if (category != FourOfAKind)
        return split.fromJacksOrBetter[static_cast<size_t>(category)];
    const auto [spades, diamonds, clubs, hearts] = hand_rank_detail::LanesOf(cards);
    const uint32_t four = spades & diamonds & clubs & hearts;
    const uint32_t kicker = (spades | diamonds | clubs | hearts) & ~four;
    return split.byFourAndKicker[static_cast<size_t>(std::countr_zero(four)) & 15u]
                                [static_cast<size_t>(std::countr_zero(kicker)) & 15u];
}

// ---- wild cards ------------------------------------------------------------

// What a mask of natural ranks tells: bits 0-2 the number of ranks, bit 3
// they fit inside one straight (ace low or high), bit 4 they are all among
// 10 J Q K A.
inline constexpr auto kNaturalRanks = [] {
    std::array<uint8_t, 8192> table{};
    for (uint32_t mask = 0; mask < table.size(); ++mask) {
        bool inStraight = (mask & ~kRoyalRanks) == 0;
        for (int low = 0; low + 5 <= 13; ++low)
            inStraight = inStraight || (mask & ~(0x1Fu << low)) == 0;
        const bool royalRanks = (mask & ~kRoyalRanks) == 0;
        table[mask] = static_cast<uint8_t>(std::popcount(mask) | (inStraight ? 8 : 0) |
                                           (royalRanks ? 16 : 0));
    }
    return table;
}();

// The natural cards of a hand with `wild` wild cards, as the shape table's
// index describes them.
struct NaturalShape {
    int wild = 0;
    int ranks = 0;               // different ranks
    bool differentRanks = false; // no two natural cards of one rank
    bool oneSuit = false;        // ... and all of one suit
    bool inStraight = false;     // the ranks fit inside one straight
    bool royalRanks = false;     // the ranks are among 10 J Q K A
    int most = 0;                // the most natural cards of one rank; 0 for no such hand
    int repeated = 0;            // ranks held more than once
    bool highPair = false;       // a pair of the game's high ranks
    bool highCard = false;       // a card of the game's high ranks

    constexpr bool Flush() const { return differentRanks && oneSuit; }
    constexpr bool FullHouse() const {
        return (wild == 0 && most == 3 && repeated == 2) ||
               (wild == 1 && most == 2 && repeated == 2);
    }
};

// Index of the shape table: bits 0-2 wild cards, 3-7 kNaturalRanks of the
// rank mask, 8-9 the number of odd ranks (mod 4), 10 a rank held four
// times, 11 one suit holds every rank, 12 a pair of high ranks, 13 a high
// rank at all.
inline constexpr size_t kShapeCount = 1u << 14;

constexpr NaturalShape DecodeShape(uint32_t index) {
    NaturalShape shape;
    shape.wild = static_cast<int>(index & 7u);
    shape.ranks = static_cast<int>((index >> 3) & 7u);
    shape.inStraight = (index & (1u << 6)) != 0;
    shape.royalRanks = (index & (1u << 7)) != 0;
    const int oddRanks = static_cast<int>((index >> 8) & 3u);
    const bool four = (index & (1u << 10)) != 0;
    shape.oneSuit = (index & (1u << 11)) != 0;
    shape.highPair = (index & (1u << 12)) != 0;
    shape.highCard = (index & (1u << 13)) != 0;

    // The counts of the ranks follow from the number of natural cards and
    // of their ranks, told apart where needed by the odd ranks or a four.
    const int naturals = 5 - shape.wild;
    shape.differentRanks = shape.ranks == naturals;
    switch (naturals - shape.ranks) {
    case 0: // all different
        shape.most = naturals > 0 ? 1 : 0;
        break;
    case 1: // one pair
        shape.most = 2;
        shape.repeated = 1;
        break;
    case 2: // 2+2+1 or 3+1+1; 2+2 or 3+1; 3
        shape.most = (naturals == 5 && oddRanks == 1) || (naturals == 4 && oddRanks == 0) ? 2 : 3;
        shape.repeated = shape.most == 2 ? 2 : 1;
        break;
    case 3: // 4+1 or 3+2; 4
        shape.most = naturals == 4 || four ? 4 : 3;
        shape.repeated = shape.most == 4 ? 1 : 2;
        break;
    default:
        break;
    }
    return shape;
}

template <typename Rules> constexpr std::array<uint8_t, kShapeCount> ShapeTable(Rules rules) {
    std::array<uint8_t, kShapeCount> table{};
    for (uint32_t index = 0; index < table.size(); ++index) {
        const NaturalShape shape = DecodeShape(index);
        table[index] = shape.most == 0 ? 0 : static_cast<uint8_t>(rules(shape));
    }
    return table;
}

// Where a game with wild cards puts each hand (an index into its
// categories; 0 for a hand it does not pay, which then counts as the next
// hand down).
struct WildCardCategories {
    int naturalRoyal = 0;
    int fourWildCards = 0; // the wild cards alone, when four can be dealt
    int wildRoyal = 0;
    int fiveOfAKind = 0;
    int straightFlush = 0;
    int fourOfAKind = 0;
    int fullHouse = 0;
    int flush = 0;
    int straight = 0;
    int threeOfAKind = 0;
    int twoPair = 0;
    int highPair = 0; // a pair of the high ranks, or a wild card beside one
};

// The best hand the wild cards make of the natural ones.
constexpr int WildCardCategory(const NaturalShape& hand, const WildCardCategories& pays) {
    const int most = hand.most + hand.wild;
    if (hand.wild == 4 && pays.fourWildCards != 0)
        return pays.fourWildCards;
    if (hand.Flush() && hand.royalRanks)
        return hand.wild == 0 ? pays.naturalRoyal : pays.wildRoyal;
    if (most >= 5)
        return pays.fiveOfAKind;
    if (hand.Flush() && hand.inStraight)
        return pays.straightFlush;
    if (most >= 4)
        return pays.fourOfAKind;
    if (hand.FullHouse())
        return pays.fullHouse;
    if (hand.Flush())
        return pays.flush;
    if (hand.differentRanks && hand.inStraight)
        return pays.straight;
    if (most >= 3)
        return pays.threeOfAKind;
    if (hand.wild == 0 && hand.repeated == 2 && pays.twoPair != 0)
        return pays.twoPair;
    return (hand.wild == 0 && hand.highPair) || (hand.wild == 1 && hand.highCard) ? pays.highPair
                                                                                  : 0;
}

// Deuces Wild, Joker Poker and Double Joker, categories as in Game.h.
inline constexpr auto kDeucesWildShapes = ShapeTable([](const NaturalShape& hand) {
    return WildCardCategory(hand, {.naturalRoyal = 10,
                                   .fourWildCards = 9,
                                   .wildRoyal = 8,
                                   .fiveOfAKind = 7,
                                   .straightFlush = 6,
                                   .fourOfAKind = 5,
                                   .fullHouse = 4,
                                   .flush = 3,
                                   .straight = 2,
                                   .threeOfAKind = 1});
});
inline constexpr auto kJokerPokerShapes = ShapeTable([](const NaturalShape& hand) {
    return WildCardCategory(hand, {.naturalRoyal = 11,
                                   .wildRoyal = 9,
                                   .fiveOfAKind = 10,
                                   .straightFlush = 8,
                                   .fourOfAKind = 7,
                                   .fullHouse = 6,
                                   .flush = 5,
                                   .straight = 4,
                                   .threeOfAKind = 3,
                                   .twoPair = 2,
                                   .highPair = 1});
});
// Two pair is natural only (a wild card beside a pair makes three of a
// kind) and no pair pays.
inline constexpr auto kDoubleJokerShapes = ShapeTable([](const NaturalShape& hand) {
    return WildCardCategory(hand, {.naturalRoyal = 10,
                                   .wildRoyal = 9,
                                   .fiveOfAKind = 8,
                                   .straightFlush = 7,
                                   .fourOfAKind = 6,
                                   .fullHouse = 5,
                                   .flush = 4,
                                   .straight = 3,
                                   .threeOfAKind = 2,
                                   .twoPair = 1});
});

// The shape-table index of the natural cards `naturals` (a card set without
// wild cards) beside `wild` wild cards.
constexpr uint32_t ShapeIndex(uint64_t naturals, uint32_t wild, uint32_t highRanks) {
    const auto [spades, diamonds, clubs, hearts] = hand_rank_detail::LanesOf(naturals);
    const uint32_t ranks = spades | diamonds | clubs | hearts;
    const uint32_t oddRanks = spades ^ diamonds ^ clubs ^ hearts;
    const uint32_t oneSuit =
        (spades == ranks) | (diamonds == ranks) | (clubs == ranks) | (hearts == ranks);
    return wild | uint32_t{kNaturalRanks[ranks]} << 3 | (kNaturalRanks[oddRanks] & 3u) << 8 |
           uint32_t{(spades & diamonds & clubs & hearts) != 0} << 10 | oneSuit << 11 |
           uint32_t{(ranks & ~oddRanks & highRanks) != 0} << 12 |
           uint32_t{(ranks & highRanks) != 0} << 13;
}

} // namespace game_rank_detail

// The category of a set of five cards in each game (see Game.h for the
// categories).
constexpr int BonusPokerCategory(uint64_t cards) {
    return game_rank_detail::SplitFourOfAKind(game_rank_detail::kBonusPokerSplit, cards);
}

constexpr int DoubleDoubleBonusCategory(uint64_t cards) {
    return game_rank_detail::SplitFourOfAKind(game_rank_detail::kDoubleDoubleBonusSplit, cards);
}

constexpr int AcesAndFacesCategory(uint64_t cards) {
    return game_rank_detail::SplitFourOfAKind(game_rank_detail::kAcesAndFacesSplit, cards);
}

constexpr int DeucesWildCategory(uint64_t cards) {
    using namespace game_rank_detail;
    // One bit a deuce, gathered into the top lane by the multiplication.
    const uint32_t deuces = static_cast<uint32_t>(
        (((cards >> 1) & 0x0001'0001'0001'0001) * 0x0001'0001'0001'0001) >> 48);
    return kDeucesWildShapes[ShapeIndex(cards & ~kDeuceBits, deuces, 0)];
}

constexpr int JokerPokerCategory(uint64_t cards) {
    using namespace game_rank_detail;
    return kJokerPokerShapes[ShapeIndex(cards, static_cast<uint32_t>(cards >> 63), kKingsOrBetter)];
}

constexpr int DoubleJokerCategory(uint64_t cards) {
    using namespace game_rank_detail;
    const auto jokers = static_cast<uint32_t>(std::popcount(cards & kJokerBits));
    return kDoubleJokerShapes[ShapeIndex(cards, jokers, 0)];
}

// Each ranking as a type, for code that runs one ranking over many hands.
struct JacksOrBetterRanking {
    constexpr int operator()(uint64_t cards) const { return CategoryOfCardSet(cards); }
};
struct BonusPokerRanking {
    constexpr int operator()(uint64_t cards) const { return BonusPokerCategory(cards); }
};
struct DoubleDoubleBonusRanking {
    constexpr int operator()(uint64_t cards) const { return DoubleDoubleBonusCategory(cards); }
};
struct AcesAndFacesRanking {
    constexpr int operator()(uint64_t cards) const { return AcesAndFacesCategory(cards); }
};
struct DeucesWildRanking {
    constexpr int operator()(uint64_t cards) const { return DeucesWildCategory(cards); }
};
struct JokerPokerRanking {
    constexpr int operator()(uint64_t cards) const { return JokerPokerCategory(cards); }
};
struct DoubleJokerRanking {
    constexpr int operator()(uint64_t cards) const { return DoubleJokerCategory(cards); }
};

// Calls visit(ranking) with the ranking type of `ranking`.
template <typename Visit> constexpr decltype(auto) WithRanking(Ranking ranking, Visit&& visit) {
    switch (ranking) {
    case Ranking::BonusPoker:
        return visit(BonusPokerRanking{});
    case Ranking::DoubleDoubleBonus:
        return visit(DoubleDoubleBonusRanking{});
    case Ranking::AcesAndFaces:
        return visit(AcesAndFacesRanking{});
    case Ranking::DeucesWild:
        return visit(DeucesWildRanking{});
    case Ranking::JokerPoker:
        return visit(JokerPokerRanking{});
    case Ranking::DoubleJoker:
        return visit(DoubleJokerRanking{});
    case Ranking::JacksOrBetter:
        break;
    }
    return visit(JacksOrBetterRanking{});
}

// The category of a set of exactly five cards of the game's deck.
constexpr int CategoryOfCardSet(const Game& game, uint64_t cards) {
    return WithRanking(game.ranking, [cards](auto rank) { return rank(cards); });
}

// The card set of five faces (0..53, the jokers 52 and 53). Faces outside
// 0..53 add nothing and never read outside the table.
constexpr uint64_t CardSetOfFaces(std::span<const uint8_t, kSlotCount> faces) {
    const auto& bits = game_rank_detail::kCardBitsWithJoker;
    return bits[faces[0] & 63u] | bits[faces[1] & 63u] | bits[faces[2] & 63u] |
           bits[faces[3] & 63u] | bits[faces[4] & 63u];
}

// The category of five different cards of the game's deck by face index
// (any order). Faces outside the deck or repeated faces give a meaningless
// category but never read outside the tables.
constexpr int RankCategory(const Game& game, std::span<const uint8_t, kSlotCount> faces) {
    return CategoryOfCardSet(game, CardSetOfFaces(faces));
}

} // namespace kestrel
