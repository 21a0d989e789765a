// SPDX-License-Identifier: GPL-3.0-or-later
// Every game's table-driven ranking against the rule-by-rule one, on every
// deal of the game's deck, and the edges of each game's rules.
#include "engine/GameRanking.h"

#include "tests/engine/AnalyzerFixtures.h"
#include "tests/engine/GameFixtures.h"
#include "tests/engine/GameReferenceRanking.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace kestrel;

namespace {

using test::GameNamed;

// Deals of the whole deck ending in each category, low to high, of every
// game by its command-line name. A game of kGames missing here fails.
const std::map<std::string_view, std::vector<int64_t>>& DealCounts() {
    static const std::vector<int64_t> jacks{2'062'860, 337'920, 123'552, 54'912, 10'200,
                                            5'108,     3'744,   624,     36,     4};
    // Four of a kind split: 9 ranks 5 to king, 3 ranks 2 to 4, the aces;
    // 48 kickers each.
    static const std::vector<int64_t> bonus{2'062'860, 337'920, 123'552, 54'912, 10'200, 5'108,
                                            3'744,     432,     144,     48,     36,     4};
    // Four aces with one of 12 kickers 2 to 4; four 2s to 4s with one of 12
    // kickers ace to 4 (three ranks).
    static const std::vector<int64_t> doubleDouble{
        2'062'860, 337'920, 123'552, 54'912, 10'200, 5'108, 3'744, 432, 108, 36, 36, 12, 36, 4};
    static const std::map<std::string_view, std::vector<int64_t>> counts{
        {"kestrel", jacks},
        {"jacks-or-better", jacks},
        {"bonus-poker", bonus},
        {"double-double-bonus", doubleDouble},
        {"deuces-wild",
         {2'119'728, 355'080, 62'232, 14'472, 12'672, 31'552, 2'068, 624, 480, 48, 4}},
        // 53 cards: 2,869,685 deals. With the joker: 13 fives of a kind, 20
        // wild royals (a suit's five royal ranks less one), 144 more
        // straight flushes beside the 36 natural ones.
        {"joker-poker",
         {2'307'672, 262'956, 123'552, 137'280, 20'532, 7'804, 6'552, 3'120, 180, 20, 13, 4}},
        {"double-bonus", bonus},
        {"bonus-poker-deluxe", jacks},
        {"triple-double-bonus", doubleDouble},
        // Four of a kind split: 9 ranks 2 to 10, 3 ranks jack to king, the
        // aces; 48 kickers each.
        {"aces-and-faces", bonus},
        // 54 cards: 3,162,510 deals. Five of a kind: 13 ranks, with either
        // joker beside four (26) or both beside three of the four (52).
        // Wild royal flushes: a suit's five royal ranks less one beside
        // either joker (40), less two beside both (40).
        {"double-joker",
         {2'740'476, 123'552, 232'968, 34'704, 11'388, 9'360, 9'360, 540, 78, 80, 4}},
        {"super-aces", bonus},
    };
    return counts;
}

std::vector<const Game*> EveryGame() {
    std::vector<const Game*> games;
    for (const Game& game : kGames)
        games.push_back(&game);
    return games;
}

class EveryDeal : public ::testing::TestWithParam<const Game*> {};

// Agreement on every deal, whichever slot each card sits in; and the
// categories come out as often as a count of the deals says.
TEST_P(EveryDeal, RanksAsTheReferenceAndCountsEachCategory) {
    const Game& game = *GetParam();
    const auto known = DealCounts().find(game.key);
    ASSERT_NE(known, DealCounts().end()) << "no deal counts for " << game.key;
    std::vector<int64_t> counts(game.categories.size());
    int64_t disagreements = 0;
    test::ForEveryHandOfDeck(game.deckCount, [&](const std::array<int, 5>& f) {
        const int expected = test::ReferenceCategory(game, f);
        const std::array<uint8_t, 5> faces{static_cast<uint8_t>(f[3]), static_cast<uint8_t>(f[4]),
                                           static_cast<uint8_t>(f[2]), static_cast<uint8_t>(f[0]),
                                           static_cast<uint8_t>(f[1])};
        const int fast = RankCategory(game, faces);
        ++counts.at(static_cast<size_t>(fast));
        if (fast != expected && ++disagreements <= 5)
            ADD_FAILURE() << "faces " << f[0] << ' ' << f[1] << ' ' << f[2] << ' ' << f[3] << ' '
                          << f[4] << ": reference " << test::CategoryKey(game, expected)
                          << ", fast " << test::CategoryKey(game, fast);
    });
    EXPECT_EQ(disagreements, 0);
    EXPECT_EQ(counts, known->second);
}

INSTANTIATE_TEST_SUITE_P(Games, EveryDeal, ::testing::ValuesIn(EveryGame()),
                         [](const auto& p) { return test::TestNameOf(p.param->key); });

struct EdgeCase {
    std::string_view game;
    const char* hand;
    std::string_view category;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.game << ": " << c.hand;
}

class RuleEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RuleEdges, RankTheHand) {
    const EdgeCase& c = GetParam();
    const Game& game = GameNamed(c.game);
    const auto faces = test::Faces(c.hand);
    EXPECT_EQ(test::CategoryKey(game, RankCategory(game, faces)), c.category);
    std::array<int, 5> reference{};
    std::copy(faces.begin(), faces.end(), reference.begin());
    EXPECT_EQ(test::CategoryKey(game, test::ReferenceCategory(game, reference)), c.category);
}

INSTANTIATE_TEST_SUITE_P(
    Bonus, RuleEdges,
    ::testing::Values(
        EdgeCase{"bonus-poker", "AS AD AC AH 2S", "four_aces"},
        EdgeCase{"bonus-poker", "3S 3D 3C 3H KS", "four_2s_to_4s"},
        EdgeCase{"bonus-poker", "5S 5D 5C 5H AS", "four_5s_to_kings"},
        EdgeCase{"bonus-poker", "KS KD KC KH 9S", "four_5s_to_kings"},
        EdgeCase{"bonus-poker", "JS JD 4C 7H 9S", "jacks_or_better"},
        EdgeCase{"bonus-poker", "AH 2H 3H 4H 5H", "straight_flush"},
        EdgeCase{"bonus-poker", "TS JS QS KS AS", "royal_flush"},
        EdgeCase{"double-double-bonus", "AS AD AC AH 2S", "four_aces_with_2_to_4"},
        EdgeCase{"double-double-bonus", "AS AD AC AH 4D", "four_aces_with_2_to_4"},
        EdgeCase{"double-double-bonus", "AS AD AC AH 5S", "four_aces"},
        EdgeCase{"double-double-bonus", "AS AD AC AH KS", "four_aces"},
        EdgeCase{"double-double-bonus", "2S 2D 2C 2H AS", "four_2s_to_4s_with_ace_to_4"},
        EdgeCase{"double-double-bonus", "4S 4D 4C 4H 3S", "four_2s_to_4s_with_ace_to_4"},
        EdgeCase{"double-double-bonus", "3S 3D 3C 3H 5S", "four_2s_to_4s"},
        EdgeCase{"double-double-bonus", "KS KD KC KH AS", "four_5s_to_kings"},
        EdgeCase{"double-double-bonus", "9S 9D 5C 5H AS", "two_pair"}));

INSTANTIATE_TEST_SUITE_P(
    BonusTables, RuleEdges,
    ::testing::Values(EdgeCase{"double-bonus", "AS AD AC AH KS", "four_aces"},
                      EdgeCase{"double-bonus", "4S 4D 4C 4H KS", "four_2s_to_4s"},
                      EdgeCase{"super-aces", "AS AD AC AH 2S", "four_aces"},
                      EdgeCase{"super-aces", "5S 5D 5C 5H 2S", "four_5s_to_kings"},
                      EdgeCase{"bonus-poker-deluxe", "2S 2D 2C 2H AS", "four_of_a_kind"},
                      EdgeCase{"triple-double-bonus", "AS AD AC AH 3D", "four_aces_with_2_to_4"},
                      EdgeCase{"triple-double-bonus", "2S 2D 2C 2H AS",
                               "four_2s_to_4s_with_ace_to_4"},
                      EdgeCase{"triple-double-bonus", "2S 2D 2C 2H 5S", "four_2s_to_4s"},
                      EdgeCase{"aces-and-faces", "AS AD AC AH 2S", "four_aces"},
                      EdgeCase{"aces-and-faces", "KS KD KC KH AS", "four_jacks_to_kings"},
                      EdgeCase{"aces-and-faces", "JS JD JC JH 2S", "four_jacks_to_kings"},
                      EdgeCase{"aces-and-faces", "TS TD TC TH AS", "four_2s_to_10s"},
                      EdgeCase{"aces-and-faces", "2S 2D 2C 2H 3S", "four_2s_to_10s"},
                      EdgeCase{"aces-and-faces", "JS JD 4C 7H 9S", "jacks_or_better"},
                      EdgeCase{"aces-and-faces", "TS TD 4C 7H 9S", "losing_hand"}));

INSTANTIATE_TEST_SUITE_P(
    DoubleJoker, RuleEdges,
    ::testing::Values(EdgeCase{"double-joker", "JK JK AS KS QS", "wild_royal_flush"},
                      EdgeCase{"double-joker", "JK TH JH QH KH", "wild_royal_flush"},
                      EdgeCase{"double-joker", "TS JS QS KS AS", "natural_royal_flush"},
                      EdgeCase{"double-joker", "JK JK 7S 7D 7C", "five_of_a_kind"},
                      EdgeCase{"double-joker", "JK 7S 7D 7C 7H", "five_of_a_kind"},
                      EdgeCase{"double-joker", "JK JK 3S 4S 7S", "straight_flush"},
                      EdgeCase{"double-joker", "JK JK AS 2S 5S", "straight_flush"},
                      EdgeCase{"double-joker", "JK JK 9S 9D 4C", "four_of_a_kind"},
                      EdgeCase{"double-joker", "JK 9S 9D 4C 4H", "full_house"},
                      EdgeCase{"double-joker", "JK JK 2H 5H KH", "flush"},
                      EdgeCase{"double-joker", "JK JK 5S 6D 9C", "straight"},
                      EdgeCase{"double-joker", "JK JK 5S 9D KC", "three_of_a_kind"},
                      EdgeCase{"double-joker", "JK 9S 9D 4C 7H", "three_of_a_kind"},
                      EdgeCase{"double-joker", "9S 9D 4C 4H 7H", "two_pair"},
                      // No pair pays: a joker beside a card, nor a pair of aces.
                      EdgeCase{"double-joker", "JK AS 5D 8C 9H", "losing_hand"},
                      EdgeCase{"double-joker", "AS AD 4C 7H 9S", "losing_hand"}));

INSTANTIATE_TEST_SUITE_P(
    DeucesWild, RuleEdges,
    ::testing::Values(EdgeCase{"deuces-wild", "2S 2D 2C 2H AS", "four_deuces"},
                      EdgeCase{"deuces-wild", "TS JS QS KS AS", "natural_royal_flush"},
                      EdgeCase{"deuces-wild", "2S JH QH KH AH", "wild_royal_flush"},
                      EdgeCase{"deuces-wild", "2S 2D 2C TH JH", "wild_royal_flush"},
                      EdgeCase{"deuces-wild", "2S 2D 7C 7H 7S", "five_of_a_kind"},
                      EdgeCase{"deuces-wild", "2S 3H 4H 6H 7H", "straight_flush"},
                      EdgeCase{"deuces-wild", "2S 2D AH 3H 5H", "straight_flush"}, // the wheel
                      EdgeCase{"deuces-wild", "2S 2D 2C 9H JH", "straight_flush"},
                      EdgeCase{"deuces-wild", "2S 2D 2C 5H JS", "four_of_a_kind"},
                      EdgeCase{"deuces-wild", "2S 2D 5C 9H 9S", "four_of_a_kind"},
                      EdgeCase{"deuces-wild", "2S 5D 5C 9H 9S", "full_house"},
                      EdgeCase{"deuces-wild", "2S 4H 7H 9H JH", "flush"},
                      EdgeCase{"deuces-wild", "2S 3D 4C 5H 7S", "straight"},
                      EdgeCase{"deuces-wild", "2S QD KC AH 3S", "losing_hand"}, // no wrap-around
                      EdgeCase{"deuces-wild", "2S 2D 9C KH 4S", "three_of_a_kind"},
                      EdgeCase{"deuces-wild", "KS KD 5C 5H 9S", "losing_hand"},
                      EdgeCase{"deuces-wild", "AS AD 4C 7H 9S", "losing_hand"}));

INSTANTIATE_TEST_SUITE_P(
    JokerPoker, RuleEdges,
    ::testing::Values(EdgeCase{"joker-poker", "JK AS KS QS JS", "wild_royal_flush"},
                      EdgeCase{"joker-poker", "TS JS QS KS AS", "natural_royal_flush"},
                      EdgeCase{"joker-poker", "JK 7S 7D 7C 7H", "five_of_a_kind"},
                      EdgeCase{"joker-poker", "JK 3S 4S 5S 7S", "straight_flush"},
                      EdgeCase{"joker-poker", "JK AS 2S 3S 4S", "straight_flush"},
                      EdgeCase{"joker-poker", "JK 5S 5D 5C KH", "four_of_a_kind"},
                      EdgeCase{"joker-poker", "JK 9S 9D 4C 4H", "full_house"},
                      EdgeCase{"joker-poker", "JK 3H 8H 9H KH", "flush"},
                      EdgeCase{"joker-poker", "JK 2D 3C 4H 5S", "straight"},
                      EdgeCase{"joker-poker", "JK 6S 6D 2C 9H", "three_of_a_kind"},
                      EdgeCase{"joker-poker", "JK KS 5D 8C 9H", "kings_or_better"},
                      EdgeCase{"joker-poker", "JK QS 5D 8C 9H", "losing_hand"},
                      EdgeCase{"joker-poker", "KS KD 4C 7H 9S", "kings_or_better"},
                      EdgeCase{"joker-poker", "QS QD 4C 7H 9S", "losing_hand"},
                      EdgeCase{"joker-poker", "QS QD 4C 4H 9S", "two_pair"}));

// Faces outside the deck never read outside the tables.
TEST(GameRanking, ACardIndexOutsideTheDeckIsNeverReadOutOfRange) {
    for (const Game& game : kGames) {
        EXPECT_NO_THROW(RankCategory(game, std::array<uint8_t, 5>{0, 1, 2, 53, 255}));
        EXPECT_NO_THROW(RankCategory(game, std::array<uint8_t, 5>{0, 1, 2, 54, 63}));
        EXPECT_THROW(test::ReferenceCategory(game, std::array<int, 5>{0, 1, 2, 3, game.deckCount}),
                     std::out_of_range);
    }
    EXPECT_THROW(test::ReferenceCategory(GameNamed("deuces-wild"),
                                         std::array<int, 5>{0, 1, 2, 3, kJokerIndex}),
                 std::out_of_range);
    EXPECT_THROW(test::ReferenceCategory(GameNamed("joker-poker"),
                                         std::array<int, 5>{0, 1, 2, 3, kSecondJokerIndex}),
                 std::out_of_range);
}

// The rankings work at compile time too.
static_assert(DeucesWildCategory(CardBit(1) | CardBit(14) | CardBit(27) | CardBit(40) |
                                 CardBit(0)) == 9); // four deuces
static_assert(JokerPokerCategory(kJokerBit | CardBit(0) | CardBit(13) | CardBit(26) |
                                 CardBit(39)) == 10); // five aces
static_assert(DoubleJokerCategory(kJokerBit | kSecondJokerBit | CardBit(0) | CardBit(13) |
                                  CardBit(26)) == 8); // five aces

} // namespace
