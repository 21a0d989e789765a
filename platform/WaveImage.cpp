// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WaveImage.h"

namespace kestrel {
namespace {

constexpr std::size_t kChunkHeader = 8;
constexpr uint16_t kFormatPcm = 1;

uint16_t Le16(std::span<const std::byte> s, std::size_t at) {
    return static_cast<uint16_t>(std::to_integer<unsigned>(s[at]) |
                                 std::to_integer<unsigned>(s[at + 1]) << 8);
}

uint32_t Le32(std::span<const std::byte> s, std::size_t at) {
    return static_cast<uint32_t>(Le16(s, at)) | static_cast<uint32_t>(Le16(s, at + 2)) << 16;
}

bool TagIs(std::span<const std::byte> s, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::to_integer<char>(s[at + i]) != tag[i])
            return false;
    }
    return true;
}

std::optional<WaveFormat> ReadFormat(std::span<const std::byte> body) {
    if (body.size() < 16 || Le16(body, 0) != kFormatPcm)
        return std::nullopt;
    WaveFormat f;
    f.channels = Le16(body, 2);
    f.sampleRate = Le32(body, 4);
    f.blockAlign = Le16(body, 12);
    f.bitsPerSample = Le16(body, 14);
    const bool bitsOk = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 32;
    if (!bitsOk || f.channels < 1 || f.channels > 8 || f.sampleRate < 1000 ||
        f.sampleRate > 384000 || f.blockAlign != f.channels * (f.bitsPerSample / 8))
        return std::nullopt;
    return f;
}

} // namespace

std::optional<WaveInfo> ParseWaveImage(std::span<const std::byte> image) {
    if (image.size() < 12 || !TagIs(image, 0, "RIFF") || !TagIs(image, 8, "WAVE"))
        return std::nullopt;
    const uint64_t riffEnd = uint64_t{8} + Le32(image, 4);
    if (riffEnd > image.size() || riffEnd < 12)
        return std::nullopt;
    const auto riff = image.first(static_cast<std::size_t>(riffEnd));

    std::optional<WaveFormat> format;
    std::optional<std::span<const std::byte>> data;
    bool sawFormat = false;
    std::size_t at = 12;
    while (riff.size() - at >= kChunkHeader) {
        const uint32_t size = Le32(riff, at + 4);
        const std::size_t bodyAt = at + kChunkHeader;
        if (size > riff.size() - bodyAt)
            return std::nullopt; // chunk reaches past the end
        const auto body = riff.subspan(bodyAt, size);
        if (TagIs(riff, at, "fmt ") && !sawFormat) {
            sawFormat = true;
            format = ReadFormat(body);
            if (!format)
                return std::nullopt;
        } else if (TagIs(riff, at, "data") && !data) {
            data = body;
        }
        // An odd-sized chunk is followed by a pad byte; the last chunk may lack it.
        const std::size_t next = bodyAt + size + (size & 1u);
        if (next >= riff.size())
            break;
        at = next;
    }
    if (!format || !data || data->size() % format->blockAlign != 0)
        return std::nullopt;
    return WaveInfo{*format, *data};
}

int64_t WaveDurationMs(const WaveInfo& info) {
    if (info.format.blockAlign == 0 || info.format.sampleRate == 0)
        return 0;
    const int64_t frames = static_cast<int64_t>(info.data.size() / info.format.blockAlign);
    return (frames * 1000 + info.format.sampleRate - 1) / info.format.sampleRate;
}

} // namespace kestrel
