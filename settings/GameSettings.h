// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's settings: declared once, here.
//
// Each line of KESTREL_SETTINGS is one setting: its type, its name in the
// program, its key in the settings file and the value a missing key reads as,
// in the form the file stores it. The file is read and written in this order.
// Adding a setting is adding a line; the reader, the writer of changes, the
// options dialog and the table all take it from here.

#include "engine/Game.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// X(type, member, key in the file, default as stored). PaysByGame is one
// setting a game, keyed by the game: "Pays-" followed by its short name.
#define KESTREL_SETTINGS(X)                                                                        \
    X(bool, sound, "Audio", "True")              /* the sound switch on the table (F12)       */   \
    X(int16_t, cardSpeed, "CardSpeed", "1")      /* 0 slow, 1 medium, 2 fast; others: at once */   \
    X(int16_t, cardBack, "CardBack", "0")        /* card-back design, 0 or 1                  */   \
    X(bool, keyLabels, "CardLabels", "True")     /* key numbers under the cards when holding  */   \
    X(bool, blinkWins, "FlashLED", "True")       /* a winning result caption blinks           */   \
    X(bool, statsOnExit, "StatsOnExit", "False") /* the statistics page when leaving        */     \
    X(bool, dealSounds, "Flip", "True")          /* the shuffle and card-flip sounds          */   \
    X(bool, coinSounds, "CoinPayoff", "True")    /* the coin sounds after a win               */   \
    X(std::string, game, "Game", "")             /* the game: its short name; empty: Kestrel  */   \
    X(PaysByGame, pays, "Pays-", "")             /* each game's edited pay table; see below   */   \
    X(bool, warnWeakerDraw, "WarnWeakerDraw", "False") /* stop a DRAW weaker than the best     */  \
    X(bool, fourColourDeck, "FourColourDeck", "False") /* clubs green, diamonds blue           */

namespace kestrel {

// Each game's edited pay table, low to high after the losing hand, as the
// file keeps it in "Pays-<short name>" ("Pays-jacks-or-better"); empty
// while the game plays its own table. A game added to kGames has its key.
struct PaysByGame {
    std::array<std::string, kGames.size()> byGame; // in the order of kGames

    // The table stored for the game with that short name, or null for a
    // name no game has.
    std::string* Of(std::string_view gameKey);
    const std::string* Of(std::string_view gameKey) const;

    friend bool operator==(const PaysByGame&, const PaysByGame&) = default;
};

// The values of every setting. A value made with {} holds 0 / false in every
// field: what a setting holds before it is read, and what it stays at when
// the file holds something that is no value of its type.
struct GameSettings {
#define KESTREL_SETTING_MEMBER(type, member, key, stored) type member{};
    KESTREL_SETTINGS(KESTREL_SETTING_MEMBER)
#undef KESTREL_SETTING_MEMBER

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

// The stored pay table of the game with that short name ("jacks-or-better"),
// or null for a name no game has.
inline std::string* StoredPays(GameSettings& settings, std::string_view gameKey) {
    return settings.pays.Of(gameKey);
}
inline const std::string* StoredPays(const GameSettings& settings, std::string_view gameKey) {
    return settings.pays.Of(gameKey);
}

// The number of card-back designs the game has.
inline constexpr int16_t kCardBackCount = 2;

// The settings as the game plays them. The file may hold any number for the
// card back; one the game does not have shows the first design. Every other
// value is played as read.
inline GameSettings InPlayRange(GameSettings settings) {
    if (settings.cardBack < 0 || settings.cardBack >= kCardBackCount)
        settings.cardBack = 0;
    return settings;
}

} // namespace kestrel
