// SPDX-License-Identifier: GPL-3.0-or-later
// Each of the six sound files, once the program has put the RIFF tags back,
// is a complete 16-bit mono PCM wave image of about the expected length that
// fades out into silence.

#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

struct Sound {
    const char* file;
    double seconds; // intended length, silence at the end included
};

void PrintTo(const Sound& s, std::ostream* os) {
    *os << s.file << " " << s.seconds << " s";
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

uint32_t U32(const QByteArray& a, int at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | uint8_t(a[at + k]);
    return v;
}
uint16_t U16(const QByteArray& a, int at) {
    return uint16_t(uint8_t(a[at]) | uint8_t(a[at + 1]) << 8);
}
int16_t Sample(const QByteArray& a, int at) {
    return int16_t(U16(a, at));
}

class SoundFile : public ::testing::TestWithParam<Sound> {
  protected:
    void SetUp() override {
        stored = ReadFile(QStringLiteral(KESTREL_ASSETS_DIR "/sounds/") + GetParam().file);
        ASSERT_GE(stored.size(), 44) << GetParam().file;
        // What the program does after reading a sound file.
        wave = stored;
        std::memcpy(wave.data(), "RIFF", 4);
        std::memcpy(wave.data() + 8, "WAVEfmt", 7);
    }
    QByteArray stored, wave;
};

TEST_P(SoundFile, IsStoredWithoutItsRiffTags) {
    EXPECT_NE(stored.left(4), QByteArray("RIFF"));
    EXPECT_NE(stored.mid(8, 7), QByteArray("WAVEfmt"));
    EXPECT_EQ(stored[15], ' ');
}

TEST_P(SoundFile, RestoresToA16BitMonoPcmWave) {
    EXPECT_EQ(wave.left(4), QByteArray("RIFF"));
    EXPECT_EQ(U32(wave, 4), uint32_t(wave.size() - 8));
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(U32(wave, 16), 16u);    // format chunk length
    EXPECT_EQ(U16(wave, 20), 1u);     // PCM
    EXPECT_EQ(U16(wave, 22), 1u);     // mono
    EXPECT_EQ(U32(wave, 24), 22050u); // samples per second
    EXPECT_EQ(U32(wave, 28), 44100u); // bytes per second
    EXPECT_EQ(U16(wave, 32), 2u);     // bytes per frame
    EXPECT_EQ(U16(wave, 34), 16u);    // bits per sample
    EXPECT_EQ(wave.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(U32(wave, 40), uint32_t(wave.size() - 44));
    EXPECT_EQ(U32(wave, 40) % 2, 0u);
}

TEST_P(SoundFile, LastsAboutAsLongAsIntended) {
    const double seconds = double(wave.size() - 44) / 2 / 22050;
    EXPECT_NEAR(seconds, GetParam().seconds, GetParam().seconds * 0.25);
}

TEST_P(SoundFile, PeaksNearMinusThreeDecibelsWithoutClipping) {
    int peak = 0;
    for (int at = 44; at + 1 < wave.size(); at += 2)
        peak = std::max(peak, std::abs(int(Sample(wave, at))));
    const double dB = 20 * std::log10(peak / 32768.0);
    EXPECT_GT(dB, -4.5);
    EXPECT_LT(dB, -2.0);
}

TEST_P(SoundFile, EndsInSilence) {
    const int last = 441; // 20 ms
    ASSERT_GT((wave.size() - 44) / 2, last);
    for (int k = 1; k <= last; ++k)
        ASSERT_EQ(Sample(wave, wave.size() - 2 * k), 0) << "sample " << k << " from the end";
}

INSTANTIATE_TEST_SUITE_P(SixSounds, SoundFile,
                         ::testing::Values(Sound{"S000006.SNF", 0.8},  // win
                                           Sound{"S000007.SNF", 0.08}, // card flip
                                           Sound{"S000008.SNF", 0.6},  // deal
                                           Sound{"S000009.SNF", 0.5},  // lose
                                           Sound{"S000002.SNF", 0.12}, // coin
                                           Sound{"S000003.SNF", 0.35}  // last coin
                                           ),
                         [](const auto& tc) { return std::string(tc.param.file).substr(0, 7); });

} // namespace
} // namespace kestrel::test
