// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the six sound files (their RIFF tags restored in memory, loading
// stopped by the first bad file) and what is then heard.
#include "tests/platform/LogCapture.h"
#include "tests/table/TableHarness.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

// A small PCM wave file as the game stores it: the RIFF tag (bytes 0..3) and
// "WAVEfmt" (bytes 8..14) are not stored; byte 15 (' ') is.
QByteArray StoredSound(int samples, char fill) {
    QByteArray wave;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wave.append(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        wave.append(char(v & 0xff));
        wave.append(char(v >> 8));
    };
    wave.append("RIFF");
    u32(uint32_t(36 + samples));
    wave.append("WAVEfmt ");
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(22050); // rate
    u32(22050); // bytes per second
    u16(1);     // block
    u16(8);     // bits
    wave.append("data");
    u32(uint32_t(samples));
    wave.append(QByteArray(samples, fill));
    wave.replace(0, 4, "\0\0\0\0");
    wave.replace(8, 7, "xxxxxxx");
    return wave;
}

enum class Damage { None, Missing, EightBytes, NineBytes, Folder };

struct LoadCase {
    const char* name;
    int damaged; // index in the loading order
    Damage damage;
    bool result;
    int loaded; // sounds that hold an image afterwards, in order
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class LoadSoundsTest : public ::testing::TestWithParam<LoadCase> {
  protected:
    // A folder with the six files, the damaged one spoilt as asked.
    QString MakeFolder(int damaged, Damage damage) {
        for (int i = 0; i < kGameSoundCount; ++i) {
            const QString path =
                folder.path() + QLatin1Char('/') + QLatin1String(kSoundFiles[size_t(i)]);
            if (i == damaged && damage == Damage::Missing)
                continue;
            if (i == damaged && damage == Damage::Folder) {
                QDir().mkpath(path);
                continue;
            }
            QByteArray bytes = StoredSound(100 + i, char('a' + i));
            if (i == damaged && damage == Damage::EightBytes)
                bytes.truncate(8);
            if (i == damaged && damage == Damage::NineBytes)
                bytes.truncate(9);
            stored[size_t(i)] = bytes;
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        return folder.path() + QLatin1Char('/');
    }
    QTemporaryDir folder;
    std::array<QByteArray, kGameSoundCount> stored;
};

TEST_P(LoadSoundsTest, StopsAtTheFirstBadFileAndKeepsTheOnesBefore) {
    const LoadCase& c = GetParam();
    TableSounds sounds;
    const QString folder = MakeFolder(c.damaged, c.damage);
    LogCapture log;
    EXPECT_EQ(sounds.Load(folder), c.result);
    // A file that stops the loading is told, by name, in one log line.
    if (c.result)
        EXPECT_TRUE(log.lines.empty());
    else
        EXPECT_EQ(log.With({"kestrel.sound: ", kSoundFiles[size_t(c.damaged)]}).size(), 1u);
    for (int i = 0; i < kGameSoundCount; ++i) {
        const QByteArray& image = sounds.Get(static_cast<GameSound>(i));
        if (i >= c.loaded) {
            EXPECT_TRUE(image.isEmpty()) << kSoundFiles[size_t(i)];
            continue;
        }
        QByteArray expected = stored[size_t(i)];
        expected.replace(0, 4, "RIFF");
        if (expected.size() >= 15)
            expected.replace(8, 7, "WAVEfmt");
        else
            expected.replace(8, expected.size() - 8,
                             QByteArray("WAVEfmt").left(expected.size() - 8));
        EXPECT_EQ(image, expected) << kSoundFiles[size_t(i)];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, LoadSoundsTest,
    ::testing::Values(LoadCase{"AllSix", -1, Damage::None, true, 6},
                      LoadCase{"LoseSoundMissing", 3, Damage::Missing, false, 3},
                      LoadCase{"WinSoundOfEightBytes", 0, Damage::EightBytes, false, 0},
                      LoadCase{"LastSoundOfNineBytesStillLoads", 5, Damage::NineBytes, true, 6},
                      LoadCase{"FolderInPlaceOfTheCardSound", 1, Damage::Folder, false, 1}),
    CaseName());

TEST(RestoreWaveTags, WritesOnlyInsideTheImage) {
    QByteArray nine("123456789");
    RestoreWaveTags(nine);
    EXPECT_EQ(nine, QByteArray("RIFF5678W"));
    QByteArray sixteen("................");
    RestoreWaveTags(sixteen);
    EXPECT_EQ(sixteen, QByteArray("RIFF....WAVEfmt."));
}

class SoundsOnTheTable : public ::testing::Test {
  protected:
    void SetUp() override { h.OpenWithEverySound(3); }
    TableHarness h{0}; // no output device: OnOpen loads nothing
    QTemporaryDir folder;
};

TEST_F(SoundsOnTheTable, WithoutAnOutputNothingIsLoadedAndNothingHandedOver) {
    for (int i = 0; i < kGameSoundCount; ++i)
        EXPECT_TRUE(h.table->Sounds().Get(static_cast<GameSound>(i)).isEmpty());
    h.Deal({CardOf(9, S), CardOf(9, D), CardOf(9, C), CardOf(9, H), CardOf(2, S)});
    h.Draw({1, 2, 3, 4, 5});
    // Only the stop request, which names no sound.
    EXPECT_EQ(h.SoundCalls(), std::vector<std::string>{"stop"});
    EXPECT_EQ(h.machine.Balance(), 25);
}

TEST_F(SoundsOnTheTable, WithTheLoseSoundMissingOnlyTheFirstThreeAreHeard) {
    for (int i = 0; i < kGameSoundCount; ++i) {
        if (i == 3)
            continue;
        QFile file(folder.path() + QLatin1Char('/') + QLatin1String(kSoundFiles[size_t(i)]));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(StoredSound(50, 'z'));
    }
    EXPECT_FALSE(h.table->LoadSounds(folder.path() + QLatin1Char('/')));

    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    h.Draw({1, 2, 3, 4}, {CardOf(7, H)}); // loses
    h.Deal({CardOf(9, S), CardOf(9, D), CardOf(9, C), CardOf(9, H), CardOf(2, S)});
    h.Draw({1, 2, 3, 4, 5}); // four of a kind: coins wanted, none loaded
    EXPECT_EQ(h.SoundCalls(),
              (std::vector<std::string>{"Deal", "stop", "Card", "Card", "Card", "Card", "Card",
                                        "Card/waited", "Deal", "stop", "Card", "Card", "Card",
                                        "Card", "Card", "Win/waited"}));
}

TEST(SoundsAtStart, WithAnOutputTheSixFilesBesideTheProgramAreLoaded) {
    TableHarness h(1);
    h.Open();
    const QString folder = h.table->ProgramFolderPath();
    for (int i = 0; i < kGameSoundCount; ++i) {
        QFile file(folder + QLatin1String(kSoundFiles[size_t(i)]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kSoundFiles[size_t(i)];
        const QByteArray image = h.table->Sounds().Get(static_cast<GameSound>(i));
        EXPECT_EQ(image.size(), file.size());
        EXPECT_TRUE(image.startsWith("RIFF"));
        EXPECT_EQ(image.mid(8, 8), QByteArray("WAVEfmt "));
    }
}

} // namespace
} // namespace kestrel::test
