#pragma once
// A random source for tests that deals the cards queued (card indexes 0..51),
// then, once the queue is empty, cards from a fixed-seed generator. Reseeding
// is counted and changes nothing.

#include "engine/Cards.h"
#include "engine/Deck.h"

#include <deque>

namespace kestrel::test {

class ScriptedCards final : public UniformSource {
  public:
    double Next() override {
        if (queue.empty())
            return fallback_.Next();
        const int index = queue.front();
        queue.pop_front();
        return (index + 0.5) / kCardCount;
    }
    void Reseed(float) override { ++reseeds; }

    std::deque<int> queue;
    int reseeds = 0;

  private:
    MixingRandom fallback_{12345};
};

} // namespace kestrel::test
