// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help's words that depend on the game and pay table played: how a hand
// wins and loses, the pay table, how good the machine is and how to play it
// well, and the line that says what wins. The help file is written with
// them for Kestrel and its own table; the program shows them again for the
// game and table the player chooses, so a page never speaks of another
// machine than the one on the table.
//
// A page is the body of its topic, line by line, as the help file holds it
// (a line "## ..." is a heading, "- ..." an item, "[[n|text]]" a link).

#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"

#include <QString>
#include <vector>

namespace kestrel::help {

// The topics whose bodies follow the game.
inline constexpr int kHowToPlayTopic = 1;
inline constexpr int kPayTableTopic = 4;
inline constexpr int kPlayingWellTopic = 8;
inline constexpr int kGamesTopic = 10;
// Every game has a page, from this number on in the order of kGames.
inline constexpr int kFirstGameTopic = 12;

using PageLines = std::vector<QString>;

// The help page of `game`.
int GameTopic(const Game& game);

// The lowest winning hand of the table at five coins, and what wins:
// "Jacks or better to win", "Three of a kind to win"; "No hand wins" when
// the table pays nothing.
QString WinLine(const Game& game, const GamePayTable& pays);

// "How to play": a hand step by step, winning and losing by the game's
// rule, the balance.
PageLines HowToPlayPage(const Game& game, const GamePayTable& pays);

// "The pay table": what each winning hand pays a coin, how the game settles
// the bet and what the bet does to the royal flush.
PageLines PayTablePage(const Game& game, const GamePayTable& pays);

// "Playing well": the hint, the return of the table played perfectly from
// `analysis` (AnalyzeGame of the game and table), and how to play well.
PageLines PlayingWellPage(const Game& game, const GamePayTable& pays, const GameAnalysis& analysis);

// The page's lines as the help file holds them, each ended by a line break.
QString PageText(const PageLines& lines);

} // namespace kestrel::help
