// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HoldPatterns.h"

#include "engine/GameRanking.h"
#include "engine/HoldPatternItems.h"

#include <algorithm>
#include <array>
#include <bit>

namespace kestrel {

namespace hold_patterns {

bool IsWild(const Game& game, uint8_t face) {
    switch (game.wild) {
    case WildCards::Deuces:
        return face < kCardCount && face % 13 == 1;
    case WildCards::Joker:
        return face == kJokerIndex || face == kSecondJokerIndex;
    case WildCards::None:
        break;
    }
    return false;
}

bool DrawsToTwoWildCards(const Game& game) {
    return game.ranking == Ranking::DoubleJoker;
}

int RankOf(uint8_t face) {
    const int rank = face % 13 + 1;
    return rank == 1 ? kAceHigh : rank;
}

// The lowest rank whose pair pays; above the ace when no pair pays.
int LowestHighRank(const Game& game) {
    switch (game.ranking) {
    case Ranking::JokerPoker:
        return 13;
    case Ranking::DeucesWild:
    case Ranking::DoubleJoker:
        return kAceHigh + 1;
    default:
        return 11;
    }
}

// The lowest rank a natural card can have: 3 where 2s are wild.
int LowestNatural(const Game& game) {
    return game.wild == WildCards::Deuces ? 3 : 2;
}

// Every rank a natural card can have.
std::vector<int> NaturalRanks(const Game& game) {
    std::vector<int> ranks;
    for (int rank = LowestNatural(game); rank <= kAceHigh; ++rank)
        ranks.push_back(rank);
    return ranks;
}

// The fours that pay apart: aces, 2s to 4s and 5s to kings in the bonus
// games, aces, jacks to kings and 2s to 10s in Aces and Faces; one kind in
// the others.
int FourKind(const Game& game, int rank) {
    switch (game.ranking) {
    case Ranking::BonusPoker:
    case Ranking::DoubleDoubleBonus:
        return rank == kAceHigh ? 2 : rank <= 4 ? 1 : 0;
    case Ranking::AcesAndFaces:
        return rank == kAceHigh ? 2 : rank >= kJack ? 1 : 0;
    default:
        return 0;
    }
}

// Ranks that play alike stand for each other: the lowest rank of the same
// four kind (and for a pair, that pays alike too) names them all.
int RankGroup(const Game& game, int rank, bool pair) {
    const auto alike = [&](int other) {
        return FourKind(game, other) == FourKind(game, rank) &&
               (!pair || (other >= LowestHighRank(game)) == (rank >= LowestHighRank(game)));
    };
    int lowest = rank;
    while (lowest > LowestNatural(game) && alike(lowest - 1))
        --lowest;
    return lowest;
}

std::vector<int> RanksOfGroup(const Game& game, int group, bool pair) {
    std::vector<int> ranks;
    for (int rank : NaturalRanks(game))
        if (RankGroup(game, rank, pair) == group)
            ranks.push_back(rank);
    return ranks;
}

// The final hands named by themselves when all five cards are kept: a
// straight or more, but not a four whose kicker pays nothing more. Others
// (a pair, two pair, three or four of a kind) are "kept whole": they are
// usually better drawn to.
bool IsMadeCategory(const Game& game, int category) {
    static constexpr std::array<std::string_view, 10> kMade{"straight",
                                                            "flush",
                                                            "full_house",
                                                            "straight_flush",
                                                            "royal_flush",
                                                            "wild_royal_flush",
                                                            "natural_royal_flush",
                                                            "five_of_a_kind",
                                                            "four_aces_with_2_to_4",
                                                            "four_2s_to_4s_with_ace_to_4"};
    const std::string_view key = game.categories[static_cast<size_t>(category)].key;
    return std::find(kMade.begin(), kMade.end(), key) != kMade.end();
}

// The kicker that makes three of a kind a better four in Double Double
// Bonus: 2, 3 or 4 beside three aces; an ace, 2, 3 or 4 beside three 2s to 4s.
bool IsBonusKicker(int three, int kicker) {
    const bool lowKicker = kicker >= 2 && kicker <= 4;
    if (three == kAceHigh)
        return lowKicker;
    return three >= 2 && three <= 4 && (lowKicker || kicker == kAceHigh);
}

// The windows of five ranks in a row, from the one starting at `lowest`
// (1: the ace low), that hold every rank of `ranks` (bit r for rank r,
// 2..14).
int WindowsHolding(uint32_t ranks, int lowest) {
    int windows = 0;
    for (int low = lowest; low <= 10; ++low) {
        uint32_t window = ((1u << 5) - 1) << low;
        if (low == 1)
            window |= 1u << kAceHigh;
        if ((ranks & ~window) == 0)
            ++windows;
    }
    return windows;
}

} // namespace hold_patterns

using namespace hold_patterns;

namespace {

struct Kept {
    int wildDealt = 0;
    int wild = 0;
    int naturals = 0;
    std::array<int, kSlotCount> rank{};
    std::array<int, kSlotCount> suit{};
};

Kept KeptCards(const Game& game, std::span<const uint8_t, kSlotCount> faces, unsigned hold) {
    Kept kept;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        const bool wild = IsWild(game, faces[slot]);
        kept.wildDealt += wild ? 1 : 0;
        if (((hold >> slot) & 1u) == 0)
            continue;
        if (wild) {
            ++kept.wild;
        } else {
            kept.rank[static_cast<size_t>(kept.naturals)] = RankOf(faces[slot]);
            kept.suit[static_cast<size_t>(kept.naturals)] = faces[slot] / 13;
            ++kept.naturals;
        }
    }
    return kept;
}

std::optional<HoldPattern> OfAKind(const Game& game, const Kept& kept, HoldPattern pattern) {
    std::array<int, kAceHigh + 1> count{};
    int distinct = 0;
    for (int i = 0; i < kept.naturals; ++i)
        distinct += count[static_cast<size_t>(kept.rank[static_cast<size_t>(i)])]++ == 0 ? 1 : 0;
    if (distinct == 1) {
        const int rank = kept.rank[0];
        const int size = kept.naturals + kept.wild;
        pattern.group = size == 2 ? PatternGroup::Pair : PatternGroup::Made;
        const int group = RankGroup(game, rank, size == 2);
        pattern.item = static_cast<uint16_t>(
            size == 2 ? group : (size == 3 ? kMadeTrips : kMadeQuads) + group);
        return pattern;
    }
    if (distinct != 2 || kept.wild > 0 || kept.naturals != 4)
        return std::nullopt;
    int three = 0;
    int kicker = 0;
    for (int rank = 2; rank <= kAceHigh; ++rank) {
        if (count[static_cast<size_t>(rank)] == 2) {
            pattern.group = PatternGroup::Made;
            pattern.item = kMadeTwoPair;
            return pattern;
        }
        if (count[static_cast<size_t>(rank)] == 3)
            three = rank;
        if (count[static_cast<size_t>(rank)] == 1)
            kicker = rank;
    }
    if (game.ranking == Ranking::DoubleDoubleBonus && IsBonusKicker(three, kicker)) {
        pattern.group = PatternGroup::Made;
        pattern.item = static_cast<uint16_t>(kMadeTripsKicker + RankGroup(game, three, false));
        return pattern;
    }
    return std::nullopt;
}

// Natural cards of different ranks, with or without wild cards.
std::optional<HoldPattern> Draw(const Game& game, const Kept& kept, HoldPattern pattern) {
    const int n = kept.naturals;
    const int size = n + kept.wild;
    const int lowestHigh = LowestHighRank(game);
    uint32_t ranks = 0;
    int high = 0;
    bool suited = true;
    bool royal = true;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        ranks |= 1u << kept.rank[i];
        high += kept.rank[i] >= lowestHigh ? 1 : 0;
        suited = suited && kept.suit[i] == kept.suit[0];
        royal = royal && kept.rank[i] >= kTen;
    }
    const auto with = [&](PatternGroup group, int item) {
        pattern.group = group;
        pattern.item = static_cast<uint16_t>(item);
        return std::optional<HoldPattern>(pattern);
    };
    if (n == 1) {
        if (kept.wild == 0)
            return kept.rank[0] >= std::min(lowestHigh, kTen)
                       ? with(PatternGroup::SingleHigh, kept.rank[0])
                       : std::nullopt;
        // A wild card beside one card is a pair of its rank, told apart by
        // rank (some make more straights); two or three are three or four of
        // a kind.
        if (size == 2 || (size == 3 && DrawsToTwoWildCards(game)))
            return with(PatternGroup::Pair, kept.rank[0]);
        return with(PatternGroup::Made,
                    (size == 3 ? kMadeTrips : kMadeQuads) + RankGroup(game, kept.rank[0], false));
    }
    const int windows = WindowsHolding(ranks);
    // Where every 2 is wild, a window with a 2 in it has a place only a wild
    // card fills, and counts as a gap: 3-4-5 has two gaps, 5-6-7 none.
    const int naturalWindows = game.wild == WildCards::Deuces ? WindowsHolding(ranks, 3) : windows;
    const int gaps = std::max(0, 6 - n - naturalWindows);
    if (suited && royal) {
        if (size == 4)
            return with(PatternGroup::RoyalFlush4, 0);
        if (size == 3)
            return with(PatternGroup::RoyalFlush3,
                        ((ranks >> kAceHigh) & 1u) << 1 | ((ranks >> kTen) & 1u));
        const int top = std::bit_width(ranks) - 1;
        const int bottom = std::countr_zero(ranks);
        return with(PatternGroup::Suited2, top * 16 + bottom);
    }
    if (suited && windows > 0 && size == 2 && DrawsToTwoWildCards(game))
        return with(PatternGroup::StraightFlush2, DrawItem(0, gaps));
    if (suited && windows > 0 && size >= 3)
        return with(size == 4 ? PatternGroup::StraightFlush4 : PatternGroup::StraightFlush3,
                    DrawItem(size == 4 ? 0 : high, gaps));
    if (suited && size >= 3)
        return with(size == 4 ? PatternGroup::Flush4 : PatternGroup::Flush3, high);
    if (windows > 0 && size == 4)
        return with(PatternGroup::Straight4, DrawItem(high, gaps));
    if (kept.wild == 0 && high == n && size <= 3)
        return with(PatternGroup::HighCards, static_cast<int>(ranks >> 11));
    if (windows > 0 && size == 3 && kept.wild > 0)
        return with(PatternGroup::Straight3, DrawItem(high, gaps));
    return std::nullopt;
}

} // namespace

std::optional<HoldPattern>
PatternOfHold(const Game& game, std::span<const uint8_t, kSlotCount> faces, unsigned hold) {
    const Kept kept = KeptCards(game, faces, hold);
    if (kept.wild < kept.wildDealt)
        return std::nullopt;
    HoldPattern pattern;
    pattern.section = static_cast<uint8_t>(kept.wildDealt);
    const int size = kept.naturals + kept.wild;
    if (size == 0) {
        pattern.group = PatternGroup::Discard;
        return pattern;
    }
    if (kept.naturals == 0) {
        pattern.group = PatternGroup::WildOnly;
        return pattern;
    }
    if (size == kSlotCount) {
        const int category = RankCategory(game, faces);
        if (category == 0)
            return std::nullopt;
        pattern.group = PatternGroup::Made;
        pattern.item = static_cast<uint16_t>(kMadePat + category);
        // Five of a kind of 10s to aces plays otherwise than of lower ranks:
        // their wild cards alone keep fewer royals to draw to.
        if (kept.wild > 0 && kept.naturals > 0 &&
            game.categories[static_cast<size_t>(category)].key ==
                std::string_view("five_of_a_kind"))
            pattern.item = static_cast<uint16_t>(kMadeFive + (kept.rank[0] >= kTen ? 1 : 0));
        return pattern;
    }
    uint32_t seen = 0;
    for (int i = 0; i < kept.naturals; ++i) {
        const uint32_t bit = 1u << kept.rank[static_cast<size_t>(i)];
        if ((seen & bit) != 0)
            return OfAKind(game, kept, pattern);
        seen |= bit;
    }
    return Draw(game, kept, pattern);
}

uint32_t HoldPreference(std::span<const uint8_t, kSlotCount> faces, unsigned hold) {
    std::array<int, kSlotCount> ranks{};
    int kept = 0;
    int naturals = 0;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        if (((hold >> slot) & 1u) == 0)
            continue;
        ++kept;
        if (faces[slot] < kCardCount)
            ranks[static_cast<size_t>(naturals++)] = RankOf(faces[slot]);
    }
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    uint32_t preference = static_cast<uint32_t>(kSlotCount - kept);
    for (int rank : ranks)
        preference = preference << 4 | static_cast<uint32_t>(rank);
    return preference;
}

} // namespace kestrel
