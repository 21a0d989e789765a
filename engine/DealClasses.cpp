// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DealClasses.h"

#include "engine/HandRank.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace kestrel {

namespace {

constexpr uint64_t kLane = 0xFFFF;

// The four suits' lanes, the jokers left out.
std::array<uint64_t, 4> Lanes(uint64_t cards) {
    return {cards & kLane, (cards >> 16) & kLane, (cards >> 32) & kLane,
            (cards & ~kJokerBits) >> 48};
}

// The jokers of a deal as the class has them: one joker is the first.
uint64_t JokersOf(uint64_t cards) {
    const int jokers = std::popcount(cards & kJokerBits);
    return jokers == 0 ? 0 : jokers == 1 ? kJokerBit : kJokerBits;
}

} // namespace

uint64_t SuitClassRepresentative(uint64_t cards) {
    auto lanes = Lanes(cards);
    std::sort(lanes.begin(), lanes.end(), std::greater<>());
    return lanes[0] | lanes[1] << 16 | lanes[2] << 32 | lanes[3] << 48 | JokersOf(cards);
}

std::vector<DealClass> DealClassesUpToSuits(int deckCount) {
    const int deck = std::clamp(deckCount, kCardCount, kMaxDeckCount);
    std::vector<DealClass> classes;
    classes.reserve(deck == kCardCount ? 134459 : 150891 + (deck - kJokerDeckCount) * 1755);
    std::array<uint8_t, 5> f{};
    for (f[0] = 0; f[0] < deck; ++f[0]) {
        const uint64_t c0 = CardBit(f[0]);
        for (f[1] = f[0] + 1; f[1] < deck; ++f[1]) {
            const uint64_t c1 = c0 | CardBit(f[1]);
            for (f[2] = f[1] + 1; f[2] < deck; ++f[2]) {
                const uint64_t c2 = c1 | CardBit(f[2]);
                for (f[3] = f[2] + 1; f[3] < deck; ++f[3]) {
                    const uint64_t c3 = c2 | CardBit(f[3]);
                    for (f[4] = f[3] + 1; f[4] < deck; ++f[4]) {
                        const uint64_t cards = c3 | CardBit(f[4]);
                        const auto lanes = Lanes(cards);
                        if (lanes[0] < lanes[1] || lanes[1] < lanes[2] || lanes[2] < lanes[3])
                            continue;
                        // The second joker alone stands for the first: a deal
                        // with one joker is one of either joker's.
                        if ((cards & kJokerBits) == kSecondJokerBit)
                            continue;
                        const int jokerCopies = (cards & kJokerBits) == kJokerBit ? deck - 52 : 1;
                        // Renamings that fix the deal only swap equal lanes;
                        // equal lanes sit side by side once sorted.
                        int fixing = 1;
                        int run = 1;
                        for (size_t i = 1; i < 4; ++i) {
                            run = lanes[i] == lanes[i - 1] ? run + 1 : 1;
                            fixing *= run;
                        }
                        classes.push_back({f, static_cast<uint8_t>(24 / fixing * jokerCopies)});
                    }
                }
            }
        }
    }
    return classes;
}

} // namespace kestrel
