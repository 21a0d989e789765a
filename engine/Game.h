// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games the machine can play. A game is a value: the deck it deals (52
// cards, 53 with the joker or 54 with two jokers), which cards are wild, the final hands it
// tells apart (its categories, low to high, each with its names and result
// caption), how its hands are ranked and its standard pay table.
//
// Several games share a ranking and differ only in their pays: Double Bonus
// and Super Aces rank as Bonus Poker, Triple Double Bonus as Double Double
// Bonus, Bonus Poker Deluxe as Jacks or Better.
//
// Kestrel, the machine's own game, comes first and is the default: its ten
// categories, captions and pays are those of PayTable.h, and its royal flush
// pays the same 100 a coin at every bet. Every other game's standard table
// is its pay a coin with five coins bet; below five coins its natural royal
// flush (always its highest category) pays at most 250 a coin, as on the
// machines these games come from, where the 800 a coin is a bonus for
// playing the full five coins.
//
// A game also settles a hand by its own rule (PayRule). Kestrel never takes
// the bet in advance: a winning hand adds multiplier x bet and the bet stays
// with the player, a losing one takes the bet, so a high pair at five coins
// raises the balance by 5. The other games settle as the machines they come
// from: the bet is always taken and a winning hand gives multiplier x bet
// back, so a high pair at five coins gives the 5 coins back and the balance
// stays. Every figure of a game (its return, the value of a hold) is what
// its own rule gives back a coin bet: ReturnPerCoin.

#include "engine/Cards.h"
#include "engine/PayTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrel {

// The most categories a game has (Double Double Bonus has 14).
inline constexpr int kMaxCategories = 16;
// The largest bet, at which a pay table's figures apply to every category.
inline constexpr int kMaxCoins = 5;
// What a natural royal flush pays a coin below five coins, at most.
inline constexpr int64_t kRoyalPayBelowMaxCoins = 250;
// The largest multiplier the machine plays with.
inline constexpr int64_t kMaxPlayMultiplier = 100'000;

// Joker: every joker of the deck (one in 53 cards, two in 54) is wild.
enum class WildCards : uint8_t { None, Deuces, Joker };

// How a settled hand changes the balance.
enum class PayRule : uint8_t {
    // A win adds multiplier x bet and keeps the bet; anything else takes the
    // bet. A multiplier m gives back m + 1 a coin bet: "m to 1".
    WinOnTopOfStake,
    // The bet is taken; a win gives back multiplier x bet. A multiplier m
    // gives back m a coin bet: "m for 1".
    StakeAlwaysTaken,
};

// What a final hand paying `multiplier` a coin gives back a coin bet under
// `rule`, the bet itself included: the balance moves by bet x (this - 1).
constexpr int64_t ReturnPerCoin(PayRule rule, int64_t multiplier) {
    if (rule == PayRule::StakeAlwaysTaken)
        return multiplier;
    return multiplier > 0 ? multiplier + 1 : 0;
}

// The rules of ranking a final hand; one table-driven ranking each (see
// GameRanking.h).
enum class Ranking : uint8_t {
    JacksOrBetter,
    BonusPoker,
    DoubleDoubleBonus,
    DeucesWild,
    JokerPoker,
    AcesAndFaces,
    DoubleJoker
};

// The names of one category of final hand.
struct CategoryName {
    std::string_view key;     // "four_aces": in JSON
    std::string_view name;    // "Four aces": in reports and dialogs
    std::string_view brief;   // "QuadAces": a column heading of at most nine characters
    std::string_view caption; // "FOUR ACES": the result caption on the table
};

// What each category of a game pays a coin, entry 0 (the losing hand) first;
// as long as the game has categories.
class GamePayTable {
  public:
    constexpr GamePayTable() = default;
    constexpr GamePayTable(std::initializer_list<int64_t> perCoin)
        : GamePayTable(std::span<const int64_t>(perCoin.begin(), perCoin.size())) {}
    constexpr explicit GamePayTable(std::span<const int64_t> perCoin) {
        if (perCoin.size() > perCoin_.size())
            throw std::length_error("a pay table has at most 16 entries");
        std::copy(perCoin.begin(), perCoin.end(), perCoin_.begin());
        size_ = perCoin.size();
    }

    constexpr size_t size() const { return size_; }
    constexpr int64_t operator[](size_t category) const { return perCoin_[category]; }
    constexpr int64_t& operator[](size_t category) { return perCoin_[category]; }
    constexpr const int64_t* begin() const { return perCoin_.data(); }
    constexpr const int64_t* end() const { return perCoin_.data() + size_; }

    friend constexpr bool operator==(const GamePayTable& a, const GamePayTable& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    std::array<int64_t, kMaxCategories> perCoin_{};
    size_t size_ = 0;
};

// A pay table by the name players know it by: "9/6" (what a full house and
// a flush pay), "Not So Ugly".
struct NamedPayTable {
    std::string_view name;
    GamePayTable pays;
};

struct Game {
    std::string_view key;  // "jacks-or-better": the name on the command line
    std::string_view name; // "Jacks or Better": the name shown
    int deckCount = kCardCount;
    WildCards wild = WildCards::None;
    Ranking ranking = Ranking::JacksOrBetter;
    // Low to high; entry 0 is the losing hand, the last the natural royal flush.
    std::span<const CategoryName> categories;
    // The standard pay a coin with five coins bet.
    GamePayTable defaultPays;
    // Below five coins a natural royal flush pays at most kRoyalPayBelowMaxCoins.
    bool royalBonusAtMaxCoins = true;
    // How a hand settles the bet.
    PayRule payRule = PayRule::StakeAlwaysTaken;
    // The well-known tables of the game, best known first; defaultPays is
    // one of them.
    std::span<const NamedPayTable> tables;
    // How the game is played beyond its deck and table, in a few sentences
    // for its help page.
    std::string_view rules;
    // Where its tables and their returns are published, for its help page.
    std::string_view source;

    constexpr int CategoryCount() const { return static_cast<int>(categories.size()); }
    constexpr int NaturalRoyal() const { return CategoryCount() - 1; }
    friend constexpr bool operator==(const Game& a, const Game& b) { return a.key == b.key; }
};

namespace game_detail {

inline constexpr CategoryName kLosingHand{"losing_hand", "Losing hand", "Lose", "YOU LOSE"};
inline constexpr CategoryName kJacksOrBetter{"jacks_or_better", "Jacks or better", "Jacks+",
                                             "JACKS OR BETTER"};
inline constexpr CategoryName kKingsOrBetter{"kings_or_better", "Kings or better", "Kings+",
                                             "KINGS OR BETTER"};
inline constexpr CategoryName kTwoPair{"two_pair", "Two pair", "2 Pair", "TWO PAIR"};
inline constexpr CategoryName kThreeOfAKind{"three_of_a_kind", "Three of a kind", "Trips",
                                            "THREE OF A KIND"};
inline constexpr CategoryName kStraight{"straight", "Straight", "Straight", "STRAIGHT"};
inline constexpr CategoryName kFlush{"flush", "Flush", "Flush", "FLUSH"};
inline constexpr CategoryName kFullHouse{"full_house", "Full house", "FullHse", "FULL HOUSE"};
inline constexpr CategoryName kFourOfAKind{"four_of_a_kind", "Four of a kind", "Quads",
                                           "FOUR OF A KIND"};
inline constexpr CategoryName kFour5sToKings{"four_5s_to_kings", "Four 5s to kings", "Quads5-K",
                                             "FOUR 5S-KINGS"};
inline constexpr CategoryName kFour2sTo4s{"four_2s_to_4s", "Four 2s to 4s", "Quads2-4",
                                          "FOUR 2S-4S"};
inline constexpr CategoryName kFourAces{"four_aces", "Four aces", "QuadAces", "FOUR ACES"};
inline constexpr CategoryName kFour2sTo10s{"four_2s_to_10s", "Four 2s to 10s", "Quads2-10",
                                           "FOUR 2S-10S"};
inline constexpr CategoryName kFourJacksToKings{"four_jacks_to_kings", "Four jacks to kings",
                                                "QuadsJ-K", "FOUR JACKS-KINGS"};
inline constexpr CategoryName kFour2sTo4sWithAceTo4{"four_2s_to_4s_with_ace_to_4",
                                                    "Four 2s to 4s with an ace to 4", "Q2-4+A-4",
                                                    "FOUR 2S-4S + A-4"};
inline constexpr CategoryName kFourAcesWith2To4{"four_aces_with_2_to_4", "Four aces with a 2 to 4",
                                                "QAces+2-4", "FOUR ACES + 2-4"};
inline constexpr CategoryName kStraightFlush{"straight_flush", "Straight flush", "StrFlush",
                                             "STRAIGHT FLUSH"};
inline constexpr CategoryName kRoyalFlush{"royal_flush", "Royal flush", "Royal", "ROYAL FLUSH"};
inline constexpr CategoryName kFiveOfAKind{"five_of_a_kind", "Five of a kind", "5 Kind",
                                           "FIVE OF A KIND"};
inline constexpr CategoryName kWildRoyalFlush{"wild_royal_flush", "Wild royal flush", "WildRoyal",
                                              "WILD ROYAL FLUSH"};
inline constexpr CategoryName kFourDeuces{"four_deuces", "Four deuces", "4 Deuces", "FOUR DEUCES"};
inline constexpr CategoryName kNaturalRoyalFlush{"natural_royal_flush", "Natural royal flush",
                                                 "NatRoyal", "NATURAL ROYAL FLUSH"};

// Kestrel's names, with the result captions of PayTable.h.
inline constexpr auto kKestrelCategories = [] {
    std::array<CategoryName, kCategoryCount> names{
        kLosingHand, kJacksOrBetter, kTwoPair,     kThreeOfAKind,  kStraight,
        kFlush,      kFullHouse,     kFourOfAKind, kStraightFlush, kRoyalFlush};
    for (size_t c = 0; c < names.size(); ++c)
        names[c].caption = kResultCaptions[c];
    return names;
}();
inline constexpr std::array kJacksOrBetterCategories{
    kLosingHand, kJacksOrBetter, kTwoPair,     kThreeOfAKind,  kStraight,
    kFlush,      kFullHouse,     kFourOfAKind, kStraightFlush, kRoyalFlush};
inline constexpr std::array kBonusPokerCategories{
    kLosingHand, kJacksOrBetter, kTwoPair,    kThreeOfAKind, kStraight,      kFlush,
    kFullHouse,  kFour5sToKings, kFour2sTo4s, kFourAces,     kStraightFlush, kRoyalFlush};
inline constexpr std::array kDoubleDoubleBonusCategories{kLosingHand,
                                                         kJacksOrBetter,
                                                         kTwoPair,
                                                         kThreeOfAKind,
                                                         kStraight,
                                                         kFlush,
                                                         kFullHouse,
                                                         kFour5sToKings,
                                                         kFour2sTo4s,
                                                         kFourAces,
                                                         kFour2sTo4sWithAceTo4,
                                                         kFourAcesWith2To4,
                                                         kStraightFlush,
                                                         kRoyalFlush};
inline constexpr std::array kDoubleJokerCategories{
    kLosingHand,  kTwoPair,        kThreeOfAKind,     kStraight,
    kFlush,       kFullHouse,      kFourOfAKind,      kStraightFlush,
    kFiveOfAKind, kWildRoyalFlush, kNaturalRoyalFlush};
inline constexpr std::array kAcesAndFacesCategories{
    kLosingHand, kJacksOrBetter, kTwoPair,          kThreeOfAKind, kStraight,      kFlush,
    kFullHouse,  kFour2sTo10s,   kFourJacksToKings, kFourAces,     kStraightFlush, kRoyalFlush};
inline constexpr std::array kDeucesWildCategories{
    kLosingHand,    kThreeOfAKind, kStraight,       kFlush,      kFullHouse,        kFourOfAKind,
    kStraightFlush, kFiveOfAKind,  kWildRoyalFlush, kFourDeuces, kNaturalRoyalFlush};
inline constexpr std::array kJokerPokerCategories{
    kLosingHand, kKingsOrBetter, kTwoPair,       kThreeOfAKind,   kStraight,    kFlush,
    kFullHouse,  kFourOfAKind,   kStraightFlush, kWildRoyalFlush, kFiveOfAKind, kNaturalRoyalFlush};

// The well-known tables of each game, a coin with five coins bet. Each game
// plays the one its entry names as its standard table.
inline constexpr std::array kKestrelTables{
    NamedPayTable{"Standard", {0, 1, 2, 3, 4, 5, 8, 25, 50, 100}}};
// Named for what a full house and a flush pay.
inline constexpr std::array kJacksOrBetterTables{
    NamedPayTable{"9/6", {0, 1, 2, 3, 4, 6, 9, 25, 50, 800}},
    NamedPayTable{"9/5", {0, 1, 2, 3, 4, 5, 9, 25, 50, 800}},
    NamedPayTable{"8/6", {0, 1, 2, 3, 4, 6, 8, 25, 50, 800}},
    NamedPayTable{"8/5", {0, 1, 2, 3, 4, 5, 8, 25, 50, 800}},
    NamedPayTable{"7/5", {0, 1, 2, 3, 4, 5, 7, 25, 50, 800}},
    NamedPayTable{"6/5", {0, 1, 2, 3, 4, 5, 6, 25, 50, 800}}};
inline constexpr std::array kBonusPokerTables{
    NamedPayTable{"8/5", {0, 1, 2, 3, 4, 5, 8, 25, 40, 80, 50, 800}},
    NamedPayTable{"7/5", {0, 1, 2, 3, 4, 5, 7, 25, 40, 80, 50, 800}},
    NamedPayTable{"6/5", {0, 1, 2, 3, 4, 5, 6, 25, 40, 80, 50, 800}}};
inline constexpr std::array kDoubleDoubleBonusTables{
    NamedPayTable{"10/6", {0, 1, 1, 3, 4, 6, 10, 50, 80, 160, 160, 400, 50, 800}},
    NamedPayTable{"9/6", {0, 1, 1, 3, 4, 6, 9, 50, 80, 160, 160, 400, 50, 800}},
    NamedPayTable{"9/5", {0, 1, 1, 3, 4, 5, 9, 50, 80, 160, 160, 400, 50, 800}},
    NamedPayTable{"8/5", {0, 1, 1, 3, 4, 5, 8, 50, 80, 160, 160, 400, 50, 800}}};
// Named by players for the whole table.
inline constexpr std::array kDeucesWildTables{
    NamedPayTable{"Full pay", {0, 1, 2, 2, 3, 5, 9, 15, 25, 200, 800}},
    NamedPayTable{"Not So Ugly", {0, 1, 2, 3, 4, 4, 10, 16, 25, 200, 800}},
    NamedPayTable{"Loose Deuces", {0, 1, 2, 2, 3, 4, 10, 17, 25, 500, 800}},
    NamedPayTable{"Airport", {0, 1, 2, 3, 4, 4, 9, 15, 25, 200, 800}}};
// Named for what four of a kind, a full house and a flush pay.
inline constexpr std::array kJokerPokerTables{
    NamedPayTable{"20/7/5", {0, 1, 1, 2, 3, 5, 7, 20, 50, 100, 200, 800}},
    NamedPayTable{"18/7/5", {0, 1, 1, 2, 3, 5, 7, 18, 50, 100, 200, 800}},
    NamedPayTable{"17/7/5", {0, 1, 1, 2, 3, 5, 7, 17, 50, 100, 200, 800}}};
inline constexpr std::array kDoubleBonusTables{
    NamedPayTable{"10/7", {0, 1, 1, 3, 5, 7, 10, 50, 80, 160, 50, 800}},
    NamedPayTable{"9/7", {0, 1, 1, 3, 5, 7, 9, 50, 80, 160, 50, 800}},
    NamedPayTable{"9/6", {0, 1, 1, 3, 5, 6, 9, 50, 80, 160, 50, 800}}};
inline constexpr std::array kBonusPokerDeluxeTables{
    NamedPayTable{"9/6", {0, 1, 1, 3, 4, 6, 9, 80, 50, 800}},
    NamedPayTable{"8/6", {0, 1, 1, 3, 4, 6, 8, 80, 50, 800}},
    NamedPayTable{"8/5", {0, 1, 1, 3, 4, 5, 8, 80, 50, 800}}};
inline constexpr std::array kTripleDoubleBonusTables{
    NamedPayTable{"9/7", {0, 1, 1, 2, 4, 7, 9, 50, 80, 160, 400, 800, 50, 800}},
    NamedPayTable{"9/6", {0, 1, 1, 2, 4, 6, 9, 50, 80, 160, 400, 800, 50, 800}}};
inline constexpr std::array kAcesAndFacesTables{
    NamedPayTable{"8/5", {0, 1, 2, 3, 4, 5, 8, 25, 40, 80, 50, 800}},
    NamedPayTable{"7/5", {0, 1, 2, 3, 4, 5, 7, 25, 40, 80, 50, 800}}};
// Named for what four of a kind, a full house and a flush pay.
inline constexpr std::array kDoubleJokerTables{
    NamedPayTable{"Full pay", {0, 1, 2, 3, 4, 5, 9, 25, 50, 100, 800}},
    NamedPayTable{"8/5/4", {0, 1, 2, 3, 4, 5, 8, 25, 50, 100, 800}}};
inline constexpr std::array kSuperAcesTables{
    NamedPayTable{"8/5", {0, 1, 1, 3, 4, 5, 8, 50, 80, 400, 60, 800}},
    NamedPayTable{"7/5", {0, 1, 1, 3, 4, 5, 7, 50, 80, 400, 60, 800}}};

} // namespace game_detail

// Every game, Kestrel first: all the program knows of a game is its entry
// here (its settings key, help page, captions and row in the game dialog
// follow from it).
inline constexpr std::array<Game, 12> kGames{{
    {.key = "kestrel",
     .name = "Kestrel",
     .categories = game_detail::kKestrelCategories,
     .defaultPays = game_detail::kKestrelTables[0].pays,
     .royalBonusAtMaxCoins = false,
     .payRule = PayRule::WinOnTopOfStake,
     .tables = game_detail::kKestrelTables,
     .rules = "The machine Kestrel starts as: a pair of jacks or better wins, and the royal "
              "flush pays 100 a coin at every bet, with no bonus for five coins.",
     .source = "Kestrel's own machine: its figures are worked out by Kestrel alone."},
    {.key = "jacks-or-better",
     .name = "Jacks or Better",
     .categories = game_detail::kJacksOrBetterCategories,
     .defaultPays = game_detail::kJacksOrBetterTables[0].pays,
     .tables = game_detail::kJacksOrBetterTables,
     .rules = "The classic game: a pair of jacks or better wins, and the royal flush pays 800 a "
              "coin with five coins bet.",
     .source = "jacksorbettercalculator.com/rules (9/6 99.54 %, 9/5 98.45 %, 8/5 97.30 %)"},
    {.key = "bonus-poker",
     .name = "Bonus Poker",
     .ranking = Ranking::BonusPoker,
     .categories = game_detail::kBonusPokerCategories,
     .defaultPays = game_detail::kBonusPokerTables[0].pays,
     .tables = game_detail::kBonusPokerTables,
     .rules = "Jacks or Better with a bonus for four of a kind: four aces pay most, then four "
              "2s, 3s or 4s, then four 5s to kings.",
     .source = "dailybettingnews.org/comparing-bonus-poker-with-super-aces-bonus-poker/ "
               "(8/5, 99.17 %)"},
    {.key = "double-double-bonus",
     .name = "Double Double Bonus",
     .ranking = Ranking::DoubleDoubleBonus,
     .categories = game_detail::kDoubleDoubleBonusCategories,
     .defaultPays = game_detail::kDoubleDoubleBonusTables[1].pays,
     .tables = game_detail::kDoubleDoubleBonusTables,
     .rules = "Bonus Poker with bigger bonuses for four of a kind, bigger still when the fifth "
              "card (the kicker) is right: four aces with a 2, 3 or 4, and four 2s, 3s or 4s "
              "with an ace, 2, 3 or 4. Two pair pays only even money.",
     .source = "casinocenter.com/casino-advice-2/ (10/6, 100.07 %)"},
    {.key = "deuces-wild",
     .name = "Deuces Wild",
     .wild = WildCards::Deuces,
     .ranking = Ranking::DeucesWild,
     .categories = game_detail::kDeucesWildCategories,
     .defaultPays = game_detail::kDeucesWildTables[0].pays,
     .tables = game_detail::kDeucesWildTables,
     .rules = "Every 2 (deuce) is wild: it stands for whatever card makes the best hand. The "
              "lowest winning hand is three of a kind; five of a kind is possible, and four "
              "deuces and a natural royal flush (no deuce in it) pay most.",
     .source = "online.casinocity.com (Not So Ugly, 99.73 %), casinocitytimes.com (Airport, "
               "98.9 %), yakamalegends.com (Loose Deuces, 101.6 %)"},
    {.key = "joker-poker",
     .name = "Joker Poker",
     .deckCount = kJokerDeckCount,
     .wild = WildCards::Joker,
     .ranking = Ranking::JokerPoker,
     .categories = game_detail::kJokerPokerCategories,
     .defaultPays = game_detail::kJokerPokerTables[0].pays,
     .tables = game_detail::kJokerPokerTables,
     .rules = "The deck has a joker, which is wild: it stands for whatever card makes the best "
              "hand. The lowest winning hand is a pair of kings or aces; five of a kind is "
              "possible, and a natural royal flush (without the joker) pays most.",
     .source = "wizardofvegas.com/games/video-poker/joker-poker-kings-or-better/ (100.64 %)"},
    {.key = "double-bonus",
     .name = "Double Bonus",
     .ranking = Ranking::BonusPoker,
     .categories = game_detail::kBonusPokerCategories,
     .defaultPays = game_detail::kDoubleBonusTables[0].pays,
     .tables = game_detail::kDoubleBonusTables,
     .rules = "Bonus Poker with every four of a kind paid double or more: four aces 160, four "
              "2s, 3s or 4s 80, four 5s to kings 50; two pair pays only even money, and the "
              "full table returns more than is bet.",
     .source = "wizardofodds.com/games/video-poker/strategy/double-bonus/10-7/ (10/7, 100.17 %)"},
    {.key = "bonus-poker-deluxe",
     .name = "Bonus Poker Deluxe",
     .categories = game_detail::kJacksOrBetterCategories,
     .defaultPays = game_detail::kBonusPokerDeluxeTables[0].pays,
     .tables = game_detail::kBonusPokerDeluxeTables,
     .rules = "Jacks or Better where every four of a kind pays 80 a coin, more than a straight "
              "flush; two pair pays only even money.",
     .source = "casinonewsdaily.com/?p=10606 (9/6 99.64 %, 8/6 98.49 %, 8/5 97.40 %)"},
    {.key = "triple-double-bonus",
     .name = "Triple Double Bonus",
     .ranking = Ranking::DoubleDoubleBonus,
     .categories = game_detail::kDoubleDoubleBonusCategories,
     .defaultPays = game_detail::kTripleDoubleBonusTables[0].pays,
     .tables = game_detail::kTripleDoubleBonusTables,
     .rules = "Double Double Bonus pushed further: four aces with a 2, 3 or 4 pay as much as a "
              "royal flush, and four 2s, 3s or 4s with an ace, 2, 3 or 4 half as much; three "
              "of a kind pays 2 and two pair even money.",
     .source = "888casino.com/blog/video-poker-strategy/the-kicker (its pays)"},
    {.key = "aces-and-faces",
     .name = "Aces and Faces",
     .ranking = Ranking::AcesAndFaces,
     .categories = game_detail::kAcesAndFacesCategories,
     .defaultPays = game_detail::kAcesAndFacesTables[0].pays,
     .tables = game_detail::kAcesAndFacesTables,
     .rules = "Jacks or Better with a bonus for four of a kind in the high ranks: four aces pay "
              "most, then four jacks, queens or kings, then four 2s to 10s.",
     .source = "888casino.com/blog/news/aces-and-faces (8/5, 99.26 %)"},
    {.key = "double-joker",
     .name = "Double Joker",
     .deckCount = kTwoJokerDeckCount,
     .wild = WildCards::Joker,
     .ranking = Ranking::DoubleJoker,
     .categories = game_detail::kDoubleJokerCategories,
     .defaultPays = game_detail::kDoubleJokerTables[0].pays,
     .tables = game_detail::kDoubleJokerTables,
     .rules = "The deck has two jokers, both wild: each stands for whatever card makes the best "
              "hand. The lowest winning hand is two pair (with no joker in it); five of a kind "
              "is possible, and a natural royal flush (without a joker) pays most.",
     .source = "nodepositbonus.cc/how-to-play-double-joker-video-poker/ (9/5 full pay, "
               "99.97 %)"},
    {.key = "super-aces",
     .name = "Super Aces",
     .ranking = Ranking::BonusPoker,
     .categories = game_detail::kBonusPokerCategories,
     .defaultPays = game_detail::kSuperAcesTables[0].pays,
     .tables = game_detail::kSuperAcesTables,
     .rules = "Bonus Poker with four aces paying half a royal flush: 400 a coin; four 2s, 3s or "
              "4s pay 80, four 5s to kings 50, a straight flush 60, and two pair even money.",
     .source = "dailybettingnews.org/comparing-bonus-poker-with-super-aces-bonus-poker/ "
               "(8/5, 99.94 %)"},
}};

// The game the machine plays unless told otherwise: Kestrel.
constexpr const Game& DefaultGame() {
    return kGames[0];
}

// The game of that command-line name, or nothing.
const Game* FindGame(std::string_view key);

// The well-known table of the game with that name, told apart without
// regard to case ("not so ugly"), or nothing.
const NamedPayTable* FindNamedTable(const Game& game, std::string_view name);

// The well-known table of the game that pays as `pays` does, or nothing (a
// table of the player's own).
const NamedPayTable* NamedTableOf(const Game& game, const GamePayTable& pays);

// The number of different five-card deals of the game's deck.
int64_t DealCount(const Game& game);

// What a hand of `category` pays a coin at a bet of `bet` coins (1..5).
int64_t PayPerCoin(const Game& game, const GamePayTable& pays, int category, int bet);

// The table as it pays a coin at `bet` coins: PayPerCoin of every category.
GamePayTable PaysAtBet(const Game& game, const GamePayTable& pays, int bet);

// What each category gives back a coin bet under the game's rule
// (ReturnPerCoin of every entry of `paysAtBet`, the table as it pays at the
// bet played): the figures every expected value and return is made of.
GamePayTable ReturnsPerCoin(const Game& game, const GamePayTable& paysAtBet);

// The coins a hand of `multiplier` a coin at `bet` coins adds to the balance
// (below 0: takes from it), under the game's rule.
int64_t BalanceChange(const Game& game, int64_t multiplier, int bet);

// Throws std::invalid_argument unless the table has one entry per category
// of the game, a losing hand pays 0 and every other entry is in
// 0..maxMultiplier.
void CheckPayTable(const Game& game, const GamePayTable& pays,
                   int64_t maxMultiplier = kMaxPlayMultiplier);

// A pay table from the whole multipliers of the game's categories after the
// losing hand, low to high, separated by commas ("1,2,3,4,6,9,25,50,800").
// Throws std::invalid_argument with a one-line message for anything else.
GamePayTable ParsePayTable(const Game& game, std::string_view text,
                           int64_t maxMultiplier = kMaxPlayMultiplier);

// The multipliers after the losing hand, as ParsePayTable reads them.
std::string PayTableText(const GamePayTable& pays);

// Something a user typed, as a one-line message quotes it: in single quotes,
// its first kQuotedBytes bytes at most (cut between two characters, "..."
// where it goes on), every control character shown as '?'.
inline constexpr size_t kQuotedBytes = 40;
std::string QuotedExcerpt(std::string_view text);

// The number of coin sounds a win rings: the multiplier itself up to 10,
// then fewer so the largest wins do not ring for minutes: 10 up to 25, one
// more for every 5 up to 50 (15), one more for every 10 up to 100 (20), and
// 20 for anything larger. Agrees with CoinCount on every multiplier of
// Kestrel's table.
constexpr int32_t CoinSoundCount(int64_t multiplier) {
    if (multiplier <= 10)
        return static_cast<int32_t>(std::max<int64_t>(multiplier, 0));
    if (multiplier <= 25)
        return 10;
    if (multiplier <= 50)
        return static_cast<int32_t>(10 + (multiplier - 25) / 5);
    if (multiplier <= 100)
        return static_cast<int32_t>(15 + (multiplier - 50) / 10);
    return 20;
}

} // namespace kestrel
