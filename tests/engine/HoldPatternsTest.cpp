// SPDX-License-Identifier: GPL-3.0-or-later
// The words of holds in every game, and how a chart plays a deal: the first
// line it contains, then more cards, then the lower cards, each deal only by
// the lines of its own number of wild cards.
#include "engine/HoldPatterns.h"

#include "engine/StrategyChart.h"
#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/GameFixtures.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace kestrel;

namespace {

using test::Faces;
using test::GameNamed;
using test::HoldOf;

std::optional<HoldPattern> PatternOf(const char* game, const char* hand, const char* hold) {
    return PatternOfHold(GameNamed(game), Faces(hand), HoldOf(hold));
}

struct NamedHold {
    const char* game;
    const char* hand;
    const char* hold;
    const char* words;
};

void PrintTo(const NamedHold& c, std::ostream* os) {
    *os << c.game << " " << c.hand << " " << c.hold;
}

class HoldInWords : public ::testing::TestWithParam<NamedHold> {};

TEST_P(HoldInWords, IsNamedAsPlayersNameIt) {
    const NamedHold& c = GetParam();
    const auto pattern = PatternOf(c.game, c.hand, c.hold);
    ASSERT_TRUE(pattern.has_value());
    EXPECT_EQ(PatternName(GameNamed(c.game), *pattern), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, HoldInWords,
    ::testing::Values(
        NamedHold{"kestrel", "AS KS QS JS TS", "11111", "Royal flush"},
        NamedHold{"jacks-or-better", "AS KS QS JS 9H", "11110", "Four to a royal flush"},
        NamedHold{"jacks-or-better", "9H 9D 9S 9C 2C", "11110", "Four of a kind"},
        NamedHold{"jacks-or-better", "JS JD 2C 5H 9S", "11000", "Pair of jacks or better"},
        NamedHold{"jacks-or-better", "5S 5D 2C 8H KC", "11000", "Low pair"},
        NamedHold{"jacks-or-better", "2S 5S 8S JS KD", "11110", "Four to a flush with 1 high card"},
        NamedHold{"jacks-or-better", "TD JC QH KS 4D", "11110",
                  "Four to an outside straight with 3 high cards"},
        NamedHold{"jacks-or-better", "AD KC QH JS 4D", "11110",
                  "Four to an inside straight with 4 high cards"},
        NamedHold{"jacks-or-better", "9S TS JS 2D 3C", "11100",
                  "Three to a straight flush with 1 high card and no gap"},
        // The ace low fits one straight only: two gaps.
        NamedHold{"jacks-or-better", "AS 2S 3S 9D KC", "11100",
                  "Three to a straight flush with 1 high card and 2 gaps"},
        NamedHold{"jacks-or-better", "QS JS 4D 7C 9H", "11000", "Suited queen\u2013jack"},
        NamedHold{"jacks-or-better", "TH JH 4D 7C 9S", "11000", "Suited jack\u2013ten"},
        NamedHold{"jacks-or-better", "KS QD JC 5H 2C", "11100",
                  "King\u2013queen\u2013jack unsuited"},
        NamedHold{"jacks-or-better", "KS 7D 4C 5H 2C", "10000", "King alone"},
        NamedHold{"jacks-or-better", "TS 7D 4C 5H 2C", "10000", "Ten alone"},
        // Five cards that would rather draw, kept as they are.
        NamedHold{"jacks-or-better", "9H 9D 9S 9C 2C", "11111", "Four of a kind kept whole"},
        NamedHold{"kestrel", "AS 2S 3S 4S AD", "11111", "Jacks or better kept whole"},
        NamedHold{"jacks-or-better", "2S 5S 8S 7D KD", "00000", "Discard everything"},
        // Pairs and fours by the ranks the bonus games pay apart.
        NamedHold{"bonus-poker", "5S 5D 2C 8H KC", "11000", "Pair of 5s to 10s"},
        NamedHold{"bonus-poker", "2S 2D 7C 8H KC", "11000", "Pair of 2s, 3s or 4s"},
        NamedHold{"bonus-poker", "KS KD 7C 8H 2C", "11000", "Pair of jacks, queens or kings"},
        NamedHold{"bonus-poker", "AH AD AS AC 2C", "11110", "Four aces"},
        NamedHold{"double-double-bonus", "AS AD AC 3H KC", "11110", "Three aces with a 2, 3 or 4"},
        NamedHold{"double-double-bonus", "3S 3D 3C AH KC", "11110",
                  "Three 2s, 3s or 4s with an ace, 2, 3 or 4"},
        NamedHold{"triple-double-bonus", "AS AD AC 3H KC", "11110", "Three aces with a 2, 3 or 4"},
        NamedHold{"super-aces", "AS AD 7C 8H KC", "11000", "Pair of aces"},
        // Aces and Faces pays fours of aces, of jacks to kings and of 2s to 10s apart.
        NamedHold{"aces-and-faces", "TS TD 2C 8H KC", "11000", "Low pair"},
        NamedHold{"aces-and-faces", "QS QD QC QH 2C", "11110", "Four jacks, queens or kings"},
        NamedHold{"aces-and-faces", "AS AD AC 8H 2C", "11100", "Three aces"},
        NamedHold{"aces-and-faces", "5S 5D 5C 8H 2C", "11100", "Three 2s to 10s"},
        // Wild cards count in the pattern; the section names them.
        NamedHold{"deuces-wild", "2S 5H 6H 7H KC", "11110",
                  "One deuce: four to an outside straight flush"},
        NamedHold{"deuces-wild", "2S 3H 4H 5H KC", "11110",
                  "One deuce: four to a straight flush with 2 gaps"},
        NamedHold{"deuces-wild", "2S 7H 8H 9H TH", "11111", "One deuce: straight flush"},
        NamedHold{"deuces-wild", "2S 7H 7D 9C KC", "11100", "One deuce: three of a kind"},
        NamedHold{"deuces-wild", "2S 2D 9C 7H KC", "11000", "Two deuces: the deuces alone"},
        NamedHold{"deuces-wild", "2S 2D 9C 7H KC", "11100", "Two deuces: three of a kind"},
        // Ace-3 fits only the straight with the 2 in it: every straight is missing.
        NamedHold{"deuces-wild", "2S 2D AH 3H KC", "11110",
                  "Two deuces: four to a straight flush with 4 gaps"},
        NamedHold{"deuces-wild", "2S 7H 9D 4C KC", "11000", "One deuce: the deuce and a 7"},
        NamedHold{"deuces-wild", "5S 5D 9C 7H KC", "11000", "No deuce: any pair"},
        NamedHold{"joker-poker", "JK 7D 2C 9H KC", "11000", "With the joker: the joker and a 7"},
        NamedHold{"joker-poker", "JK AD 2C 9H 4C", "11000", "With the joker: the joker and an ace"},
        NamedHold{"joker-poker", "JK QD JD 9H 4C", "11100",
                  "With the joker: three to a royal flush without an ace or a ten"},
        NamedHold{"joker-poker", "KS KD 2C 9H 4C", "11000", "No joker: pair of kings or better"},
        // Two jokers: each is wild, a card beside both told apart by rank.
        NamedHold{"double-joker", "JK JK 7D 2C KH", "11100", "Two jokers: the jokers and a 7"},
        NamedHold{"double-joker", "JK JK 7D 2C KH", "11000", "Two jokers: the jokers alone"},
        NamedHold{"double-joker", "JK 7D 2C 9H KC", "11000", "One joker: the joker and a 7"},
        NamedHold{"double-joker", "JK 7D 2C 9H KC", "10000", "One joker: the joker alone"},
        NamedHold{"double-joker", "JK JK 9S TS 4C", "11110",
                  "Two jokers: four to an outside straight flush"},
        // No pair pays: two suited cards in a row are a draw.
        NamedHold{"double-joker", "5D 6D 9C KH 2S", "11000",
                  "No joker: two to a straight flush with no gap"},
        NamedHold{"double-joker", "5D 7D 9C KH 2S", "11000",
                  "No joker: two to a straight flush with 1 gap"},
        NamedHold{"double-joker", "KS KD 2C 9H 4C", "11000", "No joker: any pair"}));

struct LineCase {
    const char* game;
    std::vector<std::pair<const char*, const char*>> onLine;    // hands and holds
    std::vector<std::pair<const char*, const char*>> elsewhere; // of the same kind
    const char* words;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.words;
}

class ChartLineInWords : public ::testing::TestWithParam<LineCase> {};

// A line naming several patterns of one kind: listed, counted, or summed up
// when it takes every pattern of a comparison or of its kind.
TEST_P(ChartLineInWords, NamesItsPatternsTogether) {
    const LineCase& c = GetParam();
    std::vector<uint16_t> items;
    std::vector<uint16_t> possible;
    HoldPattern first;
    for (const auto& [hand, hold] : c.onLine) {
        first = *PatternOf(c.game, hand, hold);
        items.push_back(first.item);
        possible.push_back(first.item);
    }
    for (const auto& [hand, hold] : c.elsewhere)
        possible.push_back(PatternOf(c.game, hand, hold)->item);
    EXPECT_EQ(PatternWords(GameNamed(c.game), first.section, first.group, items, possible),
              c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChartLineInWords,
    ::testing::Values(
        LineCase{"jacks-or-better",
                 {{"KS QS 4D 7C 9H", "11000"}, {"KS JS 4D 7C 9H", "11000"}},
                 {{"QS JS 4D 7C 9H", "11000"}},
                 "Suited king\u2013queen or king\u2013jack"},
        LineCase{"jacks-or-better",
                 {{"2C 2D 2H 5S 9C", "11100"},
                  {"3H 7H 9H JH KH", "11111"},
                  {"5D 6C 7H 8S 9D", "11111"},
                  {"3C 3D 5H 5S 9C", "11110"}},
                 {},
                 "Flush, straight, three of a kind or two pair"},
        LineCase{"jacks-or-better",
                 {{"2S 5S 8S 9S KD", "11110"},
                  {"2S 5S 8S JS KD", "11110"},
                  {"2S 5S QS JS 3D", "11110"},
                  {"2S KS QS JS 3D", "11110"}},
                 {},
                 "Four to a flush"},
        LineCase{
            "jacks-or-better",
            {{"5S 6S 8S 2D KC", "11100"}, {"JS 8S 7S 2D 3C", "11100"}},
            {{"9S TS JS 2D 3C", "11100"}, {"5S 6S 7S 2D KC", "11100"}, {"2S 4S 6S 9D KC", "11100"}},
            "Three to a straight flush with one gap more than high cards"},
        LineCase{"jacks-or-better",
                 {{"JS JD 2C 5H 9S", "11000"}, {"5S 5D 2C 8H KC", "11000"}},
                 {},
                 "Any pair"},
        LineCase{
            "deuces-wild",
            {{"2S 6H 7H 9H KC", "11110"}, {"2S 6H 8H TH KC", "11110"}, {"2S AH 3H 4H KC", "11110"}},
            {{"2S 5H 6H 7H KC", "11110"}},
            "One deuce: four to a straight flush with 1, 2 or 3 gaps"}));

// Holds a chart never names: a low card alone, a pair with a kicker, five
// cards that pay nothing, a wild card thrown away.
TEST(HoldPatterns, SomeHoldsHaveNoPattern) {
    EXPECT_FALSE(PatternOf("jacks-or-better", "7S 3D KC 9H 2C", "10000"));
    EXPECT_FALSE(PatternOf("jacks-or-better", "JS JD 5C 5H KS", "11001"));
    EXPECT_FALSE(PatternOf("jacks-or-better", "7S 3D KC 9H 2C", "11111"));
    EXPECT_FALSE(PatternOf("deuces-wild", "2S 9D 4C 7H KC", "00000"));
    EXPECT_FALSE(PatternOf("joker-poker", "JK AS KS QS 4D", "01110"));
    // Two suited cards in a row are a draw only where two jokers can join them.
    EXPECT_FALSE(PatternOf("jacks-or-better", "5D 6D 9C KH 2S", "11000"));
    EXPECT_FALSE(PatternOf("joker-poker", "5D 6D 9C KH 2S", "11000"));
    // Every joker dealt is kept, the second as the first.
    EXPECT_FALSE(PatternOf("double-joker", "JK JK 7D 2C KH", "10100"));
    EXPECT_FALSE(PatternOf("double-joker", "JK JK 7D 2C KH", "01100"));
}

TEST(HoldPatterns, PreferenceKeepsMoreCardsThenTheLowerCards) {
    const auto faces = Faces("KS QD JC 5H 2C");
    const uint32_t kingQueenJack = HoldPreference(faces, HoldOf("11100"));
    const uint32_t queenJack = HoldPreference(faces, HoldOf("01100"));
    const uint32_t kingJack = HoldPreference(faces, HoldOf("10100"));
    const uint32_t kingQueen = HoldPreference(faces, HoldOf("11000"));
    EXPECT_LT(kingQueenJack, queenJack);
    EXPECT_LT(queenJack, kingJack);
    EXPECT_LT(kingJack, kingQueen);
    EXPECT_LT(HoldPreference(Faces("AS 5D 3C 8H 9C"), HoldOf("00010")),
              HoldPreference(Faces("AS 5D 3C 8H 9C"), HoldOf("10000")))
        << "the ace is high";
}

// A chart line made of the patterns of these holds of one deal.
ChartLine LineOf(const char* game, const char* hand, std::vector<const char*> holds) {
    ChartLine line;
    for (const char* hold : holds) {
        const auto pattern = PatternOf(game, hand, hold);
        line.section = pattern->section;
        line.group = pattern->group;
        line.items.push_back(pattern->item);
    }
    return line;
}

TEST(ChartRules, ADealIsPlayedByTheFirstLineItContains) {
    const Game& game = GameNamed("jacks-or-better");
    const char* deal = "5S 5D 8D JD KD";
    const ChartLine pair = LineOf("jacks-or-better", deal, {"11000"});
    const ChartLine flush = LineOf("jacks-or-better", deal, {"01111"});
    const ChartLine discard = LineOf("jacks-or-better", deal, {"00000"});
    EXPECT_EQ(StrategyChart(game, game.defaultPays, {pair, flush, discard}).HoldFor(Faces(deal)),
              HoldOf("11000"));
    EXPECT_EQ(StrategyChart(game, game.defaultPays, {flush, pair, discard}).HoldFor(Faces(deal)),
              HoldOf("01111"));
    EXPECT_EQ(StrategyChart(game, game.defaultPays, {discard, flush}).HoldFor(Faces(deal)), 0u);
}

TEST(ChartRules, ALineThatFitsSeveralHoldsKeepsTheLowerCards) {
    const Game& game = GameNamed("jacks-or-better");
    const char* deal = "KS QD JC 5H 2C";
    const ChartLine twoHigh = LineOf("jacks-or-better", deal, {"11000", "10100", "01100"});
    const ChartLine discard = LineOf("jacks-or-better", deal, {"00000"});
    const StrategyChart chart(game, game.defaultPays, {twoHigh, discard});
    EXPECT_EQ(chart.HoldFor(Faces(deal)), HoldOf("01100"));
    EXPECT_EQ(chart.HoldFor(Faces("KS QD 7C 5H 2C")), HoldOf("11000"));
}

// With one deuce dealt, lines for no deuce never fit: the deuce and four to
// a flush is not "No deuce: four to a flush".
TEST(ChartRules, ADealOnlyContainsTheLinesOfItsWildCards) {
    const Game& game = GameNamed("deuces-wild");
    const ChartLine naturalFlush = LineOf("deuces-wild", "3S 5H 8H JH KH", {"01111"});
    const ChartLine deuceAlone = LineOf("deuces-wild", "2S 5H 8H JH KH", {"10000"});
    const ChartLine deuceAndFlush = LineOf("deuces-wild", "2S 5H 8H JH KH", {"11110"});
    const StrategyChart chart(game, game.defaultPays, {deuceAlone, naturalFlush});
    EXPECT_EQ(chart.HoldFor(Faces("2S 5H 8H JH KH")), HoldOf("10000"));
    EXPECT_EQ(chart.HoldFor(Faces("3S 5H 8H JH KH")), HoldOf("01111"));
    const StrategyChart withFlush(game, game.defaultPays, {deuceAndFlush, deuceAlone});
    EXPECT_EQ(withFlush.HoldFor(Faces("2S 5H 8H JH KH")), HoldOf("11110"));
}

} // namespace
