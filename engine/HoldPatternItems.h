// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the words of holds and the patterns share: the meaning of a
// pattern's item in each group, and the ranks of a game as the patterns see
// them. Inside the engine only (HoldPatterns.cpp, HoldPatternWords.cpp).

#include "engine/Cards.h"
#include "engine/Game.h"

#include <cstdint>
#include <vector>

namespace kestrel::hold_patterns {

// Ranks here run 2..14, the ace high (14); straights also take it low.
constexpr int kAceHigh = 14;
constexpr int kTen = 10;

// What `item` means in each group:
//   Made: kMadePat + the category of a five-card hold, kMadeTrips/kMadeQuads
//     + the lowest rank of the rank's group (RankGroup), kMadeTwoPair,
//     kMadeTripsKicker + the lowest rank of the three's group, kMadeFive + 1
//     for five of a kind of 10s to aces kept whole (+ 0 below 10s: with the
//     wild cards alone a royal may still come);
//   Pair: the lowest rank of the rank's group, or beside a wild card the rank;
//   SingleHigh: the rank;
//   RoyalFlush3: bit 1 an ace kept, bit 0 a ten kept;
//   Suited2: higher rank x 16 + lower rank;
//   StraightFlush2/3/4, Straight3/4: high cards x 8 + gaps (0..4);
//   Flush3/4: high cards;
//   HighCards: bit (rank - 11) of each rank kept;
//   RoyalFlush4, WildOnly, Discard: 0.
constexpr uint16_t kMadePat = 0x100;
constexpr uint16_t kMadeTrips = 0x200;
constexpr uint16_t kMadeQuads = 0x300;
constexpr uint16_t kMadeTwoPair = 0x400;
constexpr uint16_t kMadeTripsKicker = 0x500;
constexpr uint16_t kMadeFive = 0x600;

constexpr uint16_t DrawItem(int highCards, int gaps) {
    return static_cast<uint16_t>(highCards * 8 + gaps);
}
constexpr int HighOf(uint16_t item) {
    return item / 8;
}
constexpr int GapsOf(uint16_t item) {
    return item % 8;
}

bool IsWild(const Game& game, uint8_t face);

// Two wild cards can be dealt beside cards whose pair pays nothing (Double
// Joker): the wild cards and one card are told apart by the card's rank as
// a wild card beside one card is, and two suited cards in a straight's
// window are a draw of their own.
bool DrawsToTwoWildCards(const Game& game);

int RankOf(uint8_t face);

// The lowest rank whose pair pays; above the ace when no pair pays.
int LowestHighRank(const Game& game);

// The lowest rank a natural card can have: 3 where 2s are wild.
int LowestNatural(const Game& game);

// Every rank a natural card can have.
std::vector<int> NaturalRanks(const Game& game);

// The fours that pay apart: aces, 2s to 4s and 5s to kings in the bonus
// games, aces, jacks to kings and 2s to 10s in Aces and Faces; one kind in
// the others.
int FourKind(const Game& game, int rank);

// Ranks that play alike stand for each other: the lowest rank of the same
// four kind (and for a pair, that pays alike too) names them all.
int RankGroup(const Game& game, int rank, bool pair);

std::vector<int> RanksOfGroup(const Game& game, int group, bool pair);

// The final hands named by themselves when all five cards are kept: a
// straight or more, but not a four whose kicker pays nothing more. Others
// (a pair, two pair, three or four of a kind) are "kept whole": they are
// usually better drawn to.
bool IsMadeCategory(const Game& game, int category);

// The kicker that makes three of a kind a better four in Double Double
// Bonus: 2, 3 or 4 beside three aces; an ace, 2, 3 or 4 beside three 2s to 4s.
bool IsBonusKicker(int three, int kicker);

// The windows of five ranks in a row, from the one starting at `lowest`
// (1: the ace low), that hold every rank of `ranks` (bit r for rank r,
// 2..14).
int WindowsHolding(uint32_t ranks, int lowest = 1);

} // namespace kestrel::hold_patterns
