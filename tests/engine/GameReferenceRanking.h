// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain rule-by-rule ranking of a final hand in every game, kept as the
// reference each game's table-driven ranking (engine/GameRanking.h) is
// checked against on every deal of its deck. It reads a hand the way a
// player does: a wild card stands in turn for every rank, and the best hand
// that can be made counts.

#include "engine/Cards.h"
#include "engine/Game.h"

#include <span>

namespace kestrel::test {

// The categories of each game, low to high, as the players call them.
namespace bonus {
enum Category {
    Nothing,
    JacksOrBetter,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourFivesToKings,
    FourTwosToFours,
    FourAces,
    StraightFlush,
    RoyalFlush
};
}
namespace double_double {
// Below four aces as in Bonus Poker.
enum Category {
    FourTwosToFoursWithAceToFour = bonus::FourAces + 1,
    FourAcesWithTwoToFour,
    StraightFlush,
    RoyalFlush
};
} // namespace double_double
namespace aces_and_faces {
// Below four of a kind and above it as in Bonus Poker.
enum Category { FourTwosToTens = bonus::FourFivesToKings, FourJacksToKings, FourAces };
} // namespace aces_and_faces
namespace deuces {
enum Category {
    Nothing,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    FiveOfAKind,
    WildRoyalFlush,
    FourDeuces,
    NaturalRoyalFlush
};
}
namespace joker {
enum Category {
    Nothing,
    KingsOrBetter,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    WildRoyalFlush,
    FiveOfAKind,
    NaturalRoyalFlush
};
}

namespace double_joker {
enum Category {
    Nothing,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    FiveOfAKind,
    WildRoyalFlush,
    NaturalRoyalFlush
};
}

// The category (index into game.categories) of five different cards of the
// game's deck by index (0..51, the jokers 52 and 53; any order). An index outside
// the deck throws std::out_of_range.
int ReferenceCategory(const Game& game, std::span<const int, kSlotCount> faces);

} // namespace kestrel::test
