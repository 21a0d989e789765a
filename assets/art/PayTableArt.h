// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The payoffs page: what each winning hand of a game pays, one line per
// hand from the lowest up, its name in green and its pay in red on a white
// ground (the window shows through the white), dotted leaders between. The
// program draws it while it runs, for the game and the pay table in play;
// the generator draws the machine's own game's standard page with the same
// code as the picture "dialogs/payoffs".

#include "engine/Game.h"

#include <QImage>
#include <string>
#include <string_view>

namespace kestrel::art {

inline constexpr int kPayTableWidth = 148;
inline constexpr int kPayTableHeight = 138;

// The first line of the page of a game whose bet is always taken: its pays
// are what a win gives back for each coin bet, the coin included. A page
// with no room for it (thirteen hands and a full-bet note) goes without.
inline constexpr std::string_view kPaidForEachCoin = "PAID FOR EACH COIN BET";

// The page, kPayTableWidth x kPayTableHeight logical pixels drawn at `scale`
// device pixels to one (1, 2, 4, ...). Each hand's pay is shown for one coin
// (PayText); where the game pays more a coin for the full five coins (its
// natural royal flush), a line below says so ("(800:1 AT 5 COINS)", or
// "(800 FOR 1 AT 5 COINS)" where the bet is always taken). The
// lines close up for a game of many hands. A pay too wide to stand beside
// its name in the page's weights is set beside it in lighter letters, the
// name in plain and then in narrow capitals first; every pay a table may
// hold (up to 100000 a coin) stands on its hand's line. The pay table must
// suit the game (CheckPayTable).
QImage PayTableImage(const Game& game, const GamePayTable& pays, int scale = 1);

// A pay for one coin as the page words it: in a game that pays a win on top
// of the stake, so many to one ("25:1"); in a game that always takes the
// bet, the bare figure under kPaidForEachCoin ("9").
std::string PayText(const Game& game, int64_t perCoin);

// A hand's name on the page: its result caption, with the number of cards
// of a kind as a figure ("3 OF A KIND", "2 PAIR").
std::string PayTableName(std::string_view caption);

} // namespace kestrel::art
