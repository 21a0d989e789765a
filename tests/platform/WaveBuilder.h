// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds wave images for tests: a header, chunks in any order, and a sine
// tone, so that every malformed variant can be made from a good one.

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::test {

inline void PutLe16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

inline void PutLe32(std::string& s, uint32_t v) {
    PutLe16(s, static_cast<uint16_t>(v & 0xFFFF));
    PutLe16(s, static_cast<uint16_t>(v >> 16));
}

// One chunk: tag, the size written in its header, body, and whether a pad
// byte follows an odd-sized body.
inline std::string Chunk(const std::string& tag, const std::string& body, bool pad = true) {
    std::string s = tag;
    PutLe32(s, static_cast<uint32_t>(body.size()));
    s += body;
    if (pad && body.size() % 2 == 1)
        s += '\0';
    return s;
}

inline std::string FmtBody(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                           int blockAlign = -1) {
    const uint16_t align =
        blockAlign >= 0 ? static_cast<uint16_t>(blockAlign) : channels * bits / 8;
    std::string s;
    PutLe16(s, formatTag);
    PutLe16(s, channels);
    PutLe32(s, rate);
    PutLe32(s, rate * align);
    PutLe16(s, align);
    PutLe16(s, bits);
    return s;
}

// "RIFF" <size of the rest> "WAVE" followed by the chunks.
inline std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    PutLe32(s, static_cast<uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// 16-bit mono samples of a sine tone at `amplitude` (0..32767).
inline std::string ToneSamples(int rate, int ms, double hz = 440.0, int amplitude = 16000) {
    const int frames = rate * ms / 1000;
    std::string s;
    s.reserve(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / rate);
        PutLe16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return s;
}

// A complete 16-bit mono PCM wave image holding a tone of `ms` milliseconds
// at `hz`.
inline QByteArray ToneImage(int ms, int rate = 22050, double hz = 440.0) {
    const std::string image = Riff(Chunk("fmt ", FmtBody(1, 1, static_cast<uint32_t>(rate), 16)) +
                                   Chunk("data", ToneSamples(rate, ms, hz)));
    return QByteArray(image.data(), static_cast<qsizetype>(image.size()));
}

} // namespace kestrel::test
