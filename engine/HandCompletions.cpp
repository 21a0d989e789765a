// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandCompletions.h"

#include "engine/GameRanking.h"

#include <algorithm>
#include <bit>

namespace kestrel {

namespace {

constexpr int kRanks = 13;
// The jokers walk as a fourteenth rank with one or two cards.
constexpr int kJokerRank = 13;
constexpr uint64_t kLane = 0xFFFF;
constexpr uint64_t kNoCards = 0;

// C(n, k) for n, k in 0..4: the ways to pick k of the n cards of one rank
// that are still free.
constexpr int64_t kSmallBinomial[5][5] = {
    {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

// Walks the ranks in order and decides how many more cards of each rank the
// hand gets. The suits are not chosen one by one: a representative hand puts
// the i-th card of a rank in suit lane i, which ranks every pattern whose
// natural (not wild) cards repeat a rank correctly (they cannot all share a
// suit), and the number of real suit choices multiplies along the way. When
// the natural cards are all of different ranks they sit in lane 0, a flush;
// moving one of them to lane 1 gives the same ranks in mixed suits.
template <typename Rank> class CompletionWalk {
  public:
    CompletionWalk(const Game& game, uint64_t given, Rank rank) : rank_(rank) {
        const int jokers = std::clamp(game.deckCount - kCardCount, 0, 2);
        if (game.wild == WildCards::Deuces) {
            wildRank_ = 1;
            wildBits_ = game_rank_detail::kDeuceBits;
        } else if (game.wild == WildCards::Joker) {
            wildRank_ = kJokerRank;
            wildBits_ = kJokerBits;
        }
        walkRanks_ = jokers > 0 ? kRanks + 1 : kRanks;
        deck_.fill(4);
        deck_[kJokerRank] = jokers;
        // The jokers of the deck: the first, then the second.
        const uint64_t deckJokers = jokers == 0 ? 0 : jokers == 1 ? kJokerBit : kJokerBits;

        int givenCount = 0;
        int naturalLanes = 0;
        for (int lane = 0; lane < 4; ++lane) {
            const uint64_t bits = (given >> (16 * lane)) & kLane;
            givenCount += std::popcount(bits);
            naturalLanes += (bits & ~(wildBits_ >> (16 * lane))) != 0 ? 1 : 0;
            for (int r = 0; r < kRanks; ++r)
                held_[static_cast<size_t>(r)] += static_cast<int>((bits >> r) & 1u);
        }
        held_[kJokerRank] = std::popcount(given & kJokerBits);

        for (int r = 0; r < kRanks; ++r)
            for (int i = 0; i < held_[static_cast<size_t>(r)]; ++i)
                representative_ |= uint64_t{1} << (16 * i + r);
        // The jokers are alike: the representative holds the first ones.
        for (int i = 0; i < held_[kJokerRank]; ++i)
            representative_ |= CardOfRank(kJokerRank, i);
        toAdd_ = (given & kJokerBits & ~deckJokers) != 0 ? -1 : 5 - givenCount;
        // Natural cards of different ranks are all of one suit only when
        // every given natural card shares one suit and every added one joins
        // it: one way, or one a suit when no natural card is given.
        flushWays_ = naturalLanes == 0 ? 4 : naturalLanes == 1 ? 1 : 0;
    }

    GameCategoryCounts Run() {
        if (toAdd_ >= 0)
            Walk(0, toAdd_, representative_, 1, 1);
        return counts_;
    }

  private:
    static uint64_t CardOfRank(int r, int nth) {
        if (r == kJokerRank)
            return nth == 0 ? kJokerBit : kSecondJokerBit;
        return uint64_t{1} << (16 * nth + r);
    }

    // ways: the suit choices so far; wildWays: those of the wild cards alone.
    void Walk(int r, int remaining, uint64_t hand, int64_t ways, int64_t wildWays) {
        if (remaining == 0) {
            Count(hand, ways, wildWays);
            return;
        }
        for (; r < walkRanks_; ++r) {
            const int have = held_[static_cast<size_t>(r)];
            const int free = deck_[static_cast<size_t>(r)] - have;
            uint64_t grown = hand;
            for (int extra = 1; extra <= free && extra <= remaining; ++extra) {
                grown |= CardOfRank(r, have + extra - 1);
                const int64_t choices = kSmallBinomial[free][extra];
                Walk(r + 1, remaining - extra, grown, ways * choices,
                     r == wildRank_ ? wildWays * choices : wildWays);
            }
        }
    }

    void Add(uint64_t hand, int64_t ways) { counts_[static_cast<size_t>(rank_(hand))] += ways; }

    void Count(uint64_t hand, int64_t ways, int64_t wildWays) {
        const uint64_t naturals = hand & ~wildBits_;
        if ((naturals & ~kLane) != 0) { // a natural rank repeats: never a flush
            Add(hand, ways);
            return;
        }
        const int64_t flushes = flushWays_ * wildWays;
        Add(hand, flushes);
        if (ways > flushes) {
            const uint64_t lowest = naturals & (~naturals + 1);
            Add((hand ^ lowest) | (lowest << 16), ways - flushes);
        }
    }

    Rank rank_;
    int wildRank_ = -1;
    uint64_t wildBits_ = kNoCards;
    int walkRanks_ = kRanks;
    std::array<int, kRanks + 1> deck_{}; // cards of each rank in the deck
    std::array<int, kRanks + 1> held_{}; // ... and among the given cards
    uint64_t representative_ = 0;
    int toAdd_ = 0;
    int64_t flushWays_ = 0;
    GameCategoryCounts counts_{};
};

} // namespace

GameCategoryCounts CountHandsContaining(const Game& game, uint64_t cards) {
    return WithRanking(game.ranking, [&](auto rank) {
        return CompletionWalk<decltype(rank)>(game, cards, rank).Run();
    });
}

CategoryCounts CountHandsContaining(uint64_t cards) {
    const GameCategoryCounts counts = CountHandsContaining(DefaultGame(), cards);
    CategoryCounts kestrel{};
    std::copy_n(counts.begin(), kestrel.size(), kestrel.begin());
    return kestrel;
}

} // namespace kestrel
