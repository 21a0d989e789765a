// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact expected values of the draw, in any game (Game.h).
//
// For one dealt hand: what each of the 32 holds returns per coin, counting
// every draw of the missing cards from the cards not dealt (47, 48 with the
// joker, 49 with two). For the whole game: the return when every one of its
// deals (2,598,960, 2,869,685 with the joker, 3,162,510 with two) is played with its best hold, how
// often each final hand comes up then, and the variance of the return.
// Figures are per coin with the pay table as given (five coins bet unless
// the caller gives the table as it pays at another bet, PaysAtBet), and
// count what the game's own rule gives back a coin bet, the bet included
// (ReturnPerCoin, Game.h): in Kestrel, where a win keeps the stake, a hand
// paying 8 gives back 9; in the other games a hand paying 8 gives back 8.
// So an expected value of 1 breaks even, whatever the game.
//
// All counting is in exact integers; doubles appear only in the results.
//
// Order of the holds, best first (also the choice of the best hold):
//   1. higher expected value (compared exactly, as fractions);
//   2. then more cards held (fewer cards drawn);
//   3. then more final hands of the game's highest category, then of the
//      next category down, and so on (royal flush first, losing hand last);
//   4. then the smaller hold mask (bit 0 = slot 1).
// Rules 1 to 3 do not depend on the suits' names or the order of the cards,
// and two holds still tied after rule 3 have the same chances of every final
// hand; so the whole-game figures do not depend on rule 4 or on which of
// several equal deals stands for its class. Where holds of equal value end
// in different hands (as happens in Deuces Wild), rules 2 and 3 choose, and
// with them the variance: it is the variance of this play.

#include "engine/Cards.h"
#include "engine/DealClasses.h"
#include "engine/Game.h"
#include "engine/HandCompletions.h"
#include "engine/PayTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace kestrel {

// Pay per coin for each result index 0..9; entry 0 (a losing hand) is 0.
using PayTable = std::array<int64_t, kCategoryCount>;

// Largest multiplier accepted: keeps every exact sum inside 64 bits.
inline constexpr int64_t kMaxMultiplier = 1'000'000'000;

// The machine's own pay table (kPayTable).
inline constexpr PayTable kKestrelPayTable = [] {
    PayTable table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = kPayTable[i];
    return table;
}();

// A pay table from the nine multipliers of result indices 1 to 9. Throws
// std::invalid_argument for a negative multiplier or one above kMaxMultiplier.
PayTable MakePayTable(std::span<const int64_t, 9> multipliers);

// Throws std::invalid_argument unless entry 0 is 0 and every other entry is
// in 0..kMaxMultiplier.
void CheckPayTable(const PayTable& payTable);

// One way to play a dealt hand, with the final hands counted by category
// (CategoryCounts in Kestrel, GameCategoryCounts in any game).
template <typename Counts> struct HoldOutcomeOf {
    uint8_t hold = 0;         // bit i set: the card in slot i + 1 is kept
    int held = 0;             // cards kept, 0..5
    int64_t draws = 0;        // equally likely draws: C(unseen cards, 5 - held)
    Counts finals{};          // draws ending in each category; they add up to draws
    double expectedValue = 0; // per coin bet: sum of return x finals / draws
    double Probability(int category) const {
        return static_cast<double>(finals[static_cast<size_t>(category)]) /
               static_cast<double>(draws);
    }
};

template <typename Outcome> struct HandAnalysisOf {
    std::array<uint8_t, kSlotCount> faces{}; // the dealt hand, slot order
    std::array<Outcome, 32> holds{};         // every hold, best first
};

using HoldOutcome = HoldOutcomeOf<CategoryCounts>;
using HandAnalysis = HandAnalysisOf<HoldOutcome>;

// Every hold of the dealt hand (five different face indices 0..51, slot
// order), best first. Throws std::invalid_argument for a bad hand or pay
// table. Needs no shared tables: a call takes well under a millisecond.
HandAnalysis AnalyzeHand(std::span<const uint8_t, kSlotCount> faces,
                         const PayTable& payTable = kKestrelPayTable);

struct BestHold {
    uint8_t hold = 0;         // bit i set: keep the card in slot i + 1
    double expectedValue = 0; // per coin bet
};

// The first hold of AnalyzeHand: the hint of the game.
BestHold FindBestHold(std::span<const uint8_t, kSlotCount> faces,
                      const PayTable& payTable = kKestrelPayTable);

struct MachineAnalysisOptions {
    // Threads to use, the calling thread included; 0 = one per hardware
    // thread, 1 = only the calling thread.
    unsigned threads = 0;
    // Called on the calling thread now and then with the fraction done, 0..1.
    std::function<void(double)> progress;
};

struct MachineAnalysis {
    PayTable payTable{};
    // Exact chance of each final category under the strategy: weight[c] /
    // weightDenominator. The denominator is 2,598,960 deals times the least
    // common multiple of C(47, k) for k = 0..5 (7,669,695).
    std::array<int64_t, kCategoryCount> categoryWeight{};
    int64_t weightDenominator = 0;
    // Per coin bet: 0.995439 is a return of 99.5439 %.
    double expectedReturn = 0;
    // Of the return per coin bet, in coins squared.
    double variance = 0;
    // Chance of each final category.
    std::array<double, kCategoryCount> probability{};
    // Pay x probability of each category; they add up to expectedReturn.
    std::array<double, kCategoryCount> contribution{};
    // contribution / expectedReturn (all 0 when nothing is returned).
    std::array<double, kCategoryCount> returnShare{};
    // Deals analysed after grouping by suits (134,459).
    int64_t dealClasses = 0;
};

// The return of the machine when every deal is played with its best hold.
// Throws std::invalid_argument for a bad pay table. About 3.6 MB of shared
// counts are built for the call and freed after it.
MachineAnalysis AnalyzeMachine(const PayTable& payTable = kKestrelPayTable,
                               const MachineAnalysisOptions& options = {});

// ---- any game ----------------------------------------------------------------

using GameHoldOutcome = HoldOutcomeOf<GameCategoryCounts>;
using GameHandAnalysis = HandAnalysisOf<GameHoldOutcome>;

// Every hold of a hand dealt in `game` (five different faces of its deck,
// the jokers 52 and 53, slot order), best first, with the pay table `pays` (one
// multiplier a category, 0..kMaxMultiplier). Throws std::invalid_argument
// for a bad hand or pay table. A call takes well under a millisecond.
GameHandAnalysis AnalyzeHand(const Game& game, std::span<const uint8_t, kSlotCount> faces,
                             const GamePayTable& pays);

// The first hold of AnalyzeHand: the hint in any game.
BestHold FindBestHold(const Game& game, std::span<const uint8_t, kSlotCount> faces,
                      const GamePayTable& pays);

struct GameAnalysis {
    Game game{};
    GamePayTable pays{};
    // What each category gives back a coin under the game's rule
    // (ReturnsPerCoin of pays); the return and variance are made of these.
    GamePayTable returns{};
    // Exact chance of each final category under the strategy: weight[c] /
    // weightDenominator, the denominator being the game's deals times the
    // least common multiple of the numbers of draws of every hold size.
    std::array<int64_t, kMaxCategories> categoryWeight{};
    int64_t weightDenominator = 0;
    // Per coin bet with five coins.
    double expectedReturn = 0;
    // Of the return per coin, in coins squared, under the same play.
    double variance = 0;
    std::array<double, kMaxCategories> probability{};
    // Return x probability of each category; they add up to expectedReturn.
    std::array<double, kMaxCategories> contribution{};
    // contribution / expectedReturn (all 0 when nothing is returned).
    std::array<double, kMaxCategories> returnShare{};
    int64_t deals = 0;       // 2,598,960; 2,869,685 with the joker; 3,162,510 with two
    int64_t dealClasses = 0; // deals analysed after grouping by suits
};

// The return of `game` with the pay table `pays` when every deal is played
// with its best hold. Throws std::invalid_argument for a bad pay table. A few
// MB of shared counts are built for the call and freed after it.
GameAnalysis AnalyzeGame(const Game& game, const GamePayTable& pays,
                         const MachineAnalysisOptions& options = {});

// Fills in the returns, probabilities, contributions, shares, return and
// variance of `analysis` from its game, pays, categoryWeight and
// weightDenominator: the
// summary of any play counted in exact weights.
void FinishAnalysis(GameAnalysis& analysis);

// Receives one deal class (its index in DealClassesUpToSuits, the class, and
// the analysis of its representative deal as AnalyzeHand gives it).
using DealClassVisitor =
    std::function<void(size_t index, const DealClass& deal, const GameHandAnalysis& analysis)>;

// Every deal class of `game` analysed as AnalyzeHand analyses one hand, from
// the shared counts of AnalyzeGame (a whole game in well under a second
// where AnalyzeHand would take half a minute). visit is called once for each
// class, from options.threads threads at once and in no particular order.
// Throws std::invalid_argument for a bad pay table.
void AnalyzeEveryDealClass(const Game& game, const GamePayTable& pays,
                           const DealClassVisitor& visit,
                           const MachineAnalysisOptions& options = {});

} // namespace kestrel
