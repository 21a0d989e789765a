// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/GameReferenceRanking.h"

#include "tests/engine/ReferenceRanking.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace kestrel::test {

namespace {

// A card as it is played: a wild card takes the rank and suit it stands for,
// so two cards may be the same.
struct PlayedCard {
    int rank; // 1 (ace) .. 13 (king)
    int suit; // 0..3
};

enum class PokerHand {
    Nothing,
    Pair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    RoyalFlush,
    FiveOfAKind
};

struct Reading {
    PokerHand hand = PokerHand::Nothing;
    int pairRank = 0; // of a single pair
    int fourRank = 0; // of four of a kind
    int kicker = 0;   // the fifth card beside four of a kind
};

// Poker's hands, read from five played cards.
Reading Read(const std::vector<PlayedCard>& cards) {
    std::array<int, 14> count{};
    for (const PlayedCard& card : cards)
        ++count[static_cast<size_t>(card.rank)];
    const bool flush = std::all_of(cards.begin(), cards.end(), [&](const PlayedCard& card) {
        return card.suit == cards.front().suit;
    });
    const auto has = [&](int rank) { return count[static_cast<size_t>(rank)] > 0; };
    int lowest = 14;
    int highest = 0;
    bool different = true;
    for (int rank = 1; rank <= 13; ++rank) {
        if (!has(rank))
            continue;
        lowest = std::min(lowest, rank);
        highest = std::max(highest, rank);
        different = different && count[static_cast<size_t>(rank)] == 1;
    }
    const bool royalRanks = has(1) && has(10) && has(11) && has(12) && has(13);
    const bool straight = different && (highest - lowest == 4 || royalRanks);

    Reading reading;
    int threes = 0;
    int pairs = 0;
    for (int rank = 1; rank <= 13; ++rank) {
        switch (count[static_cast<size_t>(rank)]) {
        case 5:
            reading.hand = PokerHand::FiveOfAKind;
            return reading;
        case 4:
            reading.fourRank = rank;
            break;
        case 3:
            ++threes;
            break;
        case 2:
            ++pairs;
            reading.pairRank = rank;
            break;
        case 1:
            reading.kicker = rank;
            break;
        default:
            break;
        }
    }
    if (straight && flush)
        reading.hand = royalRanks ? PokerHand::RoyalFlush : PokerHand::StraightFlush;
    else if (reading.fourRank != 0)
        reading.hand = PokerHand::FourOfAKind;
    else if (threes == 1 && pairs == 1)
        reading.hand = PokerHand::FullHouse;
    else if (flush)
        reading.hand = PokerHand::Flush;
    else if (straight)
        reading.hand = PokerHand::Straight;
    else if (threes == 1)
        reading.hand = PokerHand::ThreeOfAKind;
    else if (pairs == 2)
        reading.hand = PokerHand::TwoPair;
    else if (pairs == 1)
        reading.hand = PokerHand::Pair;
    return reading;
}

bool IsTwoToFour(int rank) {
    return rank >= 2 && rank <= 4;
}

int BonusCategory(const Reading& r) {
    using namespace bonus;
    switch (r.hand) {
    case PokerHand::Pair:
        return r.pairRank == 1 || r.pairRank >= 11 ? JacksOrBetter : Nothing;
    case PokerHand::TwoPair:
        return TwoPair;
    case PokerHand::ThreeOfAKind:
        return ThreeOfAKind;
    case PokerHand::Straight:
        return Straight;
    case PokerHand::Flush:
        return Flush;
    case PokerHand::FullHouse:
        return FullHouse;
    case PokerHand::FourOfAKind:
        return r.fourRank == 1           ? FourAces
               : IsTwoToFour(r.fourRank) ? FourTwosToFours
                                         : FourFivesToKings;
    case PokerHand::StraightFlush:
        return StraightFlush;
    case PokerHand::RoyalFlush:
        return RoyalFlush;
    default:
        return Nothing;
    }
}

int DoubleDoubleBonusCategory(const Reading& r) {
    using namespace double_double;
    switch (r.hand) {
    case PokerHand::FourOfAKind: {
        const bool lowKicker = r.kicker == 1 || IsTwoToFour(r.kicker);
        if (r.fourRank == 1 && IsTwoToFour(r.kicker))
            return FourAcesWithTwoToFour;
        if (IsTwoToFour(r.fourRank) && lowKicker)
            return FourTwosToFoursWithAceToFour;
        return BonusCategory(r); // the other fours as in Bonus Poker
    }
    case PokerHand::StraightFlush:
        return StraightFlush;
    case PokerHand::RoyalFlush:
        return RoyalFlush;
    default: // below four of a kind, as in Bonus Poker
        return BonusCategory(r);
    }
}

int AcesAndFacesCategory(const Reading& r) {
    using namespace aces_and_faces;
    if (r.hand != PokerHand::FourOfAKind)
        return BonusCategory(r);
    return r.fourRank == 1 ? FourAces : r.fourRank >= 11 ? FourJacksToKings : FourTwosToTens;
}

// A game with wild cards: the category of each poker hand (by PokerHand),
// of a royal flush made with wild cards, and the lowest pair that pays.
struct WildCardGame {
    std::array<int, 11> byHand;
    int wildRoyalFlush;
    int lowestPayingPair; // 11 for jacks, 13 for kings (the ace counts 14)
    bool naturalTwoPairOnly = false;
};

int WildCardCategory(const Reading& r, int wild, const WildCardGame& game) {
    if (r.hand == PokerHand::RoyalFlush && wild > 0)
        return game.wildRoyalFlush;
    if (r.hand == PokerHand::TwoPair && wild > 0 && game.naturalTwoPairOnly)
        return 0;
    const int pairRank = r.pairRank == 1 ? 14 : r.pairRank;
    if (r.hand == PokerHand::Pair && pairRank < game.lowestPayingPair)
        return 0;
    return game.byHand[static_cast<size_t>(r.hand)];
}

const WildCardGame kDeucesWild{{deuces::Nothing, deuces::Nothing, deuces::Nothing,
                                deuces::ThreeOfAKind, deuces::Straight, deuces::Flush,
                                deuces::FullHouse, deuces::FourOfAKind, deuces::StraightFlush,
                                deuces::NaturalRoyalFlush, deuces::FiveOfAKind},
                               deuces::WildRoyalFlush,
                               0};

const WildCardGame kJokerPoker{{joker::Nothing, joker::KingsOrBetter, joker::TwoPair,
                                joker::ThreeOfAKind, joker::Straight, joker::Flush,
                                joker::FullHouse, joker::FourOfAKind, joker::StraightFlush,
                                joker::NaturalRoyalFlush, joker::FiveOfAKind},
                               joker::WildRoyalFlush,
                               13};

// No pair pays, and two pair only without a wild card.
const WildCardGame kDoubleJoker{
    {double_joker::Nothing, double_joker::Nothing, double_joker::TwoPair,
     double_joker::ThreeOfAKind, double_joker::Straight, double_joker::Flush,
     double_joker::FullHouse, double_joker::FourOfAKind, double_joker::StraightFlush,
     double_joker::NaturalRoyalFlush, double_joker::FiveOfAKind},
    double_joker::WildRoyalFlush,
    15,
    true};

// The best category over every card the wild cards can stand for. A wild
// card's rank is tried from ace to king; its suit is that of the first
// natural card, which makes the hand a flush whenever the natural cards are
// all of one suit and changes nothing else (the natural cards, all of
// different ranks then, leave ranks for the wild cards to make a flush of
// any other hand of different ranks too).
int BestWithWildCards(const std::vector<PlayedCard>& naturals, int wild, const WildCardGame& game) {
    std::vector<PlayedCard> hand = naturals;
    const int suit = naturals.empty() ? 0 : naturals.front().suit;
    int best = 0;
    // Stand-in ranks in order, lowest first: each set of ranks once.
    const auto tryFrom = [&](auto&& self, int lowestRank, int left) -> void {
        if (left == 0) {
            best = std::max(best, WildCardCategory(Read(hand), wild, game));
            return;
        }
        for (int rank = lowestRank; rank <= 13; ++rank) {
            hand.push_back({rank, suit});
            self(self, rank, left - 1);
            hand.pop_back();
        }
    };
    tryFrom(tryFrom, 1, wild);
    return best;
}

} // namespace

int ReferenceCategory(const Game& game, std::span<const int, kSlotCount> faces) {
    for (int face : faces)
        if (face < 0 || face >= game.deckCount)
            throw std::out_of_range("card index outside the game's deck");
    if (game.ranking == Ranking::JacksOrBetter)
        return ReferenceRanking(faces).index;

    std::vector<PlayedCard> naturals;
    int wild = 0;
    for (int face : faces) {
        const Card card{static_cast<uint8_t>(face)};
        const bool isWild = (game.wild == WildCards::Joker && card.IsJoker()) ||
                            (game.wild == WildCards::Deuces && card.Rank() == 2);
        if (isWild)
            ++wild;
        else
            naturals.push_back({card.Rank(), static_cast<int>(card.SuitOf())});
    }
    switch (game.ranking) {
    case Ranking::BonusPoker:
        return BonusCategory(Read(naturals));
    case Ranking::DoubleDoubleBonus:
        return DoubleDoubleBonusCategory(Read(naturals));
    case Ranking::AcesAndFaces:
        return AcesAndFacesCategory(Read(naturals));
    case Ranking::DeucesWild:
        if (wild == 4)
            return deuces::FourDeuces;
        return BestWithWildCards(naturals, wild, kDeucesWild);
    case Ranking::JokerPoker:
        return BestWithWildCards(naturals, wild, kJokerPoker);
    case Ranking::DoubleJoker:
        return BestWithWildCards(naturals, wild, kDoubleJoker);
    case Ranking::JacksOrBetter:
        break;
    }
    throw std::logic_error("a game without a reference ranking");
}

} // namespace kestrel::test
