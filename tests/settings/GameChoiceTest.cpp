// SPDX-License-Identifier: GPL-3.0-or-later
// The game choice as the game dialog reads it and as the options dialog
// hands it on: the game the settings name, and the copy of the game and of
// every game's stored table, nothing else.

#include "settings/GameChoice.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel {
namespace {

struct NamedGame {
    const char* stored;
    const char* key; // of the game read
};

void PrintTo(const NamedGame& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class StoredGameName : public testing::TestWithParam<NamedGame> {};

TEST_P(StoredGameName, ReadsAsThatGameOrKestrel) {
    GameSettings settings;
    settings.game = GetParam().stored;
    EXPECT_EQ(StoredGame(settings).key, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StoredGameName,
    testing::Values(NamedGame{"", "kestrel"}, NamedGame{"deuces-wild", "deuces-wild"},
                    NamedGame{"joker-poker", "joker-poker"}, NamedGame{"kestrel", "kestrel"},
                    NamedGame{"Deuces-Wild", "kestrel"}, NamedGame{"no-such-game", "kestrel"}));

TEST(CopyGameChoice, CopiesTheGameAndEveryTableAndNothingElse) {
    GameSettings from;
    from.game = "bonus-poker";
    int n = 0;
    for (const Game& game : kGames)
        *StoredPays(from, game.key) = "table " + std::to_string(++n);
    from.cardSpeed = 2;
    from.sound = true;

    GameSettings to;
    to.cardBack = 1;
    to.jokerPokerPays = "kept before";
    to.game = "deuces-wild";
    GameSettings expected = to;
    expected.game = from.game;
    for (const Game& game : kGames)
        *StoredPays(expected, game.key) = *StoredPays(from, game.key);

    CopyGameChoice(from, to);
    EXPECT_EQ(to, expected);
}

} // namespace
} // namespace kestrel
