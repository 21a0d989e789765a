// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table's six sound effects: loading them from the program folder and
// playing them through the wave player.

#include "assets/SoundFiles.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kestrel {

class SoundOutput;

// The sound files are wave files stored without their two RIFF tags. Writes
// "RIFF" over bytes 0..3 and "WAVEfmt" over bytes 8..14 of the image; of a
// file too short to hold them only the bytes it has are written (such an
// image is not a playable wave and the player refuses it).
void RestoreWaveTags(QByteArray& image);

class TableSounds {
  public:
    // Loads the six files from `folder` (a path ending in '/'), in order. A
    // file that is missing, cannot be read whole or is shorter than 9 bytes
    // stops the loading there: the sounds loaded before it stay, it and the
    // ones after it keep what they held. True only when all six loaded.
    bool Load(const QString& folder);

    // The image of one sound; empty when it was not loaded. The buffers are
    // written only while loading, never while a sound may be playing.
    const QByteArray& Get(GameSound sound) const { return buffers_[static_cast<size_t>(sound)]; }

  private:
    std::array<QByteArray, kGameSoundCount> buffers_;
};

// Hands a sound to the player to play in the background; an empty (not
// loaded) sound is never handed over.
void PlayLoaded(SoundOutput& output, const QByteArray& image);

// The sounds of the payoff after a win paid at `multiplier` times the bet,
// each played to its end before the next: none with the sound switched off;
// otherwise the win sound, then with coin sounds wanted
// CoinSoundCount(multiplier) - 1 coin sounds and the last coin sound.
std::vector<GameSound> PayoffSounds(bool audio, bool coinPayoff, int32_t multiplier);

} // namespace kestrel
