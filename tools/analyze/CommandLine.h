// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What kestrel-analyze is asked to do, read from its arguments.

#include "engine/Cards.h"
#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::analyze {

// A mistake in the arguments: the message is one line for the user.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Request {
    const Game* game = &DefaultGame();
    GamePayTable payTable = DefaultGame().defaultPays;
    std::optional<std::array<uint8_t, kSlotCount>> hand; // analyse one dealt hand
    bool json = false;
    bool help = false;
    bool listGames = false;
    bool listTables = false; // the named tables of --game, or of every game
    bool allGames = true;    // no --game given
    bool breakEven = false;  // the royal with which the table returns 100 %
    bool strategy = false;   // print the strategy chart
    bool check = false;      // ... and play every deal by it
};

// Reads the arguments (without the program name). Throws UsageError.
Request ParseArguments(const std::vector<std::string_view>& arguments);

// Five cards of the game's deck such as "AS KS QS JS 9H" (ranks A K Q J T or
// 10, 9..2; suits S H D C; JK for the joker of a game played with it; any
// case; separated by spaces or commas) in slot order. Throws UsageError for
// a wrong name, a card given twice, a card the game does not deal or not
// five cards.
std::array<uint8_t, kSlotCount> ParseHand(std::string_view text, const Game& game = DefaultGame());

// The game's multipliers after the losing hand, low to high, whole numbers
// 0..kMaxMultiplier separated by commas. Throws UsageError otherwise.
GamePayTable ParsePayTable(std::string_view text, const Game& game = DefaultGame());

// "AS", "TD", "9H", "JK": the name of a face index.
std::string CardName(int face);

} // namespace kestrel::analyze
