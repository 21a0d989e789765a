#include "engine/HoldPatterns.h"

#include "engine/GameRanking.h"

#include <algorithm>
#include <array>
#include <bit>

namespace kestrel {

namespace {

// Ranks here run 2..14, the ace high (14); straights also take it low.
constexpr int kAceHigh = 14;
constexpr int kTen = 10;

// What `item` means in each group:
//   Made: kMadePat + the category of a five-card hold, kMadeTrips/kMadeQuads
//     + rank, kMadeTwoPair, kMadeTripsKicker + rank of the three;
//   Pair, SingleHigh: the rank;
//   RoyalFlush3: bit 1 an ace kept, bit 0 a ten kept;
//   Suited2: higher rank x 16 + lower rank;
//   StraightFlush3/4, Straight3/4: high cards x 4 + gaps; Flush3/4: high cards;
//   HighCards: bit (rank - 11) of each rank kept;
//   RoyalFlush4, WildOnly, Discard: 0.
constexpr uint16_t kMadePat = 0x100;
constexpr uint16_t kMadeTrips = 0x200;
constexpr uint16_t kMadeQuads = 0x300;
constexpr uint16_t kMadeTwoPair = 0x400;
constexpr uint16_t kMadeTripsKicker = 0x500;

constexpr uint16_t DrawItem(int highCards, int gaps) {
    return static_cast<uint16_t>(highCards * 4 + gaps);
}
constexpr int HighOf(uint16_t item) {
    return item / 4;
}
constexpr int GapsOf(uint16_t item) {
    return item % 4;
}

bool IsWild(const Game& game, uint8_t face) {
    switch (game.wild) {
    case WildCards::Deuces:
        return face < kCardCount && face % 13 == 1;
    case WildCards::Joker:
        return face == kJokerIndex;
    case WildCards::None:
        break;
    }
    return false;
}

int RankOf(uint8_t face) {
    const int rank = face % 13 + 1;
    return rank == 1 ? kAceHigh : rank;
}

// The lowest rank whose pair pays; above the ace when no pair pays.
int LowestHighRank(const Game& game) {
    switch (game.ranking) {
    case Ranking::JokerPoker:
        return 13;
    case Ranking::DeucesWild:
        return kAceHigh + 1;
    default:
        return 11;
    }
}

// Five cards kept that pay a straight or more and are worth keeping whole.
bool IsMadeCategory(const Game& game, int category) {
    static constexpr std::array<std::string_view, 10> kMade{
        "straight",         "flush",          "full_house",          "straight_flush",
        "royal_flush",      "wild_royal_flush", "natural_royal_flush", "five_of_a_kind",
        "four_aces_with_2_to_4", "four_2s_to_4s_with_ace_to_4"};
    const std::string_view key = game.categories[static_cast<size_t>(category)].key;
    return std::find(kMade.begin(), kMade.end(), key) != kMade.end();
}

// The kicker that makes three of a kind a better four in Double Double
// Bonus: 2, 3 or 4 beside three aces; an ace, 2, 3 or 4 beside three 2s to 4s.
bool IsBonusKicker(int three, int kicker) {
    const bool lowKicker = kicker >= 2 && kicker <= 4;
    if (three == kAceHigh)
        return lowKicker;
    return three >= 2 && three <= 4 && (lowKicker || kicker == kAceHigh);
}

// The windows of five ranks in a row that hold every rank of `ranks` (bit r
// for rank r, 2..14).
int WindowsHolding(uint32_t ranks) {
    int windows = 0;
    for (int low = 1; low <= 10; ++low) {
        uint32_t window = ((1u << 5) - 1) << low;
        if (low == 1)
            window |= 1u << kAceHigh;
        if ((ranks & ~window) == 0)
            ++windows;
    }
    return windows;
}

struct Kept {
    int wildDealt = 0;
    int wild = 0;
    int naturals = 0;
    std::array<int, kSlotCount> rank{};
    std::array<int, kSlotCount> suit{};
};

Kept KeptCards(const Game& game, std::span<const uint8_t, kSlotCount> faces, unsigned hold) {
    Kept kept;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        const bool wild = IsWild(game, faces[slot]);
        kept.wildDealt += wild ? 1 : 0;
        if (((hold >> slot) & 1u) == 0)
            continue;
        if (wild) {
            ++kept.wild;
        } else {
            kept.rank[static_cast<size_t>(kept.naturals)] = RankOf(faces[slot]);
            kept.suit[static_cast<size_t>(kept.naturals)] = faces[slot] / 13;
            ++kept.naturals;
        }
    }
    return kept;
}

std::optional<HoldPattern> OfAKind(const Game& game, const Kept& kept, HoldPattern pattern) {
    std::array<int, kAceHigh + 1> count{};
    int distinct = 0;
    for (int i = 0; i < kept.naturals; ++i)
        distinct += count[static_cast<size_t>(kept.rank[static_cast<size_t>(i)])]++ == 0 ? 1 : 0;
    if (distinct == 1) {
        const int rank = kept.rank[0];
        const int size = kept.naturals + kept.wild;
        pattern.group = size == 2 ? PatternGroup::Pair : PatternGroup::Made;
        pattern.item = static_cast<uint16_t>(
            size == 2 ? rank : (size == 3 ? kMadeTrips : kMadeQuads) + rank);
        return pattern;
    }
    if (distinct != 2 || kept.wild > 0 || kept.naturals != 4)
        return std::nullopt;
    int three = 0;
    int kicker = 0;
    for (int rank = 2; rank <= kAceHigh; ++rank) {
        if (count[static_cast<size_t>(rank)] == 2) {
            pattern.group = PatternGroup::Made;
            pattern.item = kMadeTwoPair;
            return pattern;
        }
        if (count[static_cast<size_t>(rank)] == 3)
            three = rank;
        if (count[static_cast<size_t>(rank)] == 1)
            kicker = rank;
    }
    if (game.ranking == Ranking::DoubleDoubleBonus && IsBonusKicker(three, kicker)) {
        pattern.group = PatternGroup::Made;
        pattern.item = static_cast<uint16_t>(kMadeTripsKicker + three);
        return pattern;
    }
    return std::nullopt;
}

// Natural cards of different ranks, with or without wild cards.
std::optional<HoldPattern> Draw(const Game& game, const Kept& kept, HoldPattern pattern) {
    const int n = kept.naturals;
    const int size = n + kept.wild;
    const int lowestHigh = LowestHighRank(game);
    uint32_t ranks = 0;
    int high = 0;
    bool suited = true;
    bool royal = true;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        ranks |= 1u << kept.rank[i];
        high += kept.rank[i] >= lowestHigh ? 1 : 0;
        suited = suited && kept.suit[i] == kept.suit[0];
        royal = royal && kept.rank[i] >= kTen;
    }
    const auto with = [&](PatternGroup group, int item) {
        pattern.group = group;
        pattern.item = static_cast<uint16_t>(item);
        return std::optional<HoldPattern>(pattern);
    };
    if (n == 1) {
        if (kept.wild == 0)
            return kept.rank[0] >= lowestHigh ? with(PatternGroup::SingleHigh, kept.rank[0])
                                              : std::nullopt;
        // The joker beside a card is a pair of its rank.
        if (game.wild == WildCards::Joker && size == 2)
            return with(PatternGroup::Pair, kept.rank[0]);
        return std::nullopt;
    }
    const int windows = WindowsHolding(ranks);
    const int gaps = std::max(0, 6 - n - windows);
    if (suited && royal) {
        if (size == 4)
            return with(PatternGroup::RoyalFlush4, 0);
        if (size == 3)
            return with(PatternGroup::RoyalFlush3,
                        ((ranks >> kAceHigh) & 1u) << 1 | ((ranks >> kTen) & 1u));
        const int top = std::bit_width(ranks) - 1;
        const int bottom = std::countr_zero(ranks);
        return with(PatternGroup::Suited2, top * 16 + bottom);
    }
    if (suited && windows > 0 && size >= 3)
        return with(size == 4 ? PatternGroup::StraightFlush4 : PatternGroup::StraightFlush3,
                     DrawItem(size == 4 ? 0 : high, gaps));
    if (suited && size >= 3)
        return with(size == 4 ? PatternGroup::Flush4 : PatternGroup::Flush3, high);
    if (windows > 0 && size == 4)
        return with(PatternGroup::Straight4, DrawItem(high, gaps));
    if (kept.wild == 0 && high == n && size <= 3)
        return with(PatternGroup::HighCards, static_cast<int>(ranks >> 11));
    if (windows > 0 && size == 3 && kept.wild > 0)
        return with(PatternGroup::Straight3, DrawItem(high, gaps));
    return std::nullopt;
}

} // namespace

int WildCardsDealt(const Game& game, std::span<const uint8_t, kSlotCount> faces) {
    int wild = 0;
    for (uint8_t face : faces)
        wild += IsWild(game, face) ? 1 : 0;
    return wild;
}

std::optional<HoldPattern> PatternOfHold(const Game& game, std::span<const uint8_t, kSlotCount> faces,
                                         unsigned hold) {
    const Kept kept = KeptCards(game, faces, hold);
    if (kept.wild < kept.wildDealt)
        return std::nullopt;
    HoldPattern pattern;
    pattern.section = static_cast<uint8_t>(kept.wildDealt);
    const int size = kept.naturals + kept.wild;
    if (size == 0) {
        pattern.group = PatternGroup::Discard;
        return pattern;
    }
    if (kept.naturals == 0) {
        pattern.group = PatternGroup::WildOnly;
        return pattern;
    }
    if (size == kSlotCount) {
        const int category = RankCategory(game, faces);
        if (!IsMadeCategory(game, category))
            return std::nullopt;
        pattern.group = PatternGroup::Made;
        pattern.item = static_cast<uint16_t>(kMadePat + category);
        return pattern;
    }
    uint32_t seen = 0;
    for (int i = 0; i < kept.naturals; ++i) {
        const uint32_t bit = 1u << kept.rank[static_cast<size_t>(i)];
        if ((seen & bit) != 0)
            return OfAKind(game, kept, pattern);
        seen |= bit;
    }
    if (kept.naturals == 1 && kept.wild > 0 && game.wild != WildCards::Joker)
        return std::nullopt;
    return Draw(game, kept, pattern);
}

uint32_t HoldPreference(std::span<const uint8_t, kSlotCount> faces, unsigned hold) {
    std::array<int, kSlotCount> ranks{};
    int kept = 0;
    int naturals = 0;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        if (((hold >> slot) & 1u) == 0)
            continue;
        ++kept;
        if (faces[slot] < kCardCount)
            ranks[static_cast<size_t>(naturals++)] = RankOf(faces[slot]);
    }
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    uint32_t preference = static_cast<uint32_t>(kSlotCount - kept);
    for (int rank : ranks)
        preference = preference << 4 | static_cast<uint32_t>(rank);
    return preference;
}

// ---- words ------------------------------------------------------------------

namespace {

std::string RankWord(int rank, bool plural) {
    static constexpr std::array<std::string_view, 5> kFaces{"ten", "jack", "queen", "king", "ace"};
    if (rank < kTen || (plural && rank == kTen))
        return std::to_string(rank) + (plural ? "s" : "");
    const std::string word(kFaces[static_cast<size_t>(rank - kTen)]);
    return plural ? word + "s" : word;
}

// "a", "a or b", "a, b or c".
std::string JoinList(const std::vector<std::string>& parts, std::string_view last = " or ") {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 == parts.size() ? std::string(last) : std::string(", ");
        text += parts[i];
    }
    return text;
}

// Ranks named as players do: "aces", "jacks or better", "2s, 3s or 4s",
// "2s to 10s".
std::string RanksText(std::vector<int> ranks) {
    std::sort(ranks.begin(), ranks.end());
    std::vector<std::string> runs;
    for (size_t i = 0; i < ranks.size();) {
        size_t j = i + 1;
        while (j < ranks.size() && ranks[j] == ranks[j - 1] + 1)
            ++j;
        const int first = ranks[i];
        const int last = ranks[j - 1];
        const size_t length = j - i;
        if (length == 1) {
            runs.push_back(RankWord(first, true));
        } else if (last == kAceHigh) {
            runs.push_back(RankWord(first, true) + " or better");
        } else if (length <= 3) {
            std::vector<std::string> words;
            for (size_t k = i; k < j; ++k)
                words.push_back(RankWord(ranks[k], true));
            runs.push_back(JoinList(words));
        } else {
            runs.push_back(RankWord(first, true) + " to " + RankWord(last, true));
        }
        i = j;
    }
    return JoinList(runs);
}

// "no gap", "1 gap", "at most 2 gaps", "1 or 2 gaps".
std::string CountText(std::vector<int> counts, std::string_view one, std::string_view many) {
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    if (counts.size() == 1)
        return counts[0] == 0   ? "no " + std::string(one)
               : counts[0] == 1 ? "1 " + std::string(one)
                                : std::to_string(counts[0]) + " " + std::string(many);
    if (counts.front() == 0 && counts.back() == static_cast<int>(counts.size()) - 1)
        return "at most " + std::to_string(counts.back()) + " " +
               std::string(counts.back() == 1 ? one : many);
    std::vector<std::string> numbers;
    for (int count : counts)
        numbers.push_back(std::to_string(count));
    return JoinList(numbers) + " " + std::string(many);
}

bool SameSet(std::vector<uint16_t> a, std::vector<uint16_t> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return a == b;
}

std::vector<int> Ranks(std::span<const uint16_t> items, uint16_t base) {
    std::vector<int> ranks;
    for (uint16_t item : items)
        if (item >= base && item < base + 0x100)
            ranks.push_back(item - base);
    return ranks;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    if (!lowered.empty() && lowered[0] >= 'A' && lowered[0] <= 'Z')
        lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
    return lowered;
}

std::string MadeWords(const Game& game, std::span<const uint16_t> items,
                      std::span<const uint16_t> possible) {
    std::vector<std::string> parts;
    std::vector<uint16_t> bases;
    for (uint16_t item : items) {
        const uint16_t base = static_cast<uint16_t>(item & 0xFF00);
        if (base == kMadePat) {
            parts.push_back(Lowered(game.categories[item - kMadePat].name));
            continue;
        }
        if (std::find(bases.begin(), bases.end(), base) != bases.end())
            continue;
        bases.push_back(base);
        const std::vector<int> ranks = Ranks(items, base);
        const bool every = SameSet(std::vector<uint16_t>(ranks.begin(), ranks.end()),
                                   [&] {
                                       const auto all = Ranks(possible, base);
                                       return std::vector<uint16_t>(all.begin(), all.end());
                                   }());
        if (base == kMadeTwoPair) {
            parts.emplace_back("two pair");
        } else if (base == kMadeTripsKicker) {
            std::vector<int> low;
            for (int rank : ranks)
                if (rank == kAceHigh)
                    parts.emplace_back("three aces with a 2, 3 or 4");
                else
                    low.push_back(rank);
            if (!low.empty())
                parts.push_back("three " + RanksText(low) + " with an ace, 2, 3 or 4");
        } else {
            const std::string count = base == kMadeTrips ? "three" : "four";
            parts.push_back(every ? count + " of a kind" : count + " " + RanksText(ranks));
        }
    }
    return JoinList(parts);
}

std::string PairWords(const Game& game, std::span<const uint16_t> items,
                      std::span<const uint16_t> possible) {
    const std::vector<int> ranks = Ranks(items, 0);
    std::vector<uint16_t> low;
    for (uint16_t item : possible)
        if (item < LowestHighRank(game))
            low.push_back(item);
    if (SameSet({items.begin(), items.end()}, {possible.begin(), possible.end()}))
        return "any pair";
    if (!low.empty() && low.size() < possible.size() && SameSet({items.begin(), items.end()}, low))
        return "low pair";
    return "pair of " + RanksText(ranks);
}

std::string RoyalThreeWords(std::span<const uint16_t> items) {
    const std::vector<uint16_t> set(items.begin(), items.end());
    if (SameSet(set, {2, 3}))
        return "three to a royal flush with an ace";
    if (SameSet(set, {0, 1}))
        return "three to a royal flush without an ace";
    if (SameSet(set, {1, 3}))
        return "three to a royal flush with a ten";
    if (SameSet(set, {0, 2}))
        return "three to a royal flush without a ten";
    static constexpr std::array<std::string_view, 4> kKinds{
        "without an ace or a ten", "with a ten and no ace", "with an ace and no ten",
        "with an ace and a ten"};
    std::vector<std::string> parts;
    for (uint16_t item : items)
        parts.emplace_back(kKinds[item & 3u]);
    return "three to a royal flush " + JoinList(parts);
}

std::string CardsWords(uint32_t ranks) {
    std::string text;
    for (int rank = kAceHigh; rank >= 2; --rank)
        if ((ranks >> rank) & 1u)
            text += (text.empty() ? "" : "\u2013") + RankWord(rank, false);
    return text;
}

// Four to a straight or a straight flush: by gaps, each with its high cards.
std::string FourDrawWords(std::string_view kind, std::span<const uint16_t> items,
                          std::span<const uint16_t> possible, bool highCardsCount) {
    std::vector<std::string> parts;
    std::vector<int> gapsDone;
    for (uint16_t item : items) {
        const int gaps = GapsOf(item);
        if (std::find(gapsDone.begin(), gapsDone.end(), gaps) != gapsDone.end())
            continue;
        gapsDone.push_back(gaps);
        std::string part = gaps == 0   ? "an outside " + std::string(kind)
                           : gaps == 1 ? "an inside " + std::string(kind)
                                       : "a " + std::string(kind) + " with " +
                                             std::to_string(gaps) + " gaps";
        std::vector<uint16_t> high;
        std::vector<uint16_t> allHigh;
        for (uint16_t other : items)
            if (GapsOf(other) == gaps)
                high.push_back(static_cast<uint16_t>(HighOf(other)));
        for (uint16_t other : possible)
            if (GapsOf(other) == gaps)
                allHigh.push_back(static_cast<uint16_t>(HighOf(other)));
        if (highCardsCount && !SameSet(high, allHigh))
            part += " with " + CountText({high.begin(), high.end()}, "high card", "high cards");
        parts.push_back(part);
    }
    return "four to " + JoinList(parts);
}

// Three to a straight or a straight flush: by high cards, each with its gaps.
std::string ThreeDrawWords(std::string_view kind, std::span<const uint16_t> items,
                           bool highCardsCount) {
    std::vector<std::string> parts;
    std::vector<int> highDone;
    for (uint16_t item : items) {
        const int high = highCardsCount ? HighOf(item) : 0;
        if (std::find(highDone.begin(), highDone.end(), high) != highDone.end())
            continue;
        highDone.push_back(high);
        std::vector<int> gaps;
        for (uint16_t other : items)
            if (!highCardsCount || HighOf(other) == high)
                gaps.push_back(GapsOf(other));
        const std::string gapText = CountText(gaps, "gap", "gaps");
        parts.push_back(highCardsCount ? CountText({high}, "high card", "high cards") + " and " +
                                             gapText
                                       : gapText);
    }
    return "three to a " + std::string(kind) + " with " + JoinList(parts, ", or ");
}

std::string SectionName(const Game& game, int section) {
    static constexpr std::array<std::string_view, 5> kDeuces{
        "No deuce", "One deuce", "Two deuces", "Three deuces", "Four deuces"};
    if (game.wild == WildCards::Deuces)
        return std::string(kDeuces[static_cast<size_t>(std::clamp(section, 0, 4))]);
    if (game.wild == WildCards::Joker)
        return section > 0 ? "With the joker" : "No joker";
    return "";
}

std::string GroupWords(const Game& game, int section, PatternGroup group,
                       std::span<const uint16_t> items, std::span<const uint16_t> possible) {
    const bool every = SameSet({items.begin(), items.end()}, {possible.begin(), possible.end()});
    const bool highCardsCount = LowestHighRank(game) <= kAceHigh;
    switch (group) {
    case PatternGroup::Made:
        return MadeWords(game, items, possible);
    case PatternGroup::Pair:
        return PairWords(game, items, possible);
    case PatternGroup::RoyalFlush4:
        return "four to a royal flush";
    case PatternGroup::RoyalFlush3:
        return every ? "three to a royal flush" : RoyalThreeWords(items);
    case PatternGroup::Suited2: {
        if (every && items.size() > 1)
            return "any two suited cards from 10 to ace";
        std::vector<std::string> parts;
        for (uint16_t item : items)
            parts.push_back(CardsWords(1u << (item / 16) | 1u << (item % 16)));
        return "suited " + JoinList(parts);
    }
    case PatternGroup::StraightFlush4:
        return every ? "four to a straight flush"
                     : FourDrawWords("straight flush", items, possible, false);
    case PatternGroup::StraightFlush3:
        return every ? "three to a straight flush"
                     : ThreeDrawWords("straight flush", items, highCardsCount);
    case PatternGroup::Flush4:
    case PatternGroup::Flush3: {
        const std::string draw =
            group == PatternGroup::Flush4 ? "four to a flush" : "three to a flush";
        if (every)
            return draw;
        std::vector<int> high(items.begin(), items.end());
        return draw + " with " + CountText(high, "high card", "high cards");
    }
    case PatternGroup::Straight4:
        return every ? "four to a straight"
                     : FourDrawWords("straight", items, possible, highCardsCount);
    case PatternGroup::Straight3:
        return every ? "three to a straight" : ThreeDrawWords("straight", items, highCardsCount);
    case PatternGroup::HighCards: {
        std::vector<std::string> parts;
        for (uint16_t item : items)
            parts.push_back(CardsWords(uint32_t{item} << 11));
        return JoinList(parts) + " unsuited";
    }
    case PatternGroup::SingleHigh: {
        std::vector<std::string> parts;
        for (uint16_t item : items)
            parts.push_back(RankWord(item, false));
        return JoinList(parts) + " alone";
    }
    case PatternGroup::WildOnly:
        if (game.wild == WildCards::Joker)
            return "the joker alone";
        return section > 1 ? "the deuces alone" : "the deuce alone";
    case PatternGroup::Discard:
        break;
    }
    return "discard everything";
}

// The order a line names its patterns in: made hands from the best down,
// single cards from the jack up, other cards from the highest down.
std::vector<uint16_t> InWordOrder(PatternGroup group, std::span<const uint16_t> items) {
    std::vector<uint16_t> sorted(items.begin(), items.end());
    const auto rank = [group](uint16_t item) {
        if (group == PatternGroup::SingleHigh)
            return -int{item};
        if (group != PatternGroup::Made)
            return int{item};
        const int base = item & 0xFF00;
        if (base == kMadePat)
            return 0x10000 + item;
        static constexpr std::array<int, 4> kOrder{kMadeQuads, kMadeTripsKicker, kMadeTrips,
                                                   kMadeTwoPair};
        const auto at = std::find(kOrder.begin(), kOrder.end(), base) - kOrder.begin();
        return 0x8000 - static_cast<int>(at) * 0x1000 + (item & 0xFF);
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](uint16_t a, uint16_t b) { return rank(a) > rank(b); });
    return sorted;
}

} // namespace

std::string PatternWords(const Game& game, int section, PatternGroup group,
                         std::span<const uint16_t> items, std::span<const uint16_t> possible) {
    const std::vector<uint16_t> sorted = InWordOrder(group, items);
    std::string words = GroupWords(game, section, group, sorted, possible);
    const std::string name = SectionName(game, section);
    if (!name.empty())
        return name + ": " + words;
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z')
        words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

} // namespace kestrel
