// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random numbers of the game and the deck of one hand.

#include "engine/Cards.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace kestrel {

// A source of uniform numbers in [0, 1) that can be reseeded. The game
// reseeds it from the time of day at every deal; tests give it fixed numbers.
class UniformSource {
  public:
    virtual ~UniformSource() = default;
    virtual double Next() = 0;
    virtual void Reseed(float seed) = 0;
};

// The program's generator: a Mersenne twister whose reseeding mixes the new
// seed with the state it had, so the same clock value on another day does not
// replay the same hand.
class MixingRandom final : public UniformSource {
  public:
    explicit MixingRandom(uint64_t initialSeed = 0x4b657374u) : engine_(initialSeed) {}
    double Next() override;
    void Reseed(float seed) override;

  private:
    std::mt19937_64 engine_;
};

// Seconds since local midnight with fractions, as a single-precision number:
// the seed taken at every deal.
float SecondsSinceMidnight();

// The deck of the hand in play: every card not yet handed out in this hand.
// Only a new deal fills it again, so a card dealt and then discarded never
// comes back as a replacement in the same hand.
class Deck {
  public:
    // The 52 cards.
    Deck() = default;
    // The first `cardCount` cards: 52, 53 with the joker or 54 with both
    // jokers (kept within 52..54).
    explicit Deck(int cardCount);

    int CardCount() const { return cardCount_; }

    // Every card back in the deck (the start of a deal).
    void Refill() { dealt_ = {}; }

    // A card of the deck chosen at random, taken out of it: numbers are drawn
    // from `random` until one lands on a card still in the deck (the card at
    // floor(r * CardCount())). Nothing when the deck is empty; a hand takes
    // at most ten of the cards.
    std::optional<Card> Deal(UniformSource& random);

    // False for a card outside the deck.
    bool IsDealt(Card card) const { return card.index < cardCount_ && dealt_[card.index]; }

  private:
    int cardCount_ = kCardCount;
    std::array<bool, kMaxDeckCount> dealt_{};
};

} // namespace kestrel
