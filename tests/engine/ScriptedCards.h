// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A random source for tests that deals the cards queued (card indexes 0..51,
// or 0..52 for a deck with the joker), then, once the queue is empty, cards
// from a fixed-seed generator. Reseeding is counted and changes nothing.

#include "engine/Cards.h"
#include "engine/Deck.h"

#include <deque>

namespace kestrel::test {

class ScriptedCards final : public UniformSource {
  public:
    // For a deck of `deckCount` cards.
    explicit ScriptedCards(int deckCount = kCardCount) : deckCount_(deckCount) {}

    double Next() override {
        if (queue.empty())
            return fallback_.Next();
        const int index = queue.front();
        queue.pop_front();
        return (index + 0.5) / deckCount_;
    }
    void Reseed(float) override { ++reseeds; }

    std::deque<int> queue;
    int reseeds = 0;

  private:
    int deckCount_;
    MixingRandom fallback_{12345};
};

} // namespace kestrel::test
