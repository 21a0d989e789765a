// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six sound files of the game, in the order the table loads them. The
// generator writes them, the build copies and installs them (it reads the
// names from this file), the table plays them.

#include <array>

namespace kestrel {

enum class GameSound { Win = 0, Card, Deal, Lose, Coin, CoinEnd };
inline constexpr int kGameSoundCount = 6;

inline constexpr std::array<const char*, kGameSoundCount> kSoundFiles{
    "S000006.SNF", // Win: first part of the payoff after a win
    "S000007.SNF", // Card: every card turned face up
    "S000008.SNF", // Deal: a deal starts
    "S000009.SNF", // Lose: a hand loses
    "S000002.SNF", // Coin: one per coin of a payoff
    "S000003.SNF", // CoinEnd: the last sound of a payoff
};

} // namespace kestrel
