// SPDX-License-Identifier: GPL-3.0-or-later
// The game choice as the game dialog reads it and as the options dialog
// hands it on: the game the settings name, and the copy of the game and of
// every game's stored table, nothing else; what the log says of a choice
// that does not read.

#include "settings/GameChoice.h"

#include "tests/platform/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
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
    for (const Game& game : kGames) {
        ASSERT_NE(StoredPays(from, game.key), nullptr) << "no stored table for " << game.key;
        *StoredPays(from, game.key) = "table " + std::to_string(++n);
    }
    from.cardSpeed = 2;
    from.sound = true;

    GameSettings to;
    to.cardBack = 1;
    *to.pays.Of("joker-poker") = "kept before";
    to.game = "deuces-wild";
    GameSettings expected = to;
    expected.game = from.game;
    for (const Game& game : kGames)
        *StoredPays(expected, game.key) = *StoredPays(from, game.key);

    CopyGameChoice(from, to);
    EXPECT_EQ(to, expected);
}

// The game and the pay tables come from the shared settings file, which any
// user may have written, and the log may reach another player's terminal:
// what is shown of them holds no control character nor anything outside
// printable ASCII, and is short, however long the stored text.
struct HostileChoice {
    const char* name;
    std::function<void(GameSettings&)> store;
    const char* shown; // in the line, escaped
};

void PrintTo(const HostileChoice& c, std::ostream* os) {
    *os << c.name;
}

class HostileStoredChoice : public testing::TestWithParam<HostileChoice> {};

// Clears the screen, sets the window title, and rings the bell.
const std::string kTerminalCodes = "\x1b[2J\x1b]0;owned\x07\x9b"
                                   "1m";

TEST_P(HostileStoredChoice, IsLoggedEscapedAndShort) {
    GameSettings settings;
    GetParam().store(settings);
    test::LogCapture log;
    const GameChoice choice = ChosenGame(settings);
    EXPECT_EQ(*choice.game, DefaultGame());
    EXPECT_EQ(choice.pays, DefaultGame().defaultPays);
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
        << testing::PrintToString(line);
    EXPECT_LT(line.size(), 300u) << line;
    EXPECT_NE(line.find(GetParam().shown), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileStoredChoice,
    testing::Values(HostileChoice{"GameName",
                                  [](GameSettings& s) {
                                      s.game = kTerminalCodes + std::string(2000, 'g');
                                  },
                                  "\"\\x1b[2J\\x1b]0;owned\\x07\\x9b1mggg"},
                    HostileChoice{"PayTable",
                                  [](GameSettings& s) {
                                      *s.pays.Of("kestrel") = "1,2,3,4,5,8,25,50," +
                                                              kTerminalCodes +
                                                              std::string(2000, '9');
                                  },
                                  // The table's own excerpt shows a control
                                  // character as '?'; the log escapes the rest.
                                  "multiplier '?[2J?]0;owned?\\x9b1m999"}),
    [](const auto& p) { return std::string(p.param.name); });

struct PeekCase {
    const char* name;
    const char* file; // nullptr: no file
    const char* game;
    const char* pays; // as ParsePayTable reads it; "" for the game's own
};

void PrintTo(const PeekCase& c, std::ostream* os) {
    *os << c.name;
}

class PeekedChoice : public testing::TestWithParam<PeekCase> {};

// The splash looks at the file before the table reads it: the same choice
// the settings make, with nothing logged and the file left as it was.
TEST_P(PeekedChoice, IsTheChoiceOfTheFileReadQuietly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = (dir.path() + QStringLiteral("/Kestrel.ini")).toStdString();
    QByteArray before;
    if (GetParam().file) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        before = GetParam().file;
        f.write(before);
    }
    test::LogCapture log;
    const GameChoice choice = PeekChosenGame(path);
    const Game& game = *FindGame(GetParam().game);
    EXPECT_EQ(*choice.game, game);
    EXPECT_EQ(choice.pays,
              *GetParam().pays ? ParsePayTable(game, GetParam().pays) : game.defaultPays);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    QFile f(QString::fromStdString(path));
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PeekedChoice,
    testing::Values(
        PeekCase{"NoFile", nullptr, "kestrel", ""},
        PeekCase{"Deuces", "[SETTINGS]\r\nGame=deuces-wild\r\n", "deuces-wild", ""},
        PeekCase{"EditedTable",
                 "[Settings]\ngame=jacks-or-better\nPays-jacks-or-better=0,2,3,4,6,9,25,50,800\n",
                 "jacks-or-better", "0,2,3,4,6,9,25,50,800"},
        PeekCase{"UnknownGame", "[SETTINGS]\nGame=\x1b[2Jnope\n", "kestrel", ""},
        PeekCase{"TableThatDoesNotRead", "[SETTINGS]\nGame=joker-poker\nPays-joker-poker=1,2\n",
                 "joker-poker", ""},
        PeekCase{"OtherSection", "[OTHER]\nGame=deuces-wild\n", "kestrel", ""}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel
