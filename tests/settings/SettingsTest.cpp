// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: text conversions, what a file reads as, and which bytes
// the end of a run leaves in it.

#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempDir.h"

#include <QtGlobal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kestrel {
namespace {

using test::LogCapture;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// ---- Conversions ---------------------------------------------------------

struct BooleanCase {
    std::string text;
    std::optional<bool> expected;
};

void PrintTo(const BooleanCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class BooleanText : public testing::TestWithParam<BooleanCase> {};

TEST_P(BooleanText, Converts) {
    EXPECT_EQ(TextToBoolean(GetParam().text), GetParam().expected) << "'" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BooleanText,
    testing::Values(BooleanCase{"True", true}, BooleanCase{"tRUE", true},
                    BooleanCase{"False", false}, BooleanCase{"FALSE", false},
                    BooleanCase{" true ", true}, BooleanCase{"1", true}, BooleanCase{"-1", true},
                    BooleanCase{" 2.5 ", true}, BooleanCase{"0.001", true},
                    BooleanCase{"1e3", true}, BooleanCase{"0", false}, BooleanCase{"-0", false},
                    BooleanCase{"0.000", false}, BooleanCase{"0e9", false},
                    BooleanCase{"", std::nullopt}, BooleanCase{"   ", std::nullopt},
                    BooleanCase{"yes", std::nullopt}, BooleanCase{"Truth", std::nullopt},
                    BooleanCase{"T", std::nullopt}, BooleanCase{"1 2", std::nullopt},
                    BooleanCase{"--1", std::nullopt}, BooleanCase{".", std::nullopt},
                    BooleanCase{"1e", std::nullopt}, BooleanCase{"\x01\xff", std::nullopt},
                    BooleanCase{std::string("0\0", 2), std::nullopt}));

struct IntegerCase {
    std::string text;
    std::optional<int16_t> expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class IntegerText : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerText, Converts) {
    EXPECT_EQ(TextToInt16(GetParam().text), GetParam().expected) << "'" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerText,
    testing::Values(
        IntegerCase{"0", 0}, IntegerCase{"1", 1}, IntegerCase{" 7 ", 7}, IntegerCase{"+5", 5},
        IntegerCase{"007", 7}, IntegerCase{"-12", -12},
        // Halves go to the even neighbour; anything past a half goes up.
        IntegerCase{"2.5", 2}, IntegerCase{"3.5", 4}, IntegerCase{"-0.5", 0}, IntegerCase{"0.5", 0},
        IntegerCase{"1.5", 2}, IntegerCase{"-1.5", -2}, IntegerCase{"-2.5", -2},
        IntegerCase{"2.50000000000000000001", 3}, IntegerCase{"2.4999999999999999999", 2},
        IntegerCase{"0.05", 0}, IntegerCase{".5", 0}, IntegerCase{"5.", 5}, IntegerCase{"0.6", 1},
        // Exponents.
        IntegerCase{"1e3", 1000}, IntegerCase{"2.5E1", 25}, IntegerCase{"25e-1", 2},
        IntegerCase{"-1e-9", 0}, IntegerCase{"1e99999999999999999999", std::nullopt},
        IntegerCase{"1e-99999999999999999999", 0},
        // The 16-bit range, after rounding.
        IntegerCase{"32767", 32767}, IntegerCase{"-32768", -32768}, IntegerCase{"32767.4", 32767},
        IntegerCase{"32767.5", std::nullopt}, IntegerCase{"-32768.5", -32768},
        IntegerCase{"-32768.51", std::nullopt}, IntegerCase{"32768", std::nullopt},
        IntegerCase{"70000", std::nullopt}, IntegerCase{"1e5", std::nullopt},
        IntegerCase{"100000000000000000000000000000", std::nullopt},
        // Not numbers.
        IntegerCase{"", std::nullopt}, IntegerCase{" ", std::nullopt},
        IntegerCase{"abc", std::nullopt}, IntegerCase{"1,000", std::nullopt},
        IntegerCase{"&H10", std::nullopt}, IntegerCase{"0x10", std::nullopt},
        IntegerCase{"True", std::nullopt}, IntegerCase{"1 2", std::nullopt},
        IntegerCase{"- 1", std::nullopt}, IntegerCase{"2..5", std::nullopt},
        IntegerCase{"\xff\x01", std::nullopt}, IntegerCase{std::string("1\0", 2), std::nullopt}));

TEST(SettingsText, WrittenForms) {
    EXPECT_EQ(BooleanToText(true), "True");
    EXPECT_EQ(BooleanToText(false), "False");
    EXPECT_EQ(Int16ToText(0), "0");
    EXPECT_EQ(Int16ToText(2), "2");
    EXPECT_EQ(Int16ToText(-32768), "-32768");
}

// ---- A settings folder ----------------------------------------------------

class SettingsFolder : public testing::Test {
  protected:
    SettingsFolder() { std::filesystem::create_directory(dir.Path() / "Corvale"); }

    TempDir dir;
    const std::string file = dir.File("Corvale/Kestrel.ini");
    const SettingsFile store{file};
    GameSettings settings;
};

// ---- Reading ---------------------------------------------------------------

struct ReadCase {
    const char* name;
    const char* content; // nullptr: no file
    GameSettings expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The values of a fresh start with no file.
constexpr GameSettings kDefaults{true, 1, 0, true, true, false, true, true};

GameSettings Defaults(auto change) {
    GameSettings s = kDefaults;
    change(s);
    return s;
}

class ReadingSettings : public SettingsFolder, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingSettings, GivesTheseValues) {
    if (GetParam().content)
        WriteBytes(file, GetParam().content);
    store.ReadInto(settings);
    EXPECT_EQ(settings, GetParam().expected);
}

const std::string kLongNumber = "[SETTINGS]\nCardSpeed=" + std::string(3000, '1') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingSettings,
    testing::Values(
        ReadCase{"NoFile", nullptr, kDefaults}, ReadCase{"EmptyFile", "", kDefaults},
        ReadCase{"OtherSectionOnly", "[Other]\nAudio=False\nCardSpeed=2\n", kDefaults},
        ReadCase{"EmptyAudioIsOff", "[SETTINGS]\nAudio=\n",
                 Defaults([](auto& s) { s.sound = false; })},
        ReadCase{"CardBackKeptAsRead", "[SETTINGS]\nCardBack=5\n",
                 Defaults([](auto& s) { s.cardBack = 5; })},
        ReadCase{"CardSpeedHalfToEven", "[SETTINGS]\nCardSpeed=2.5\n",
                 Defaults([](auto& s) { s.cardSpeed = 2; })},
        ReadCase{"CardSpeedOutOfRangeStaysZero", "[SETTINGS]\nCardSpeed=70000\n",
                 Defaults([](auto& s) { s.cardSpeed = 0; })},
        ReadCase{"CardSpeedNegative", "[SETTINGS]\nCardSpeed=-3\n",
                 Defaults([](auto& s) { s.cardSpeed = -3; })},
        ReadCase{"StatsOnExitFromNumber", "[SETTINGS]\nStatsOnExit=1\n",
                 Defaults([](auto& s) { s.statsOnExit = true; })},
        ReadCase{"GarbledBooleanIsOff", "[SETTINGS]\nFlip=maybe\nCoinPayoff=\x01\x02\n",
                 Defaults([](auto& s) { s.dealSounds = s.coinSounds = false; })},
        ReadCase{"QuotesCaseAndBlanks",
                 "[ settings ]\n  flashled =  'FALSE' \nCARDLABELS=\"false\"\n",
                 Defaults([](auto& s) { s.blinkWins = s.keyLabels = false; })},
        ReadCase{"CommentedKeysIgnored", "[SETTINGS]\n;Audio=False\n; CardSpeed=2\n", kDefaults},
        ReadCase{"CrLfFile", "[SETTINGS]\r\nAudio=False\r\nCardSpeed=0\r\n", Defaults([](auto& s) {
                     s.sound = false;
                     s.cardSpeed = 0;
                 })},
        ReadCase{"CrOnlyFile", "[SETTINGS]\rAudio=False\rCardSpeed=0\r", Defaults([](auto& s) {
                     s.sound = false;
                     s.cardSpeed = 0;
                 })},
        ReadCase{"LongValueIsNoNumber", kLongNumber.c_str(),
                 Defaults([](auto& s) { s.cardSpeed = 0; })},
        ReadCase{"AllEight",
                 "[SETTINGS]\nAudio=False\nCardSpeed=2\nCardBack=1\nCardLabels=False\n"
                 "FlashLED=False\nStatsOnExit=True\nFlip=False\nCoinPayoff=False\n",
                 GameSettings{false, 2, 1, false, false, true, false, false}}),
    [](const auto& p) { return std::string(p.param.name); });

// A value that is no value of its setting's type is played as before (the
// field keeps what it held) and stays in the file byte for byte; the log
// names the key and the value in one line each, escaped and cut short.
TEST_F(SettingsFolder, ValuesThatDoNotReadArePlayedAsBeforeAndToldOnceEach) {
    const std::string before = "[SETTINGS]\nCardSpeed=70000\nCardLabels=maybe\nFlashLED=1e400\n"
                               "StatsOnExit=NaN\nWarnWeakerDraw=2147483648\nCardBack=\x1b[2J" +
                               std::string(3000, '7') + "\nAudio=\n";
    WriteBytes(file, before);
    LogCapture log;
    store.ReadInto(settings);

    // As played before: numbers (any size) are switches, the rest is no value.
    GameSettings expected = kDefaults;
    expected.cardSpeed = 0;
    expected.keyLabels = false;
    expected.blinkWins = true;
    expected.statsOnExit = false;
    expected.warnWeakerDraw = true;
    expected.cardBack = 0;
    expected.sound = false;
    EXPECT_EQ(settings, expected);

    const std::vector<std::string> expectedLines = {
        "kestrel.settings: The setting Audio holds \"\", which is neither True, False nor a "
        "number - it is played as off",
        "kestrel.settings: The setting CardSpeed holds \"70000\", which is no number from -32768 "
        "to 32767 - it is played as 0",
        // The first 48 bytes of the value, of the 2,047 the reader takes.
        "kestrel.settings: The setting CardBack holds \"\\x1b[2J" + std::string(44, '7') +
            "...\" (2047 bytes), which is no number from -32768 to 32767 - it is played as 0",
        "kestrel.settings: The setting CardLabels holds \"maybe\", which is neither True, False "
        "nor a number - it is played as off",
        "kestrel.settings: The setting StatsOnExit holds \"NaN\", which is neither True, False nor "
        "a number - it is played as off"};
    EXPECT_EQ(log.lines, expectedLines);

    // A change of another setting leaves those values as they are.
    const GameSettings atLoad = settings;
    settings.dealSounds = false;
    EXPECT_TRUE(store.SaveChanges(settings, atLoad));
    EXPECT_EQ(ReadBytes(file), before + "Flip=False\n");
}

TEST_F(SettingsFolder, UnconvertibleValueKeepsTheValueBefore) {
    WriteBytes(file, "[SETTINGS]\nCardSpeed=fast\nFlip=\n");
    settings.cardSpeed = 2;
    settings.dealSounds = true;
    store.ReadInto(settings);
    EXPECT_EQ(settings.cardSpeed, 2);
    EXPECT_TRUE(settings.dealSounds); // an empty value is no Boolean either
}

// ---- Writing at the end of a run ---------------------------------------------

TEST_F(SettingsFolder, NothingChangedCreatesNoFile) {
    store.ReadInto(settings);
    store.SaveChanges(settings, settings);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Corvale"});
}

TEST_F(SettingsFolder, NothingChangedLeavesTheFileAlone) {
    WriteBytes(file, "[SETTINGS]\nAudio=False\n");
    struct stat before {};
    stat(file.c_str(), &before);
    store.ReadInto(settings);
    store.SaveChanges(settings, settings);
    struct stat after {};
    stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(SettingsFolder, ChangedBackIsNotWritten) {
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.sound = false;
    settings.sound = true;
    store.SaveChanges(settings, atLoad);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsFolder, EveryChangeWrittenInOrder) {
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.coinSounds = false;
    settings.dealSounds = false;
    settings.statsOnExit = true;
    settings.blinkWins = false;
    settings.keyLabels = false;
    settings.cardBack = 1;
    settings.cardSpeed = -3;
    settings.sound = false;
    store.SaveChanges(settings, atLoad);
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=False\nCardSpeed=-3\nCardBack=1\n"
                               "CardLabels=False\nFlashLED=False\nStatsOnExit=True\n"
                               "Flip=False\nCoinPayoff=False\n");

    GameSettings again;
    store.ReadInto(again);
    EXPECT_EQ(again, settings);
}

// Every game keeps its edited pay table under its own key, in the order of
// the games, right after the game's name; a game added to the list gets its
// key with nothing else written for it.
TEST_F(SettingsFolder, EveryGameHasItsOwnPayTableKey) {
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.game = "deuces-wild";
    std::string expected = "[SETTINGS]\nGame=deuces-wild\n";
    for (size_t g = 0; g < kGames.size(); ++g) {
        const std::string text = std::to_string(g + 1) + ",2";
        *StoredPays(settings, kGames[g].key) = text;
        expected += "Pays-" + std::string(kGames[g].key) + "=" + text + "\n";
    }
    store.SaveChanges(settings, atLoad);
    EXPECT_EQ(ReadBytes(file), expected);

    GameSettings again;
    store.ReadInto(again);
    EXPECT_EQ(again, settings);
    EXPECT_EQ(StoredPays(again, "no-such-game"), nullptr);
}

// A card back the game does not have is played as the first design, but
// stays in the file as the player left it until the player chooses a back.
struct StoredBackCase {
    const char* name;
    const char* stored;
    int16_t chosen; // -1: the player chooses none
    const char* after;
};

void PrintTo(const StoredBackCase& c, std::ostream* os) {
    *os << c.name;
}

class CardBackOutOfRange : public SettingsFolder,
                           public testing::WithParamInterface<StoredBackCase> {};

TEST_P(CardBackOutOfRange, IsWrittenOnlyWhenThePlayerChoosesABack) {
    const StoredBackCase& c = GetParam();
    const std::string before = std::string("[SETTINGS]\nCardBack=") + c.stored + "\n";
    WriteBytes(file, before);
    struct stat original {};
    ASSERT_EQ(stat(file.c_str(), &original), 0);
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings = InPlayRange(settings); // what the table plays
    EXPECT_EQ(settings.cardBack, 0);
    if (c.chosen >= 0)
        settings.cardBack = c.chosen;
    EXPECT_TRUE(store.SaveChanges(settings, atLoad));
    EXPECT_EQ(ReadBytes(file), c.after);
    if (std::string(c.after) == before) {
        struct stat now {};
        stat(file.c_str(), &now);
        EXPECT_EQ(now.st_ino, original.st_ino) << "the file was replaced";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, CardBackOutOfRange,
    testing::Values(StoredBackCase{"Seven", "7", -1, "[SETTINGS]\nCardBack=7\n"},
                    StoredBackCase{"MinusOne", "-1", -1, "[SETTINGS]\nCardBack=-1\n"},
                    StoredBackCase{"Fraction", "2.5", -1, "[SETTINGS]\nCardBack=2.5\n"},
                    StoredBackCase{"Lowest", "-32768", -1, "[SETTINGS]\nCardBack=-32768\n"},
                    StoredBackCase{"FirstChosenAgain", "7", 0, "[SETTINGS]\nCardBack=7\n"},
                    StoredBackCase{"SecondChosen", "7", 1, "[SETTINGS]\nCardBack=1\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// The four-colour deck is off unless the file says otherwise, and its key is
// written only by a run that changes it: a player who never turns it on keeps
// the file as it was, byte for byte, even when other settings change.
struct FourColourCase {
    const char* name;
    const char* stored; // the file before the run; nullptr: no file
    std::function<void(GameSettings&)> run;
    const char* after; // nullptr: no file afterwards
};

void PrintTo(const FourColourCase& c, std::ostream* os) {
    *os << c.name;
}

class FourColourDeckSaved : public SettingsFolder,
                            public testing::WithParamInterface<FourColourCase> {};

TEST_P(FourColourDeckSaved, OnlyWhenTheRunChangedIt) {
    const FourColourCase& c = GetParam();
    if (c.stored)
        WriteBytes(file, c.stored);
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    c.run(settings);
    store.SaveChanges(settings, atLoad);
    if (!c.after) {
        EXPECT_FALSE(std::filesystem::exists(file));
        return;
    }
    EXPECT_EQ(ReadBytes(file), c.after);
    GameSettings again;
    store.ReadInto(again);
    EXPECT_EQ(again.fourColourDeck, settings.fourColourDeck);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FourColourDeckSaved,
    testing::Values(FourColourCase{"UntouchedWithNoFile", nullptr, [](GameSettings&) {}, nullptr},
                    FourColourCase{"UntouchedWhileOthersChange", "[SETTINGS]\r\nAudio=True\r\n",
                                   [](GameSettings& s) {
                                       s.sound = false;
                                       s.cardBack = 1;
                                   },
                                   "[SETTINGS]\r\nAudio=False\r\nCardBack=1\r\n"},
                    FourColourCase{"TurnedOn", "[SETTINGS]\nAudio=True\n",
                                   [](GameSettings& s) { s.fourColourDeck = true; },
                                   "[SETTINGS]\nAudio=True\nFourColourDeck=True\n"},
                    FourColourCase{"TurnedOnAndOffAgain", "[SETTINGS]\nAudio=True\n",
                                   [](GameSettings& s) {
                                       s.fourColourDeck = true;
                                       s.fourColourDeck = false;
                                   },
                                   "[SETTINGS]\nAudio=True\n"},
                    FourColourCase{"TurnedOff", "[SETTINGS]\nFourColourDeck=1\nFlip=True\n",
                                   [](GameSettings& s) { s.fourColourDeck = false; },
                                   "[SETTINGS]\nFourColourDeck=False\nFlip=True\n"},
                    FourColourCase{"KeptOnAsWritten", "[SETTINGS]\nFourColourDeck=1\n",
                                   [](GameSettings& s) { s.dealSounds = false; },
                                   "[SETTINGS]\nFourColourDeck=1\nFlip=False\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFolder, FourColourDeckReadsOffByDefaultAndOnAsStored) {
    store.ReadInto(settings);
    EXPECT_FALSE(settings.fourColourDeck);
    for (const char* on : {"True", "true", "1"}) {
        WriteBytes(file, std::string("[SETTINGS]\nFourColourDeck=") + on + "\n");
        GameSettings read;
        store.ReadInto(read);
        EXPECT_TRUE(read.fourColourDeck) << on;
    }
}

TEST_F(SettingsFolder, OnlyChangedLinesOfAHandEditedFileChange) {
    WriteBytes(file, "; my settings\r\n[Other]\r\nx=1\r\n\r\n[SETTINGS]\r\n"
                     "  Audio = True \r\n; CardSpeed=0\r\nFlip=True\r\n\r\n");
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.sound = false;
    settings.cardSpeed = 2;
    store.SaveChanges(settings, atLoad);
    EXPECT_EQ(ReadBytes(file), "; my settings\r\n[Other]\r\nx=1\r\n\r\n[SETTINGS]\r\n"
                               "Audio=False\r\n; CardSpeed=0\r\nFlip=True\r\nCardSpeed=2\r\n\r\n");
}

TEST_F(SettingsFolder, LinkPlantedAsTheFileIsNotWrittenThrough) {
    const std::string target = dir.File("elsewhere");
    WriteBytes(target, "precious\n");
    ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.sound = !settings.sound;
    store.SaveChanges(settings, atLoad);
    EXPECT_EQ(ReadBytes(target), "precious\n");
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST_F(SettingsFolder, MissingFolderWritesNothingAndCreatesNothing) {
    std::filesystem::remove(dir.Path() / "Corvale");
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.cardSpeed = 2;
    store.SaveChanges(settings, atLoad);
    EXPECT_TRUE(dir.Names().empty());
}

// ---- Files the settings cannot use, and what the log says -------------------------

TEST_F(SettingsFolder, AFileTooLargeReadsAsMissingAndSaysSo) {
    WriteBytes(file, "[SETTINGS]\nAudio=False\nCardSpeed=2\n");
    std::filesystem::resize_file(file, 100u * 1024 * 1024); // sparse: costs no disk
    LogCapture log;
    store.ReadInto(settings);
    EXPECT_EQ(settings, kDefaults);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kestrel.settings: "), std::string::npos);
    EXPECT_NE(log.lines[0].find(file), std::string::npos);
    EXPECT_NE(log.lines[0].find("larger than 1 MiB"), std::string::npos);
}

TEST_F(SettingsFolder, EveryChangeOfARunGoesInOneReplacement) {
    WriteBytes(file, "[SETTINGS]\nAudio=True\n");
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.sound = false;
    settings.cardSpeed = 2;
    settings.dealSounds = false;
    EXPECT_TRUE(store.SaveChanges(settings, atLoad));
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=False\nCardSpeed=2\nFlip=False\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Corvale"});
}

TEST_F(SettingsFolder, ANewFileIsSharedWithEveryUser) {
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    settings.sound = false;
    const mode_t mask = umask(022);
    EXPECT_TRUE(store.SaveChanges(settings, atLoad));
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
}

struct RefusedSave {
    const char* name;
    std::function<void(const std::string& file)> plant;
    const char* reason; // in the log line
};

void PrintTo(const RefusedSave& c, std::ostream* os) {
    *os << c.name;
}

class SavesRefused : public SettingsFolder, public testing::WithParamInterface<RefusedSave> {};

// A save that cannot be made is told in one log line naming the file and the
// reason; the game goes on as before.
TEST_P(SavesRefused, SayWhyInOneLogLine) {
    store.ReadInto(settings);
    const GameSettings atLoad = settings;
    GetParam().plant(file);
    settings.cardSpeed = 2;
    LogCapture log;
    EXPECT_FALSE(store.SaveChanges(settings, atLoad));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kestrel.settings: Cannot save the settings to " + file),
              std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().reason), std::string::npos) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SavesRefused,
    testing::Values(
        RefusedSave{"Link",
                    [](const std::string& f) { (void)!symlink("/etc/hostname", f.c_str()); },
                    "link"},
        RefusedSave{"Folder", [](const std::string& f) { std::filesystem::create_directory(f); },
                    "folder"},
        RefusedSave{"Pipe", [](const std::string& f) { mkfifo(f.c_str(), 0666); }, "pipe"},
        RefusedSave{"ReadOnly",
                    [](const std::string& f) {
                        WriteBytes(f, "[SETTINGS]\n");
                        chmod(f.c_str(), 0444);
                    },
                    "read-only"},
        RefusedSave{"FileWouldPassTheSizeLimit",
                    [](const std::string& f) {
                        const std::string head = "[SETTINGS]\n;";
                        WriteBytes(f, head + std::string(kProfileFileMax - head.size() - 1, 'x') +
                                          "\n");
                    },
                    "would be larger than 1 MiB"},
        RefusedSave{"NoFolder",
                    [](const std::string& f) {
                        std::filesystem::remove_all(std::filesystem::path(f).parent_path());
                    },
                    "folder does not exist"}),
    [](const auto& p) { return std::string(p.param.name); });

// Something at the path that the game cannot use is told once, when the run
// starts, and not again when the run's changes cannot be saved to it.
struct RefusedAtStart {
    const char* name;
    std::function<void(const std::string& file)> plant;
    const char* reason;
};

void PrintTo(const RefusedAtStart& c, std::ostream* os) {
    *os << c.name;
}

class FileRefusedAtStart : public SettingsFolder,
                           public testing::WithParamInterface<RefusedAtStart> {};

TEST_P(FileRefusedAtStart, IsToldOnceInTheWholeRun) {
    GetParam().plant(file);
    LogCapture log;
    store.ReadInto(settings);
    EXPECT_EQ(settings, kDefaults);
    const GameSettings atLoad = settings;
    settings.sound = false;
    EXPECT_FALSE(store.SaveChanges(settings, atLoad));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Ignoring the settings file " + file), std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().reason), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("cannot save changes"), std::string::npos) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileRefusedAtStart,
    testing::Values(
        RefusedAtStart{"Folder", [](const std::string& f) { std::filesystem::create_directory(f); },
                       "folder"},
        RefusedAtStart{"Pipe", [](const std::string& f) { mkfifo(f.c_str(), 0666); }, "pipe"},
        RefusedAtStart{"LinkToAFile",
                       [](const std::string& f) {
                           const std::string target = f + ".elsewhere";
                           WriteBytes(target, "[SETTINGS]\nAudio=False\n");
                           (void)!symlink(target.c_str(), f.c_str());
                       },
                       "link"},
        RefusedAtStart{"LinkLoop",
                       [](const std::string& f) { (void)!symlink(f.c_str(), f.c_str()); }, "link"},
        RefusedAtStart{"OverTheSizeLimit",
                       [](const std::string& f) {
                           WriteBytes(f, "[SETTINGS]\nAudio=True\n");
                           std::filesystem::resize_file(f, kProfileFileMax + 1);
                       },
                       "larger than 1 MiB"}),
    [](const auto& p) { return std::string(p.param.name); });

// A file saved as UTF-16 text (as some editors save it) reads as no file,
// which is told once; the run's changes are not added to it, so it never
// holds a second [SETTINGS] section in another encoding.
TEST_F(SettingsFolder, Utf16FileIsToldOnceAndNotWritten) {
    std::string text = "\xFF\xFE";
    for (const char c : std::string("[SETTINGS]\r\nAudio=False\r\nCardSpeed=2\r\n"))
        text += std::string{c, '\0'};
    WriteBytes(file, text);
    LogCapture log;
    store.ReadInto(settings);
    EXPECT_EQ(settings, kDefaults);
    const GameSettings atLoad = settings;
    settings.cardSpeed = 0;
    EXPECT_FALSE(store.SaveChanges(settings, atLoad));
    EXPECT_EQ(ReadBytes(file), text);
    ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
    EXPECT_NE(
        log.lines[0].find("Ignoring the settings file " + file + " - the file is UTF-16 text"),
        std::string::npos)
        << log.lines[0];
}

// Runs `work` in a child process as another user (when the test runs as
// root) and gives back the lines it logged.
std::vector<std::string> LoggedAsAnotherUser(const std::function<void()>& work) {
    int lines[2];
    if (pipe(lines) != 0)
        return {"no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(lines[0]);
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(40011) != 0 || setuid(40011) != 0))
            _exit(100);
        std::string told;
        {
            LogCapture log;
            work();
            for (const std::string& line : log.lines)
                told += line + "\n";
        }
        (void)!write(lines[1], told.data(), told.size());
        _exit(0);
    }
    close(lines[1]);
    std::string told;
    char chunk[4096];
    for (ssize_t n; (n = read(lines[0], chunk, sizeof chunk)) > 0;)
        told.append(chunk, static_cast<std::size_t>(n));
    close(lines[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"the child failed"};
    std::vector<std::string> result;
    std::istringstream in(told);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The settings folder cannot be used: whatever stands in its way is told
// once in the run, with the true reason: when the file is read, if it keeps
// the file from being read, else when a change cannot be saved.
struct UnusableFolderCase {
    const char* name;
    std::function<void(const std::filesystem::path& parent)> plant; // the folder's parent
    const char* reason;
    bool keepsFromReading = true; // else only a save is refused
};

void PrintTo(const UnusableFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFolderUnusable : public testing::TestWithParam<UnusableFolderCase> {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as another user needs root";
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    }
    void TearDown() override { chmod(dir.Path().c_str(), 0700); }
    TempDir dir;
    const std::string file = dir.File("Corvale/Kestrel.ini");
};

TEST_P(SettingsFolderUnusable, IsToldOnceWithTheRealReason) {
    GetParam().plant(dir.Path());
    for (const bool changed : {false, true}) {
        const std::vector<std::string> told = LoggedAsAnotherUser([&] {
            const SettingsFile store{file};
            GameSettings settings;
            store.ReadInto(settings);
            const GameSettings atLoad = settings;
            if (changed)
                settings.cardSpeed = 2;
            store.SaveChanges(settings, atLoad);
        });
        if (!changed && !GetParam().keepsFromReading) {
            EXPECT_EQ(told, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(told.size(), 1u)
            << (changed ? "with" : "without") << " a change: " << testing::PrintToString(told);
        EXPECT_NE(told[0].find(file), std::string::npos) << told[0];
        EXPECT_NE(told[0].find(GetParam().reason), std::string::npos) << told[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SettingsFolderUnusable,
    testing::Values(UnusableFolderCase{"AboveItNotEntered",
                                       [](const std::filesystem::path& parent) {
                                           std::filesystem::create_directory(parent / "Corvale");
                                           chmod((parent / "Corvale").c_str(), 0777);
                                           chmod(parent.c_str(), 0700);
                                       },
                                       "no permission to enter its folder"},
                    UnusableFolderCase{"NotEntered",
                                       [](const std::filesystem::path& parent) {
                                           std::filesystem::create_directory(parent / "Corvale");
                                           chmod((parent / "Corvale").c_str(), 0700);
                                       },
                                       "no permission to enter its folder"},
                    UnusableFolderCase{"NotReadable",
                                       [](const std::filesystem::path& parent) {
                                           std::filesystem::create_directory(parent / "Corvale");
                                           chmod((parent / "Corvale").c_str(), 0333);
                                       },
                                       "no permission to read its folder", false},
                    UnusableFolderCase{"PlainFile",
                                       [](const std::filesystem::path& parent) {
                                           WriteBytes((parent / "Corvale").string(),
                                                      "[SETTINGS]\n");
                                       },
                                       "not a folder"},
                    UnusableFolderCase{"Pipe",
                                       [](const std::filesystem::path& parent) {
                                           mkfifo((parent / "Corvale").c_str(), 0666);
                                       },
                                       "not a folder"},
                    UnusableFolderCase{"LinkToTheNullDevice",
                                       [](const std::filesystem::path& parent) {
                                           std::filesystem::create_symlink("/dev/null",
                                                                           parent / "Corvale");
                                       },
                                       "not a folder"},
                    UnusableFolderCase{"LinkLoop",
                                       [](const std::filesystem::path& parent) {
                                           std::filesystem::create_symlink(parent / "Corvale",
                                                                           parent / "Corvale");
                                       },
                                       "loop of symbolic links"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFolder, StaleSavesOfAKilledRunAreClearedAtTheNextStart) {
    WriteBytes(dir.File("Corvale/.Kestrel.ini.kestrel-save-Ab12Cd"), "half a save");
    store.ReadInto(settings);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Corvale"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "Corvale"));
}

} // namespace
} // namespace kestrel
