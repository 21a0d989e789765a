// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six sound effects, synthesised from sine partials with envelopes and
// from filtered noise. Each is 16-bit mono PCM at 22050 Hz, peaks at about
// -3 dBFS and ends in 20 ms of silence.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 22050;

struct SoundEntry {
    QString file;                   // "S000006.SNF", ...
    std::vector<int16_t> (*make)(); // the samples
};

const std::vector<SoundEntry>& AllSounds();

// A complete RIFF/WAVE image of the samples.
QByteArray WaveImage(const std::vector<int16_t>& samples);
// The same with the tags the program restores when it loads a sound file
// replaced: bytes 0-3 by "KSND" and bytes 8-14 by "KESTREL".
QByteArray ScrambledWave(const std::vector<int16_t>& samples);

} // namespace artgen
