// SPDX-License-Identifier: GPL-3.0-or-later
// Reading wave images: good ones in their variants, and every kind of damage
// refused without reading outside the image.

#include "platform/WaveImage.h"

#include "tests/platform/WaveBuilder.h"

#include <gtest/gtest.h>
#include <random>

namespace kestrel {
namespace {

using test::Chunk;
using test::FmtBody;
using test::PutLe32;
using test::Riff;

std::span<const std::byte> Bytes(const std::string& s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

const std::string kSamples = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
const std::string kFmtMono16 = Chunk("fmt ", FmtBody(1, 1, 22050, 16));

struct GoodCase {
    const char* name;
    std::string image;
    WaveFormat format;
    std::string samples;
};

void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

class GoodWave : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodWave, GivesFormatAndSamples) {
    const GoodCase& c = GetParam();
    const auto info = ParseWaveImage(Bytes(c.image));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->format, c.format);
    const std::string samples(reinterpret_cast<const char*>(info->data.data()), info->data.size());
    EXPECT_EQ(samples, c.samples);
    // The samples are the image's own bytes, not a copy.
    EXPECT_GE(reinterpret_cast<const char*>(info->data.data()), c.image.data());
    EXPECT_LE(reinterpret_cast<const char*>(info->data.data()) + info->data.size(),
              c.image.data() + c.image.size());
}

GoodCase Good(const char* name, std::string image, WaveFormat f, std::string samples) {
    return {name, std::move(image), f, std::move(samples)};
}

INSTANTIATE_TEST_SUITE_P(
    Images, GoodWave,
    testing::Values(
        Good("Mono16", Riff(kFmtMono16 + Chunk("data", kSamples)), {1, 22050, 16, 2}, kSamples),
        Good("Stereo8", Riff(Chunk("fmt ", FmtBody(1, 2, 11025, 8)) + Chunk("data", "abcd")),
             {2, 11025, 8, 2}, "abcd"),
        Good("Stereo32", Riff(Chunk("fmt ", FmtBody(1, 2, 48000, 32)) + Chunk("data", kSamples)),
             {2, 48000, 32, 8}, kSamples),
        Good("DataBeforeFormat", Riff(Chunk("data", kSamples) + kFmtMono16), {1, 22050, 16, 2},
             kSamples),
        // An odd-sized chunk is followed by its pad byte before the next one.
        Good("OddChunkPadded", Riff(Chunk("LIST", "abc") + kFmtMono16 + Chunk("data", kSamples)),
             {1, 22050, 16, 2}, kSamples),
        // A format chunk with the extra-size field of longer headers.
        Good("LongFormatChunk",
             Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 16) + std::string("\0\0", 2)) +
                  Chunk("data", kSamples)),
             {1, 22050, 16, 2}, kSamples),
        // An odd-sized last chunk may lack its pad byte.
        Good("OddLastChunkUnpadded",
             Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8)) + Chunk("data", "xyz", false)),
             {1, 8000, 8, 1}, "xyz"),
        // Bytes after the RIFF size, and a stray partial header inside it.
        Good("TrailingBytesIgnored", Riff(kFmtMono16 + Chunk("data", kSamples)) + "junkjunk",
             {1, 22050, 16, 2}, kSamples),
        Good("ShortTailInside", Riff(kFmtMono16 + Chunk("data", kSamples) + "abc"),
             {1, 22050, 16, 2}, kSamples),
        Good("FirstDataChunkCounts",
             Riff(kFmtMono16 + Chunk("data", kSamples) + Chunk("data", "zzzz")), {1, 22050, 16, 2},
             kSamples),
        Good("EmptyData", Riff(kFmtMono16 + Chunk("data", "")), {1, 22050, 16, 2}, "")),
    [](const auto& p) { return std::string(p.param.name); });

struct BadCase {
    const char* name;
    std::string image;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadWave : public testing::TestWithParam<BadCase> {};

TEST_P(BadWave, IsRefused) {
    EXPECT_FALSE(ParseWaveImage(Bytes(GetParam().image)).has_value());
}

std::string WithRiffSize(std::string image, uint32_t size) {
    std::string s;
    PutLe32(s, size);
    image.replace(4, 4, s);
    return image;
}

std::string ChunkWithSize(const std::string& tag, uint32_t size, const std::string& body) {
    std::string s = tag;
    PutLe32(s, size);
    return s + body;
}

const std::string kGood = Riff(kFmtMono16 + Chunk("data", kSamples));

INSTANTIATE_TEST_SUITE_P(
    Images, BadWave,
    testing::Values(
        BadCase{"Empty", ""}, BadCase{"ElevenBytes", kGood.substr(0, 11)},
        BadCase{"HeaderOnly", Riff("")}, BadCase{"NotRiff", "RIFX" + kGood.substr(4)},
        BadCase{"NotWave", kGood.substr(0, 8) + "AVI " + kGood.substr(12)},
        BadCase{"Truncated", kGood.substr(0, kGood.size() - 2)},
        BadCase{"RiffSizePastEnd", WithRiffSize(kGood, static_cast<uint32_t>(kGood.size()))},
        BadCase{"RiffSizeHuge", WithRiffSize(kGood, 0xFFFFFFFFu)},
        BadCase{"RiffSizeTooSmall", WithRiffSize(kGood, 3)},
        BadCase{"RiffSizeCutsData", WithRiffSize(kGood, static_cast<uint32_t>(kGood.size() - 10))},
        BadCase{"DataSizePastEnd", Riff(kFmtMono16 + ChunkWithSize("data", 10, kSamples))},
        BadCase{"DataSizeHuge", Riff(kFmtMono16 + ChunkWithSize("data", 0xFFFFFFFFu, kSamples))},
        BadCase{"DataSizeOverflowsWithHeader",
                Riff(kFmtMono16 + ChunkWithSize("data", 0xFFFFFFF8u, kSamples))},
        BadCase{"FormatSizePastEnd", Riff(ChunkWithSize("fmt ", 100, FmtBody(1, 1, 22050, 16)))},
        BadCase{"OtherChunkPastEnd",
                Riff(kFmtMono16 + Chunk("data", kSamples) + ChunkWithSize("LIST", 9, "ab"))},
        BadCase{"NoFormat", Riff(Chunk("data", kSamples))}, BadCase{"NoData", Riff(kFmtMono16)},
        BadCase{"NoChunks", Riff(std::string(20, '\0'))},
        BadCase{"FormatTooShort", Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 16).substr(0, 14)) +
                                       Chunk("data", kSamples))},
        BadCase{"FloatSamples",
                Riff(Chunk("fmt ", FmtBody(3, 1, 22050, 32)) + Chunk("data", kSamples))},
        BadCase{"Compressed", Riff(Chunk("fmt ", FmtBody(2, 1, 22050, 4)) + Chunk("data", "ab"))},
        BadCase{"TwentyFourBits",
                Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 24)) + Chunk("data", "abcdef"))},
        BadCase{"NoChannels",
                Riff(Chunk("fmt ", FmtBody(1, 0, 22050, 16, 2)) + Chunk("data", kSamples))},
        BadCase{"NineChannels",
                Riff(Chunk("fmt ", FmtBody(1, 9, 22050, 8)) + Chunk("data", std::string(18, 'a')))},
        BadCase{"RateZero", Riff(Chunk("fmt ", FmtBody(1, 1, 0, 16)) + Chunk("data", kSamples))},
        BadCase{"RateHuge",
                Riff(Chunk("fmt ", FmtBody(1, 1, 4000000, 16)) + Chunk("data", kSamples))},
        BadCase{"FrameSizeInconsistent",
                Riff(Chunk("fmt ", FmtBody(1, 2, 22050, 16, 2)) + Chunk("data", kSamples))},
        BadCase{"FrameSizeZero",
                Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 16, 0)) + Chunk("data", kSamples))},
        BadCase{"HalfFrameOfData", Riff(kFmtMono16 + Chunk("data", "abc"))},
        BadCase{"SecondFormatIgnoredFirstBad", Riff(Chunk("fmt ", FmtBody(3, 1, 22050, 32)) +
                                                    kFmtMono16 + Chunk("data", kSamples))}),
    [](const auto& p) { return std::string(p.param.name); });

// Every shortened or damaged copy of a good image is either refused or read
// with its samples inside the image: nothing is read beyond the end.
TEST(WaveImageDamage, NeverPointsOutsideTheImage) {
    const std::string good = Riff(Chunk("LIST", "abc") + kFmtMono16 + Chunk("data", kSamples));
    auto check = [](const std::string& image) {
        const auto info = ParseWaveImage(Bytes(image));
        if (!info)
            return;
        const char* begin = reinterpret_cast<const char*>(info->data.data());
        EXPECT_GE(begin, image.data());
        EXPECT_LE(begin + info->data.size(), image.data() + image.size());
        EXPECT_EQ(info->data.size() % info->format.blockAlign, 0u);
    };
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(ParseWaveImage(Bytes(good.substr(0, n))).has_value()) << n;
    }
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string damaged = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        damaged.resize(damaged.size() - random() % 8);
        check(damaged);
    }
}

TEST(WaveImageDuration, FollowsFramesAndRate) {
    const std::string oneSecond = Riff(kFmtMono16 + Chunk("data", std::string(22050 * 2, '\0')));
    EXPECT_EQ(WaveDurationMs(*ParseWaveImage(Bytes(oneSecond))), 1000);
    const std::string oneFrame = Riff(kFmtMono16 + Chunk("data", "ab"));
    EXPECT_EQ(WaveDurationMs(*ParseWaveImage(Bytes(oneFrame))), 1); // rounded up
}

} // namespace
} // namespace kestrel
