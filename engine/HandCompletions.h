// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counting the five-card hands that complete a partial hand.
//
// A draw keeps some dealt cards and fills the hand from the cards not dealt
// (47, 48 in a deck with the joker, 49 with two). The number of final hands of each
// category that a hold can reach is found in two steps: first, for every set
// S of dealt cards, how many hands of the whole deck contain S
// (CountHandsContaining); then, by inclusion-exclusion over the discarded
// cards, how many of the hands that contain the hold contain no discarded
// card (ExcludeDiscards). Every count is an exact integer.

#include "engine/Game.h"
#include "engine/PayTable.h"

#include <array>
#include <cstdint>

namespace kestrel {

// Final hands of each category (index = HandCategory).
using CategoryCounts = std::array<int64_t, kCategoryCount>;
// Final hands of each category of a game (index = the game's category).
using GameCategoryCounts = std::array<int64_t, kMaxCategories>;

// The number of five-card hands of the game's deck that contain every card
// of `cards` (a set of 0 to 5 cards built with CardBit), by category. The
// counts add up to C(deck - n, 5 - n) for n cards. Works through the
// multisets of ranks (the jokers counting as a rank of one or two cards) that
// complete the hand, counting the ways to pick their suits, so it looks at
// 6,188 rank patterns when no card of a 52-card deck is given and 13 when
// four are. A bad set (more than five cards) counts nothing.
GameCategoryCounts CountHandsContaining(const Game& game, uint64_t cards);

// The same for Kestrel's categories, in the 52-card deck.
CategoryCounts CountHandsContaining(uint64_t cards);

// For a deal of five cards, `counts[S]` holds the hands containing the dealt
// cards of S (bit i of S = the i-th dealt card). Turns each entry in place
// into the hands that contain the cards of S and none of the other dealt
// cards: what holding S and drawing 5 - |S| of the unseen cards can make.
// Inclusion-exclusion, one dealt card at a time.
template <typename Count, size_t kWidth>
void ExcludeDiscards(std::array<std::array<Count, kWidth>, 32>& counts) {
    for (unsigned card = 1; card < 32; card <<= 1)
        for (unsigned held = 0; held < 32; ++held)
            if ((held & card) == 0)
                for (size_t i = 0; i < kWidth; ++i)
                    counts[held][i] -= counts[held | card][i];
}

} // namespace kestrel
