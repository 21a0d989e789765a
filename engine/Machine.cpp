// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Machine.h"

#include "engine/GameRanking.h"

namespace kestrel {

namespace {

bool IsSlot(int slot) {
    return slot >= 1 && slot <= kSlotCount;
}

size_t At(int slot) {
    return static_cast<size_t>(slot - 1);
}

} // namespace

Machine::Machine(int32_t balance, int bet)
    : bet_(bet < kMinBet   ? kMinBet
           : bet > kMaxBet ? kMaxBet
                           : bet),
      balance_(balance) {}

Machine::Machine(const Game& game, const GamePayTable& pays) : Machine(game, pays, 0, kMinBet) {}

Machine::Machine(const Game& game, const GamePayTable& pays, int32_t balance, int bet)
    : Machine(balance, bet) {
    CheckPayTable(game, pays, kMaxPlayMultiplier);
    game_ = game;
    pays_ = pays;
    deck_ = Deck(game.deckCount);
}

int64_t Machine::PayPerCoinAtBet(int category) const {
    return PayPerCoin(game_, pays_, category, bet_);
}

std::optional<Card> Machine::CardIn(int slot) const {
    if (!IsSlot(slot) || !hasCards_)
        return std::nullopt;
    return cards_[At(slot)];
}

bool Machine::Held(int slot) const {
    return IsSlot(slot) && held_[At(slot)];
}

unsigned Machine::HeldMask() const {
    unsigned mask = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        mask |= Held(slot) ? 1u << (slot - 1) : 0u;
    return mask;
}

bool Machine::RaiseBet() {
    if (phase_ != HandPhase::BetweenHands || bet_ >= kMaxBet)
        return false;
    ++bet_;
    return true;
}

bool Machine::LowerBet() {
    if (phase_ != HandPhase::BetweenHands || bet_ <= kMinBet)
        return false;
    --bet_;
    return true;
}

void Machine::ChangeGame(const Game& game, const GamePayTable& pays) {
    CheckPayTable(game, pays, kMaxPlayMultiplier);
    nextGame_.emplace(game, pays);
    if (phase_ == HandPhase::BetweenHands)
        TakeNextGame();
}

void Machine::TakeNextGame() {
    if (!nextGame_)
        return;
    game_ = nextGame_->first;
    pays_ = nextGame_->second;
    deck_ = Deck(game_.deckCount);
    nextGame_.reset();
}

bool Machine::Deal(UniformSource& random) {
    if (phase_ != HandPhase::BetweenHands)
        return false;
    TakeNextGame();
    deck_.Refill();
    random.Reseed(SecondsSinceMidnight());
    for (Card& card : cards_)
        card = *deck_.Deal(random); // five of a full deck
    random_ = &random;
    hasCards_ = true;
    phase_ = HandPhase::Dealing;
    return true;
}

void Machine::FinishDealing() {
    if (phase_ == HandPhase::Dealing)
        phase_ = HandPhase::Holding;
}

bool Machine::ToggleHold(int slot) {
    if (!IsSlot(slot) || HandInMotion())
        return false;
    held_[At(slot)] = !held_[At(slot)];
    return true;
}

std::optional<Settlement> Machine::Draw() {
    if (phase_ != HandPhase::Holding || !random_)
        return std::nullopt;
    // The draw goes on with the numbers of the deal: no reseeding.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (!held_[At(slot)])
            cards_[At(slot)] = *deck_.Deal(*random_); // at most ten cards a hand
    }
    held_ = {};

    std::array<uint8_t, kSlotCount> faces{};
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = cards_[i].index;
    const int category = RankCategory(game_, faces);
    Settlement settlement;
    settlement.category = static_cast<HandCategory>(category);
    // At most kMaxPlayMultiplier: the table was checked.
    settlement.multiplier = static_cast<int32_t>(PayPerCoinAtBet(category));
    settlement.bet = bet_;
    if (settlement.Won()) {
        settlement.payoff = settlement.multiplier * bet_;
        ++handsWon_;
    }
    // Within 32 bits: at most (100,000 + 1) x 5 coins.
    settlement.balanceChange =
        static_cast<int32_t>(BalanceChange(game_, settlement.multiplier, bet_));
    balance_ += settlement.balanceChange;
    settlement.overLimit = balance_ > kBalanceLimit;
    phase_ = HandPhase::Drawing;
    return settlement;
}

void Machine::FinishDrawing() {
    if (phase_ != HandPhase::Drawing)
        return;
    if (balance_ > kBalanceLimit)
        balance_ -= kBalanceLimit;
    ++handsPlayed_;
    phase_ = HandPhase::BetweenHands;
}

} // namespace kestrel
