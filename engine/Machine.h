// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The poker machine: every rule of the game, with no window.
//
// A hand goes round four phases:
//
//   BetweenHands --Deal()--> Dealing --FinishDealing()--> Holding
//        ^                                                   |
//        +-------FinishDrawing() <-- Drawing <---Draw()------+
//
// Deal() takes the bet as it stands, fills the deck again, reseeds the
// random source from the clock and chooses the five cards at once. Draw()
// replaces every card not held from the cards not yet dealt in this hand,
// ranks the final hand and settles it by the game's rule (PayRule, Game.h):
// in Kestrel a losing hand costs the bet and a winning one adds multiplier x
// bet; in the other games the bet is taken and a winning hand gives back
// multiplier x bet. The machine plays one game (Game.h)
// with one pay table: Kestrel with its own table (PayTable.h) unless built
// with another; the multiplier is the table's at five coins, a natural royal
// flush below five coins as PayPerCoin says. The
// Dealing and Drawing phases are the time the table takes to show what
// happened (cards turning, sounds); FinishDealing() and FinishDrawing() end
// them. FinishDrawing() applies the balance limit and counts the hand.
//
// The deck is the game's: 52 cards, or 53 with the joker. The bet (1 to 5
// coins) changes only between hands. Holds toggle between
// hands and while holding, never while cards are dealt or drawn; a deal
// keeps the holds as they are (a card held by a click after a draw stays
// held on the new card in its place), and a draw releases them all. The
// balance starts at 0, may go below zero, and when a hand takes it past
// 999,999 the limit takes 999,999 off (1,000,024 becomes 25). Nothing here
// is kept between runs.

#include "engine/Cards.h"
#include "engine/Deck.h"
#include "engine/Game.h"
#include "engine/PayTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace kestrel {

enum class HandPhase { BetweenHands, Dealing, Holding, Drawing };

// What a draw did to the balance.
struct Settlement {
    // The final hand's category in the game played: in Kestrel one of the
    // names of HandCategory, in another game the index of its category.
    HandCategory category = LosingHand;
    int32_t multiplier = 0; // pay per coin; 0 for a losing hand
    int32_t payoff = 0;     // multiplier x bet; 0 for a losing hand
    int32_t bet = 0;
    // What the hand did to the balance, by the game's rule, before the limit
    // takes anything off: in Kestrel the payoff or minus the bet, in the
    // other games the payoff less the bet.
    int32_t balanceChange = 0;
    // The balance passed the limit: FinishDrawing() takes the limit off.
    bool overLimit = false;
    bool Won() const { return multiplier > 0; }
};

// The figures of the run so far, as the statistics page shows them.
struct RunStatistics {
    int32_t handsPlayed = 0;
    int32_t handsWon = 0;
    int32_t balance = 0;
};

class Machine {
  public:
    static constexpr int kMinBet = 1;
    static constexpr int kMaxBet = 5;
    static constexpr int32_t kStartingBalance = 0;
    static constexpr int32_t kBalanceLimit = 999'999;

    // A machine as every run starts it: balance 0, bet 1, no hand played.
    Machine() = default;
    // A machine that starts from another balance and bet (the bet kept within
    // 1..5), between hands with no hand played: for trying the rules from
    // any state.
    Machine(int32_t balance, int bet);
    // A machine playing `game` with the pay table `pays` (a coin, one entry a
    // category), from balance 0 and bet 1 or from the balance and bet given.
    // Throws std::invalid_argument for a table that does not fit the game or
    // pays more than kMaxPlayMultiplier a coin.
    Machine(const Game& game, const GamePayTable& pays);
    Machine(const Game& game, const GamePayTable& pays, int32_t balance, int bet);

    // Plays `game` with `pays` from now on when between hands, otherwise
    // from the next deal; the balance, the bet and the counters go on.
    // Throws std::invalid_argument as the constructor does.
    void ChangeGame(const Game& game, const GamePayTable& pays);

    const Game& CurrentGame() const { return game_; }
    const GamePayTable& Pays() const { return pays_; }
    // What a hand of the game's `category` pays a coin at the bet as it stands.
    int64_t PayPerCoinAtBet(int category) const;

    HandPhase Phase() const { return phase_; }
    // True while the table is showing a deal or a draw.
    bool HandInMotion() const {
        return phase_ == HandPhase::Dealing || phase_ == HandPhase::Drawing;
    }

    int Bet() const { return bet_; }
    int32_t Balance() const { return balance_; }
    int32_t HandsPlayed() const { return handsPlayed_; }
    int32_t HandsWon() const { return handsWon_; }
    RunStatistics Statistics() const { return {handsPlayed_, handsWon_, balance_}; }

    // The card in slot 1..5; nothing before the first deal.
    std::optional<Card> CardIn(int slot) const;
    const std::array<Card, kSlotCount>& Cards() const { return cards_; }
    bool HasCards() const { return hasCards_; }
    bool Held(int slot) const;
    // Slots 1..5 held, as bits 0..4.
    unsigned HeldMask() const;
    const Deck& CurrentDeck() const { return deck_; }

    // One coin more or less, between hands only, within 1..5. False when the
    // bet did not change.
    bool RaiseBet();
    bool LowerBet();

    // Starts a hand (between hands only): the five cards chosen, in slot
    // order. False when no hand can start now.
    bool Deal(UniformSource& random);
    void FinishDealing();

    // Toggles the hold of slot 1..5; false (and nothing changes) while cards
    // are dealt or drawn, or for a slot outside 1..5.
    bool ToggleHold(int slot);

    // Draws and settles the hand (while holding only); nothing otherwise.
    // The cards replaced are those not held, in slot order.
    std::optional<Settlement> Draw();
    void FinishDrawing();

  private:
    void TakeNextGame();

    Game game_ = DefaultGame();
    GamePayTable pays_ = DefaultGame().defaultPays;
    HandPhase phase_ = HandPhase::BetweenHands;
    int bet_ = kMinBet;
    int32_t balance_ = kStartingBalance;
    int32_t handsPlayed_ = 0;
    int32_t handsWon_ = 0;
    std::array<Card, kSlotCount> cards_{};
    std::array<bool, kSlotCount> held_{};
    bool hasCards_ = false;
    Deck deck_;
    std::optional<std::pair<Game, GamePayTable>> nextGame_; // from the next deal
    UniformSource* random_ = nullptr;                       // the source of the hand in play
};

} // namespace kestrel
