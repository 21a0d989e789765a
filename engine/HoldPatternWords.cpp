// SPDX-License-Identifier: GPL-3.0-or-later
// The words of hold patterns and of the lines of a strategy chart.
#include "engine/GameRanking.h"
#include "engine/HoldPatternItems.h"
#include "engine/HoldPatterns.h"

#include <algorithm>
#include <array>
#include <bit>

namespace kestrel {

using namespace hold_patterns;

namespace {

std::string RankWord(int rank, bool plural, bool tenInWords = false) {
    static constexpr std::array<std::string_view, 5> kFaces{"ten", "jack", "queen", "king", "ace"};
    if (rank < kTen || (rank == kTen && !tenInWords))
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
// "2s to 10s"; one card of them: "an ace", "a jack or better", "a 2, 3 or
// 4", "a 2 to 10".
std::string RanksText(std::vector<int> ranks, bool plural = true) {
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
            runs.push_back(RankWord(first, plural));
        } else if (last == kAceHigh) {
            runs.push_back(RankWord(first, plural) + " or better");
        } else if (length <= 3) {
            // Named one by one, in the same list as the other runs.
            for (size_t k = i; k < j; ++k)
                runs.push_back(RankWord(ranks[k], plural));
        } else {
            runs.push_back(RankWord(first, plural) + " to " + RankWord(last, plural));
        }
        i = j;
    }
    const std::string text = JoinList(runs);
    if (plural)
        return text;
    const bool vowel = text.starts_with("a") || text.starts_with("8");
    return (vowel ? "an " : "a ") + text;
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

// The ranks a line's items of one kind (kMadeTrips, ..., or 0 for pairs)
// stand for.
std::vector<int> RanksOf(const Game& game, std::span<const uint16_t> items, uint16_t base) {
    std::vector<int> ranks;
    for (uint16_t item : items)
        if (item >= base && item < base + 0x100)
            for (int rank : RanksOfGroup(game, item - base, base == 0))
                ranks.push_back(rank);
    std::sort(ranks.begin(), ranks.end());
    return ranks;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    if (!lowered.empty() && lowered[0] >= 'A' && lowered[0] <= 'Z')
        lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
    return lowered;
}

uint8_t FaceOfRank(int rank, int suit) {
    return static_cast<uint8_t>(suit * 13 + (rank == kAceHigh ? 0 : rank - 1));
}

// A rank for the other cards of a sample hand: a king, or a queen beside kings.
int OtherRank(int rank, int nth) {
    static constexpr std::array<int, 3> kRanks{13, 12, 9};
    int found = 0;
    for (int other : kRanks)
        if (other != rank && found++ == nth)
            return other;
    return 8;
}

// The category a made item amounts to, from a sample hand.
int CategoryOfMade(const Game& game, uint16_t item) {
    const int base = item & 0xFF00;
    const int rank = item & 0xFF;
    std::array<uint8_t, kSlotCount> hand{};
    switch (base) {
    case kMadePat:
        return rank;
    case kMadeFive:
        for (int c = 0; c < game.CategoryCount(); ++c)
            if (game.categories[static_cast<size_t>(c)].key == std::string_view("five_of_a_kind"))
                return c;
        return 0;
    case kMadeQuads:
        hand = {FaceOfRank(rank, 0), FaceOfRank(rank, 1), FaceOfRank(rank, 2), FaceOfRank(rank, 3),
                FaceOfRank(OtherRank(rank, 0), 0)};
        break;
    case kMadeTrips:
    case kMadeTripsKicker:
        hand = {FaceOfRank(rank, 1), FaceOfRank(rank, 2), FaceOfRank(rank, 3),
                FaceOfRank(OtherRank(rank, 0), 0), FaceOfRank(OtherRank(rank, 1), 0)};
        break;
    default:
        hand = {FaceOfRank(13, 0), FaceOfRank(13, 1), FaceOfRank(12, 0), FaceOfRank(12, 1),
                FaceOfRank(9, 2)};
        break;
    }
    return RankCategory(game, hand);
}

// Made hands from the best down: by the category each amounts to, a four
// above what draws to it.
int MadeOrder(const Game& game, uint16_t item) {
    static constexpr std::array<int, 6> kKinds{kMadeTwoPair, kMadeTrips, kMadeTripsKicker,
                                               kMadeQuads,   kMadeFive,  kMadePat};
    const auto kind = std::find(kKinds.begin(), kKinds.end(), item & 0xFF00) - kKinds.begin();
    return CategoryOfMade(game, item) * 8 + static_cast<int>(kind);
}

std::string MadeWords(const Game& game, std::span<const uint16_t> items,
                      std::span<const uint16_t> possible) {
    std::vector<std::string> parts;
    std::vector<int> kindsDone;
    for (uint16_t item : items) {
        const uint16_t base = static_cast<uint16_t>(item & 0xFF00);
        if (base == kMadePat) {
            // A hand that draws to better is named whole when all five are kept.
            const int category = item - kMadePat;
            parts.push_back(Lowered(game.categories[static_cast<size_t>(category)].name) +
                            (IsMadeCategory(game, category) ? "" : " kept whole"));
            continue;
        }
        if (std::find(kindsDone.begin(), kindsDone.end(), base) != kindsDone.end())
            continue;
        kindsDone.push_back(base);
        if (base == kMadeFive) {
            const auto has = [&items](int wanted) {
                return std::find(items.begin(), items.end(), wanted) != items.end();
            };
            const bool high = has(kMadeFive + 1), low = has(kMadeFive);
            const int lowest = NaturalRanks(game).empty() ? 2 : NaturalRanks(game).front();
            parts.push_back(high && low ? std::string("five of a kind")
                            : high      ? std::string("five of a kind of 10s to aces")
                                   : "five of a kind of " + std::to_string(lowest) + "s to 9s");
            continue;
        }
        const std::vector<int> ranks = RanksOf(game, items, base);
        const bool every = ranks == RanksOf(game, possible, base) || ranks == NaturalRanks(game);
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

std::string PairWords(const Game& game, int section, std::span<const uint16_t> items,
                      std::span<const uint16_t> possible) {
    if (section > 0)
        return (game.wild != WildCards::Joker ? "the deuce and "
                : section > 1                 ? "the jokers and "
                                              : "the joker and ") +
               RanksText({items.begin(), items.end()}, false);
    const std::vector<int> ranks = RanksOf(game, items, 0);
    const std::vector<int> natural = NaturalRanks(game);
    std::vector<int> low;
    for (int rank : natural)
        if (rank < LowestHighRank(game))
            low.push_back(rank);
    if (ranks == natural || ranks == RanksOf(game, possible, 0))
        return "any pair";
    if (low.size() < natural.size() && ranks == low)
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
            text += (text.empty() ? "" : "\u2013") + RankWord(rank, false, true);
    return text;
}

// Four to a straight or a straight flush: by gaps, each with its high cards.
std::string FourDrawWords(std::string_view kind, std::span<const uint16_t> items,
                          std::span<const uint16_t> possible, bool highCardsCount) {
    std::vector<int> gapsDone;
    std::vector<std::string> highText; // for each of gapsDone, "" when every count is there
    for (uint16_t item : items) {
        const int gaps = GapsOf(item);
        if (std::find(gapsDone.begin(), gapsDone.end(), gaps) != gapsDone.end())
            continue;
        gapsDone.push_back(gaps);
        std::vector<uint16_t> high;
        std::vector<uint16_t> allHigh;
        for (uint16_t other : items)
            if (GapsOf(other) == gaps)
                high.push_back(static_cast<uint16_t>(HighOf(other)));
        for (uint16_t other : possible)
            if (GapsOf(other) == gaps)
                allHigh.push_back(static_cast<uint16_t>(HighOf(other)));
        highText.push_back(
            highCardsCount && !SameSet(high, allHigh)
                ? " with " + CountText({high.begin(), high.end()}, "high card", "high cards")
                : "");
    }
    // Several gaps and no high cards to tell apart: "with 1, 2 or 3 gaps".
    if (gapsDone.size() > 1 &&
        std::all_of(highText.begin(), highText.end(), [](const auto& t) { return t.empty(); }))
        return "four to a " + std::string(kind) + " with " + CountText(gapsDone, "gap", "gaps");
    std::vector<std::string> parts;
    for (size_t i = 0; i < gapsDone.size(); ++i) {
        const int gaps = gapsDone[i];
        parts.push_back(
            (gaps == 0   ? "an outside " + std::string(kind)
             : gaps == 1 ? "an inside " + std::string(kind)
                         : "a " + std::string(kind) + " with " + std::to_string(gaps) + " gaps") +
            highText[i]);
    }
    return "four to " + JoinList(parts);
}

// How the high cards of three to a straight flush compare with its gaps,
// when a line takes exactly the possible patterns of one comparison.
std::optional<std::string> HighAgainstGaps(std::span<const uint16_t> items,
                                           std::span<const uint16_t> possible) {
    struct Comparison {
        std::string_view words;
        bool (*holds)(int high, int gaps);
    };
    static constexpr std::array<Comparison, 4> kComparisons{{
        {"at least as many high cards as gaps", [](int h, int g) { return h >= g; }},
        {"one gap more than high cards", [](int h, int g) { return g == h + 1; }},
        {"at most one gap more than high cards", [](int h, int g) { return g <= h + 1; }},
        {"fewer high cards than gaps", [](int h, int g) { return h < g; }},
    }};
    for (const Comparison& comparison : kComparisons) {
        std::vector<uint16_t> fitting;
        for (uint16_t item : possible)
            if (comparison.holds(HighOf(item), GapsOf(item)))
                fitting.push_back(item);
        if (!fitting.empty() && SameSet(fitting, {items.begin(), items.end()}))
            return std::string(comparison.words);
    }
    return std::nullopt;
}

// Three to a straight or a straight flush: by high cards, each with its gaps.
std::string ThreeDrawWords(std::string_view kind, std::span<const uint16_t> items,
                           std::span<const uint16_t> possible, bool highCardsCount) {
    if (highCardsCount)
        if (const auto comparison = HighAgainstGaps(items, possible))
            return "three to a " + std::string(kind) + " with " + *comparison;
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
        parts.push_back(highCardsCount
                            ? CountText({high}, "high card", "high cards") + " and " + gapText
                            : gapText);
    }
    return "three to a " + std::string(kind) + " with " + JoinList(parts, ", or ");
}

// Four or three to a straight or a straight flush; a line of every such
// pattern needs no more words.
std::string DrawWords(int cards, std::string_view kind, std::span<const uint16_t> items,
                      std::span<const uint16_t> possible, bool highCardsCount) {
    if (SameSet({items.begin(), items.end()}, {possible.begin(), possible.end()}))
        return (cards == 4   ? "four to a "
                : cards == 3 ? "three to a "
                             : "two to a ") +
               std::string(kind);
    if (cards == 2) {
        std::vector<int> gaps;
        for (uint16_t item : items)
            gaps.push_back(GapsOf(item));
        return "two to a " + std::string(kind) + " with " + CountText(gaps, "gap", "gaps");
    }
    return cards == 4 ? FourDrawWords(kind, items, possible, highCardsCount)
                      : ThreeDrawWords(kind, items, possible, highCardsCount);
}

std::string SectionName(const Game& game, int section) {
    static constexpr std::array<std::string_view, 5> kDeuces{"No deuce", "One deuce", "Two deuces",
                                                             "Three deuces", "Four deuces"};
    if (game.wild == WildCards::Deuces)
        return std::string(kDeuces[static_cast<size_t>(std::clamp(section, 0, 4))]);
    static constexpr std::array<std::string_view, 3> kJokers{"No joker", "One joker", "Two jokers"};
    if (game.wild == WildCards::Joker && game.deckCount > kJokerDeckCount)
        return std::string(kJokers[static_cast<size_t>(std::clamp(section, 0, 2))]);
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
        return PairWords(game, section, items, possible);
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
    case PatternGroup::StraightFlush2:
        return DrawWords(2, "straight flush", items, possible, false);
    case PatternGroup::StraightFlush4:
        return DrawWords(4, "straight flush", items, possible, false);
    case PatternGroup::StraightFlush3:
        return DrawWords(3, "straight flush", items, possible, highCardsCount);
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
        return DrawWords(4, "straight", items, possible, highCardsCount);
    case PatternGroup::Straight3:
        return DrawWords(3, "straight", items, possible, highCardsCount);
    case PatternGroup::HighCards: {
        std::vector<std::string> parts;
        for (uint16_t item : items)
            parts.push_back(CardsWords(uint32_t{item} << 11));
        return JoinList(parts) + " unsuited";
    }
    case PatternGroup::SingleHigh: {
        std::vector<std::string> parts;
        for (uint16_t item : items)
            parts.push_back(RankWord(item, false, true));
        return JoinList(parts) + " alone";
    }
    case PatternGroup::WildOnly:
        if (game.wild == WildCards::Joker)
            return section > 1 ? "the jokers alone" : "the joker alone";
        return section > 1 ? "the deuces alone" : "the deuce alone";
    case PatternGroup::Discard:
        break;
    }
    return "discard everything";
}

// The order a line names its patterns in: made hands from the best down,
// single cards from the jack up, other cards from the highest down.
std::vector<uint16_t> InWordOrder(const Game& game, PatternGroup group,
                                  std::span<const uint16_t> items) {
    std::vector<uint16_t> sorted(items.begin(), items.end());
    const auto order = [&](uint16_t item) {
        if (group == PatternGroup::Made)
            return MadeOrder(game, item);
        return group == PatternGroup::SingleHigh ? -int{item} : int{item};
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](uint16_t a, uint16_t b) { return order(a) > order(b); });
    return sorted;
}

} // namespace

std::string PatternWords(const Game& game, int section, PatternGroup group,
                         std::span<const uint16_t> items, std::span<const uint16_t> possible) {
    const std::vector<uint16_t> sorted = InWordOrder(game, group, items);
    std::string words = GroupWords(game, section, group, sorted, possible);
    const std::string name = SectionName(game, section);
    if (!name.empty())
        return name + ": " + words;
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z')
        words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

std::string PatternName(const Game& game, const HoldPattern& pattern) {
    const std::array<uint16_t, 1> item{pattern.item};
    return PatternWords(game, pattern.section, pattern.group, item, {});
}

} // namespace kestrel
