// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding games and their categories by name in tests.

#include "engine/Game.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrel::test {

inline const Game& GameNamed(std::string_view key) {
    const Game* game = FindGame(key);
    if (game == nullptr)
        throw std::invalid_argument("no game " + std::string(key));
    return *game;
}

// The index of the game's category with that key.
inline int CategoryNamed(const Game& game, std::string_view key) {
    for (int c = 0; c < game.CategoryCount(); ++c)
        if (game.categories[static_cast<size_t>(c)].key == key)
            return c;
    throw std::invalid_argument("no category " + std::string(key));
}

// The key of a category, or "(none)" for an index outside the game's.
inline std::string_view CategoryKey(const Game& game, int category) {
    if (category < 0 || category >= game.CategoryCount())
        return "(none)";
    return game.categories[static_cast<size_t>(category)].key;
}

// A game's command-line name as a test name: "deuces-wild" -> "deuceswild".
inline std::string TestNameOf(std::string_view key) {
    std::string name(key);
    std::erase(name, '-');
    return name;
}

} // namespace kestrel::test
