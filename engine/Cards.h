// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing cards.
//
// The program numbers the 52 cards one way only: a card is its index 0..51,
// suit by suit in the order spades, diamonds, clubs, hearts, and within a
// suit ace, 2, ..., 10, jack, queen, king. So 0 is the ace of spades, 12 the
// king of spades, 13 the ace of diamonds and 51 the king of hearts. The index
// is also the number of the card's face picture ("cards/face_07" is the
// eight of spades).
//
// The joker, dealt only in games played with it, is a card of its own with
// index 52 (face picture 52): it has no rank and no suit. A game played with
// two jokers deals a second one, index 53 (face picture 53), the same card
// in play.

#include <cstdint>
#include <string>

namespace kestrel {

inline constexpr int kCardCount = 52;
// The joker's index, after the 52 cards of the four suits.
inline constexpr int kJokerIndex = 52;
// The second joker's, after the first.
inline constexpr int kSecondJokerIndex = 53;
// The deck of a game with the joker: the 52 cards and the joker.
inline constexpr int kJokerDeckCount = 53;
// The deck of a game with two jokers: the 52 cards and both jokers.
inline constexpr int kTwoJokerDeckCount = 54;
inline constexpr int kMaxDeckCount = kTwoJokerDeckCount;
// The five places on the table, numbered 1..5 from the left: the number of
// the key that holds each.
inline constexpr int kSlotCount = 5;

enum class Suit : uint8_t { Spades = 0, Diamonds = 1, Clubs = 2, Hearts = 3 };
// What SuitOf() says of the joker.
inline constexpr Suit kNoSuit = static_cast<Suit>(4);

// Ranks run 1 (ace) to 13 (king); the ace also counts high in a straight.
// A joker's rank is 0.
inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kQueen = 12;
inline constexpr int kKing = 13;

struct Card {
    uint8_t index = 0; // 0..51, kJokerIndex or kSecondJokerIndex; see above

    static constexpr Card Of(int rank, Suit suit) {
        return Card{static_cast<uint8_t>(static_cast<int>(suit) * 13 + rank - 1)};
    }
    static constexpr Card Joker() { return Card{static_cast<uint8_t>(kJokerIndex)}; }
    static constexpr Card SecondJoker() { return Card{static_cast<uint8_t>(kSecondJokerIndex)}; }
    constexpr bool IsJoker() const { return index == kJokerIndex || index == kSecondJokerIndex; }
    constexpr int Rank() const { return IsJoker() ? 0 : index % 13 + 1; }
    constexpr Suit SuitOf() const { return IsJoker() ? kNoSuit : static_cast<Suit>(index / 13); }
    constexpr bool IsRed() const { return SuitOf() == Suit::Diamonds || SuitOf() == Suit::Hearts; }

    friend constexpr bool operator==(Card, Card) = default;
    friend constexpr bool operator<(Card a, Card b) { return a.index < b.index; }
};

// The card in words: "Queen of diamonds", "Ten of spades", "Joker" (either
// joker); empty for an index past the second joker.
std::string CardName(Card card);

} // namespace kestrel
