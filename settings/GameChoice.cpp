// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/GameChoice.h"

#include "platform/Log.h"
#include "platform/ProfileFile.h"
#include "settings/SettingsFile.h"

#include <QString>
#include <stdexcept>

namespace kestrel {

namespace {

// How much of the reason a stored pay table does not read is shown: the
// reason quotes the stored text, which any user may have written.
constexpr std::size_t kReasonShown = 120;

// The stored table of `game`, or its own; `why` says what was wrong with a
// stored one that does not read.
GamePayTable TableOf(const GameSettings& settings, const Game& game, std::string* why) {
    const std::string* stored = StoredPays(settings, game.key);
    if (!stored || stored->empty())
        return game.defaultPays;
    try {
        return ParsePayTable(game, *stored);
    } catch (const std::invalid_argument& e) {
        if (why)
            *why = e.what();
        return game.defaultPays;
    }
}

} // namespace

std::string* PaysByGame::Of(std::string_view gameKey) {
    const Game* game = FindGame(gameKey);
    return game ? &byGame[static_cast<size_t>(game - kGames.data())] : nullptr;
}

const std::string* PaysByGame::Of(std::string_view gameKey) const {
    const Game* game = FindGame(gameKey);
    return game ? &byGame[static_cast<size_t>(game - kGames.data())] : nullptr;
}

GameChoice ChosenGame(const GameSettings& settings) {
    GameChoice choice;
    if (!settings.game.empty()) {
        if (const Game* game = FindGame(settings.game))
            choice.game = game;
        else
            qCWarning(logSettings).noquote()
                << "The settings name a game Kestrel does not have:" << QuotedForLog(settings.game)
                << "- the game starts with Kestrel";
    }
    std::string why;
    choice.pays = TableOf(settings, *choice.game, &why);
    if (!why.empty())
        qCWarning(logSettings).noquote()
            << "The stored pay table of" << QString::fromUtf8(choice.game->name)
            << "does not read:" << EscapedForLog(why, kReasonShown)
            << "- the game plays its own table";
    return choice;
}

void StoreChoice(GameSettings& settings, const Game& game, const GamePayTable& pays) {
    settings.game = game == DefaultGame() ? std::string() : std::string(game.key);
    if (std::string* stored = StoredPays(settings, game.key))
        *stored = pays == game.defaultPays ? std::string() : PayTableText(pays);
}

GamePayTable StoredPayTable(const GameSettings& settings, const Game& game) {
    return TableOf(settings, game, nullptr);
}

const Game& StoredGame(const GameSettings& settings) {
    const Game* game = settings.game.empty() ? nullptr : FindGame(settings.game);
    return game ? *game : DefaultGame();
}

void CopyGameChoice(const GameSettings& from, GameSettings& to) {
    to.game = from.game;
    to.pays = from.pays;
}

GameChoice PeekChosenGame(const std::string& settingsFile) {
    const ProfileText file = ProfileText::Read(settingsFile);
    GameSettings settings;
    settings.game = file.Get(SettingsFile::kSection, "Game", "");
    const Game& game = StoredGame(settings);
    if (std::string* pays = StoredPays(settings, game.key))
        *pays = file.Get(SettingsFile::kSection, "Pays-" + std::string(game.key), "");
    return {&game, StoredPayTable(settings, game)};
}

} // namespace kestrel
