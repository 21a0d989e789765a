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

#include "assets/HelpTopics.h"
#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"

#include <QString>
#include <vector>

namespace kestrel::help {

using PageLines = std::vector<QString>;

// `text` with the topics it names written as their numbers: "[[options|the
// options]]" becomes "[[2|the options]]", a line "@topic options Options"
// "@topic 2 Options". A name that is no topic's throws
// std::invalid_argument: a link to nowhere is not written.
QString WithTopicNumbers(const QString& text);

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
