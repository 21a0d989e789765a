// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Deck.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>

namespace kestrel {

double MixingRandom::Next() {
    // 53 random bits give every double in [0, 1) on a 2^-53 grid.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void MixingRandom::Reseed(float seed) {
    const uint64_t previous = engine_();
    const auto bits = std::bit_cast<uint32_t>(seed);
    std::seed_seq sequence{static_cast<uint32_t>(previous), static_cast<uint32_t>(previous >> 32),
                           bits};
    engine_.seed(sequence);
}

float SecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t wholeSeconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&wholeSeconds, &local);
    const auto fraction =
        duration_cast<microseconds>(now - system_clock::from_time_t(wholeSeconds)).count();
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(fraction) / 1e6;
    return static_cast<float>(seconds);
}

Deck::Deck(int cardCount) : cardCount_(std::clamp(cardCount, kCardCount, kMaxDeckCount)) {}

std::optional<Card> Deck::Deal(UniformSource& random) {
    const auto end = dealt_.begin() + cardCount_;
    if (std::all_of(dealt_.begin(), end, [](bool dealt) { return dealt; }))
        return std::nullopt;
    for (;;) {
        const double r = random.Next();
        const int index =
            std::clamp(static_cast<int>(std::floor(r * cardCount_)), 0, cardCount_ - 1);
        if (!dealt_[static_cast<size_t>(index)]) {
            dealt_[static_cast<size_t>(index)] = true;
            return Card{static_cast<uint8_t>(index)};
        }
    }
}

} // namespace kestrel
