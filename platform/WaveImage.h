// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the layout of an in-memory wave image without trusting it: every
// chunk is checked against the image's end before it is looked at.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kestrel {

struct WaveFormat {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0; // 8 (unsigned samples), 16 or 32 (signed)
    uint16_t blockAlign = 0;    // bytes per frame = channels * bitsPerSample / 8
    bool operator==(const WaveFormat&) const = default;
};

struct WaveInfo {
    WaveFormat format;
    std::span<const std::byte> data; // the samples, inside the image; whole frames
};

// Accepts a RIFF/WAVE image with a PCM format chunk (1 to 8 channels, 8, 16
// or 32 bits, 1 kHz to 384 kHz, consistent frame size) and a data chunk
// holding whole frames. Chunks may come in any order and other chunks are
// passed over (an odd-sized chunk is followed by one pad byte). Returns
// nothing for anything else: a short or truncated image, a RIFF size past
// the end of the image, a chunk reaching past the end, a missing format or
// data chunk, a compressed format, or a data size that is not whole frames.
// Bytes after the RIFF size are ignored.
std::optional<WaveInfo> ParseWaveImage(std::span<const std::byte> image);

// Duration of the samples in milliseconds, rounded up.
int64_t WaveDurationMs(const WaveInfo& info);

} // namespace kestrel
