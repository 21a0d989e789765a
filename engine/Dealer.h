#pragma once
// Dealing cards from the deck of one hand.

#include "engine/Cards.h"

#include <array>
#include <cstdint>
#include <random>

namespace kestrel {

// A source of uniform numbers in [0, 1) that can be reseeded. The table
// reseeds it from the time of day at every DEAL; tests give it fixed seeds.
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
// the seed taken at every DEAL.
float SecondsSinceMidnight();

// The deck of the hand in play. Dealt(n) is non-zero once card n has been
// handed out in this hand (it holds n itself); the deck is every card whose
// entry is 0. Only a DEAL resets it, so a card dealt and then discarded never
// comes back as a replacement in the same hand.
class Dealer {
  public:
    explicit Dealer(UniformSource& source) : source_(source) {}

    // Marks every card as not dealt (start of a DEAL).
    void ResetDealt() { Dealt_ = {}; }
    // Reseeds the generator from the time of day.
    void ReseedFromClock() { source_.Reseed(SecondsSinceMidnight()); }
    // Picks a card not yet dealt in this hand at random, marks it dealt and
    // returns its number (1..52). A hand never deals more than ten of the 52
    // cards; should the deck ever be empty it returns 0 instead of looping.
    int DealCard();

    int16_t Dealt(int n) const { return Dealt_.at(static_cast<size_t>(n)); }
    UniformSource& source() { return source_; }

  private:
    UniformSource& source_;
    std::array<int16_t, kCardCount + 1> Dealt_{};
};

} // namespace kestrel
