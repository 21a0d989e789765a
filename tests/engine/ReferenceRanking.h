// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain rule-by-rule ranking of a five-card hand, kept as the reference
// the game's table-driven ranking (engine/HandRank.h) is checked against on
// every hand. It reads a hand the way a person does: count the cards of each
// rank and of the first card's suit, then apply the tests from the weakest
// hand to the strongest, the last one that holds deciding.

#include "engine/Cards.h"
#include "engine/PayTable.h"

#include <span>

namespace kestrel::test {

// The five cards by index (0..51, any order). An index outside 0..51 throws
// std::out_of_range.
HandResult ReferenceRanking(std::span<const int, kSlotCount> faces);

} // namespace kestrel::test
