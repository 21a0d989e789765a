// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which game the player plays, with which pay table, as the settings store
// it: the game's short name in "Game" (empty for Kestrel, the machine every
// player starts with) and, per game, an edited pay table in "Pays-<name>"
// (the whole multipliers low to high after the losing hand, as
// kestrel-analyze takes them; empty for the game's own table). A table
// edited for one game is kept when another game is chosen.

#include "engine/Game.h"
#include "settings/GameSettings.h"

#include <string>

namespace kestrel {

struct GameChoice {
    const Game* game = &DefaultGame();
    GamePayTable pays = DefaultGame().defaultPays;
};

// The game and pay table the settings choose. A game name no game has, or a
// stored table that is no table of its game (or pays over the program's
// limit), falls back to Kestrel or to the game's own table, and is logged
// (kestrel.settings).
GameChoice ChosenGame(const GameSettings& settings);

// Stores a choice: the game's name (empty for Kestrel) and its table (empty
// when it is the game's own); the other games' tables stay as they are.
void StoreChoice(GameSettings& settings, const Game& game, const GamePayTable& pays);

// The table stored for `game` (its own when none is, or the stored one does
// not read), without logging: what a dialog shows for a game not chosen yet.
GamePayTable StoredPayTable(const GameSettings& settings, const Game& game);

// The game the settings choose (Kestrel for a name no game has), without
// logging.
const Game& StoredGame(const GameSettings& settings);

// The game and table the settings file at `settingsFile` chooses, read
// without logging and without touching the file (a file that cannot be read
// chooses Kestrel): what the splash shows before the table reads the
// settings.
GameChoice PeekChosenGame(const std::string& settingsFile);

// Copies the game and every game's stored table from `from` into `to`, the
// other settings left as they are: how the options dialog's copy of the
// choice reaches the settings on its OK.
void CopyGameChoice(const GameSettings& from, GameSettings& to);

} // namespace kestrel
