// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the wave-image reader: any bytes as an image. It must never read
// outside the image (the image lies in a buffer of exactly its size, so an
// address sanitizer sees any byte past it), and what it accepts must hold
// together:
//
// - the samples lie inside the image, inside the RIFF size, in whole frames;
// - the format is one the reader promises (PCM, 1 to 8 channels, 8, 16 or 32
//   bits, 1 kHz to 384 kHz, frame size = channels x bytes per sample);
// - the duration is the frame count over the rate, rounded up;
// - the same image read twice gives the same answer, and bytes after the
//   RIFF size change nothing: cut off or added to, the image reads the same;
// - an image cut anywhere inside its RIFF size is refused.

#include "platform/WaveImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

using kestrel::ParseWaveImage;
using kestrel::WaveInfo;

[[noreturn]] void Broken(const char* what, int line) {
    std::fprintf(stderr, "wave image: broken at line %d: %s\n", line, what);
    std::abort();
}

#define EXPECT_THAT(condition)                                                                     \
    do {                                                                                           \
        if (!(condition))                                                                          \
            Broken(#condition, __LINE__);                                                          \
    } while (0)

// The same bytes in a buffer of their own, exactly as long.
std::vector<std::byte> Copy(const uint8_t* data, std::size_t size) {
    std::vector<std::byte> bytes(size);
    if (size > 0)
        std::memcpy(bytes.data(), data, size);
    bytes.shrink_to_fit();
    return bytes;
}

// Where the samples start in the image, and how many bytes they take.
struct Placed {
    std::size_t offset = 0;
    std::size_t size = 0;
    kestrel::WaveFormat format;
    bool operator==(const Placed&) const = default;
};

std::optional<Placed> Read(std::span<const std::byte> image) {
    const std::optional<WaveInfo> info = ParseWaveImage(image);
    if (!info)
        return std::nullopt;
    const auto* begin = image.data();
    const auto* samples = info->data.data();
    // Inside the image (an empty data chunk still points into it or at its end).
    EXPECT_THAT(samples >= begin && samples + info->data.size() <= begin + image.size());
    return Placed{static_cast<std::size_t>(samples - begin), info->data.size(), info->format};
}

uint32_t RiffSize(std::span<const std::byte> image) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::to_integer<uint32_t>(image[4 + static_cast<std::size_t>(i)]);
    return v;
}

void CheckAccepted(std::span<const std::byte> image, const Placed& placed) {
    const WaveInfo info{placed.format, image.subspan(placed.offset, placed.size)};
    const kestrel::WaveFormat& f = placed.format;
    EXPECT_THAT(f.channels >= 1 && f.channels <= 8);
    EXPECT_THAT(f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 32);
    EXPECT_THAT(f.sampleRate >= 1000 && f.sampleRate <= 384000);
    EXPECT_THAT(f.blockAlign == f.channels * (f.bitsPerSample / 8));
    EXPECT_THAT(placed.size % f.blockAlign == 0);

    // The samples end inside the RIFF size (past the 12-byte header).
    const uint64_t riffEnd = uint64_t{8} + RiffSize(image);
    EXPECT_THAT(riffEnd <= image.size());
    EXPECT_THAT(placed.offset >= 12 + 8 && placed.offset + placed.size <= riffEnd);

    const uint64_t frames = placed.size / f.blockAlign;
    const int64_t ms = kestrel::WaveDurationMs(info);
    EXPECT_THAT(ms >= 0);
    // ms is the smallest whole number with ms * rate >= frames * 1000.
    EXPECT_THAT(static_cast<uint64_t>(ms) * f.sampleRate >= frames * 1000);
    EXPECT_THAT(ms == 0 || static_cast<uint64_t>(ms - 1) * f.sampleRate < frames * 1000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::byte> image = Copy(data, size);
    const std::optional<Placed> first = Read(image);
    EXPECT_THAT(Read(image) == first);
    if (first)
        CheckAccepted(image, *first);

    if (size < 12)
        return 0;
    const uint64_t riffEnd = uint64_t{8} + RiffSize(image);
    if (riffEnd <= size) {
        // Bytes after the RIFF size do not count: without them, or with more
        // of them, the image reads the same.
        const auto cut = Copy(data, static_cast<std::size_t>(riffEnd));
        EXPECT_THAT(Read(cut) == first);
        std::vector<std::byte> longer = image;
        longer.insert(longer.end(), {std::byte{'d'}, std::byte{'a'}, std::byte{'t'}, std::byte{'a'},
                                     std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0}});
        longer.shrink_to_fit();
        EXPECT_THAT(Read(longer) == first);
        // Cut inside the RIFF size: refused.
        if (riffEnd > 12) {
            const auto shortOne = Copy(data, static_cast<std::size_t>(riffEnd - 1));
            EXPECT_THAT(!Read(shortOne));
        }
    }
    return 0;
}
