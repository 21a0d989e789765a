#include "engine/HandCompletions.h"

#include "engine/HandRank.h"

#include <bit>

namespace kestrel {

namespace {

constexpr int kRanks = 13;
constexpr uint64_t kLane = 0xFFFF;

// C(n, k) for n, k in 0..4: the ways to pick k of the n cards of one rank
// that are still free.
constexpr int64_t kSmallBinomial[5][5] = {
    {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

// Walks the ranks in order and decides how many more cards of each rank the
// hand gets. The suits are not chosen one by one: a representative hand puts
// the i-th card of a rank in suit lane i, which ranks every pattern with
// repeated ranks correctly (it cannot be a flush), and the number of real
// suit choices multiplies along the way.
class CompletionWalk {
  public:
    explicit CompletionWalk(uint64_t given) {
        int givenCount = 0;
        int usedLanes = 0;
        for (int lane = 0; lane < 4; ++lane) {
            const uint64_t bits = (given >> (16 * lane)) & kLane;
            usedLanes += bits != 0 ? 1 : 0;
            givenCount += std::popcount(bits);
            for (int rank = 0; rank < kRanks; ++rank)
                held_[rank] += static_cast<int>((bits >> rank) & 1u);
        }
        for (int rank = 0; rank < kRanks; ++rank)
            for (int i = 0; i < held_[rank]; ++i)
                representative_ |= uint64_t{1} << (16 * i + rank);
        toAdd_ = 5 - givenCount;
        // Five different ranks make a flush only when every given card shares
        // one suit and every added card joins it: one way, or one per suit
        // when nothing is given.
        flushWays_ = givenCount == 0 ? 4 : usedLanes == 1 ? 1 : 0;
    }

    CategoryCounts Run() {
        if (toAdd_ >= 0)
            Walk(0, toAdd_, representative_, 1);
        return counts_;
    }

  private:
    void Walk(int rank, int remaining, uint64_t hand, int64_t ways) {
        if (remaining == 0) {
            Count(hand, ways);
            return;
        }
        for (; rank < kRanks; ++rank) {
            const int have = held_[rank];
            const int free = 4 - have;
            uint64_t grown = hand;
            for (int extra = 1; extra <= free && extra <= remaining; ++extra) {
                grown |= uint64_t{1} << (16 * (have + extra - 1) + rank);
                Walk(rank + 1, remaining - extra, grown, ways * kSmallBinomial[free][extra]);
            }
        }
    }

    void Count(uint64_t hand, int64_t ways) {
        if ((hand >> 16) != 0) { // a rank repeats: never a flush
            counts_[CategoryOfCardSet(hand)] += ways;
            return;
        }
        // Five different ranks, all in lane 0: the flush; moving one card to
        // another lane gives the same ranks in mixed suits.
        const uint64_t lowest = hand & (~hand + 1);
        const uint64_t mixed = (hand ^ lowest) | (lowest << 16);
        counts_[CategoryOfCardSet(hand)] += flushWays_;
        counts_[CategoryOfCardSet(mixed)] += ways - flushWays_;
    }

    std::array<int, kRanks> held_{};
    uint64_t representative_ = 0;
    int toAdd_ = 0;
    int64_t flushWays_ = 0;
    CategoryCounts counts_{};
};

} // namespace

CategoryCounts CountHandsContaining(uint64_t cards) {
    return CompletionWalk(cards).Run();
}

} // namespace kestrel
