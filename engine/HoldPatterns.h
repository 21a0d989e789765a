// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words players use for holds: which pattern a hold of a dealt hand is
// ("Four to a royal flush", "Low pair", "Suited queen-jack", ...), and the
// words of a line of a strategy chart that names several of them.
//
// One vocabulary serves every game, with what differs between them taken
// from the game:
//   - the ranks whose pair pays ("high cards"): jacks to aces in Kestrel,
//     Jacks or Better and the bonus games, kings and aces in Joker Poker,
//     none in Deuces Wild and Double Joker;
//   - the wild cards. In a game with wild cards every pattern counts the
//     wild cards held, and only holds that keep every wild card dealt have
//     a pattern (throwing a wild card away is never the play a chart
//     names). A chart of such a game has a section for each number of wild
//     cards dealt: Deuces Wild "No deuce" to "Four deuces", Joker Poker
//     "No joker" and "With the joker", Double Joker "No joker", "One joker"
//     and "Two jokers";
//   - the ranks of fours that pay apart in the bonus games and Aces and
//     Faces (pairs, threes and fours are told apart by rank, so a chart can
//     put a pair of aces above two pair), and in Double Double Bonus and
//     Triple Double Bonus three of a kind with the kicker that makes its
//     four pay more.
//
// Straights are counted in windows of five ranks in a row (ace-2-3-4-5 up
// to 10-jack-queen-king-ace). n natural cards of different ranks in a row,
// away from the ends, fit 6 - n windows; each window fewer is a "gap". So 4
// to an outside straight has no gap and 4 to an inside straight (also
// ace-2-3-4 and jack-queen-king-ace) one; 3 to a straight flush 9-10-jack
// none, 9-jack-queen one, ace-2-3 two.
//
// Every pattern a hold can have (the natural cards "n", wild cards "w",
// cards kept k = n + w):
//   Made            five cards kept that pay (a straight or more by its name,
//                   a smaller hand "kept whole"); three or four of a kind (a
//                   rank and wild cards, or one card and two or three wild
//                   cards but in Double Joker), two pair, and in Double
//                   Double Bonus and Triple Double Bonus three aces,
//                   2s, 3s or 4s with the kicker of their better four
//   Pair            two of a rank (a natural pair, or one card and a wild
//                   card, told apart by the card's rank); in Double Joker
//                   also one card beside both jokers, told apart the same
//                   way (some make more straights)
//   RoyalFlush4/3   k = 4 or 3 of one suit, all 10 to ace
//   Suited2         two natural cards of one suit, both 10 to ace
//   StraightFlush2  two natural cards of one suit in one window, not both
//                   10 to ace, where two wild cards can join them and no
//                   pair pays (Double Joker)
//   StraightFlush4/3  k = 4 or 3 of one suit in one window, not all 10 to ace
//   Flush4/3        k = 4 or 3 of one suit, in no window
//   Straight4       k = 4 in a window, not of one suit
//   Straight3       k = 3 in a window with a wild card, not of one suit
//   HighCards       two or three high cards, not all of one suit (no wild card)
//   SingleHigh      one high card, or one card from 10 to ace
//   WildOnly        the wild cards and nothing else
//   Discard         nothing kept
// A hold fits at most one pattern, the first of this list it fits (so
// 10-jack-queen-king of one suit is four to a royal flush, not to a
// straight flush, and a deuce beside an ace a pair of aces). Other holds (a
// single low card, a pair with a kicker, five cards that pay nothing, ...)
// have no pattern. Many patterns are never the best play with the usual
// tables; they are there for the tables that make them so (where only a
// pair of jacks or better pays, a pair is kept whole).

#include "engine/Cards.h"
#include "engine/Game.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrel {

enum class PatternGroup : uint8_t {
    Made,
    Pair,
    RoyalFlush4,
    RoyalFlush3,
    Suited2,
    StraightFlush2,
    StraightFlush4,
    StraightFlush3,
    Flush4,
    Flush3,
    Straight4,
    Straight3,
    HighCards,
    SingleHigh,
    WildOnly,
    Discard,
};

// One pattern: its section (the wild cards dealt; 0 in a game without),
// its group and which one of the group (the meaning of `item` is the
// group's; see HoldPatternItems.h).
struct HoldPattern {
    uint8_t section = 0;
    PatternGroup group = PatternGroup::Discard;
    uint16_t item = 0;

    friend auto operator<=>(const HoldPattern&, const HoldPattern&) = default;
    uint32_t Key() const {
        return uint32_t{section} << 24 | uint32_t{static_cast<uint8_t>(group)} << 16 | item;
    }
};

// The pattern of keeping the slots of `hold` (bit i = slot i + 1) of the
// five cards `faces` dealt in `game`, or nothing.
std::optional<HoldPattern> PatternOfHold(const Game& game,
                                         std::span<const uint8_t, kSlotCount> faces, unsigned hold);

// Orders two holds of the same deal that fit one line of a chart: the
// smaller comes first. More cards kept first, then the lower natural cards
// (compared from the highest down, the ace high).
uint32_t HoldPreference(std::span<const uint8_t, kSlotCount> faces, unsigned hold);

// The words of one pattern on a line of its own, with everything that
// tells it apart: "Four to a flush with 2 high cards", "One deuce: four to
// an outside straight flush".
std::string PatternName(const Game& game, const HoldPattern& pattern);

// The words of a chart line naming the patterns of `items` (one section and
// group, in the chart's order), with the section first in games with wild
// cards ("One deuce: four to a flush"). `possible` is every item of that
// section and group that occurs in the game: a line naming all of them
// drops what tells them apart ("Four to a flush", "Three of a kind").
std::string PatternWords(const Game& game, int section, PatternGroup group,
                         std::span<const uint16_t> items, std::span<const uint16_t> possible);

} // namespace kestrel
