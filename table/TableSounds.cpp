// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableSounds.h"

#include "engine/Game.h"
#include "engine/PayTable.h"
#include "platform/Log.h"
#include "platform/SoundOutput.h"

#include <QFile>
#include <algorithm>

namespace kestrel {

namespace {

constexpr qsizetype kShortestSoundFile = 9;

void WriteOver(QByteArray& image, qsizetype offset, const char* text, qsizetype length) {
    const qsizetype fits = std::clamp<qsizetype>(image.size() - offset, 0, length);
    for (qsizetype i = 0; i < fits; ++i)
        image[offset + i] = text[i];
}

} // namespace

void RestoreWaveTags(QByteArray& image) {
    WriteOver(image, 0, "RIFF", 4);
    WriteOver(image, 8, "WAVEfmt", 7);
}

bool TableSounds::Load(const QString& folder) {
    for (size_t i = 0; i < kSoundFiles.size(); ++i) {
        QFile file(folder + QLatin1String(kSoundFiles[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(logSound).noquote() << "Cannot load the sound file" << file.fileName() << "-"
                                          << file.errorString() << "- the game plays"
                                          << "without the sounds from here on";
            return false;
        }
        const qint64 length = file.size();
        QByteArray image = file.readAll();
        file.close();
        if (image.size() != length || image.size() < kShortestSoundFile) {
            qCWarning(logSound).noquote() << "Cannot load the sound file" << file.fileName()
                                          << "- it is too short or could not be read whole";
            return false;
        }
        RestoreWaveTags(image);
        buffers_[i] = std::move(image);
    }
    return true;
}

void PlayLoaded(SoundOutput& output, const QByteArray& image) {
    if (image.isEmpty())
        return;
    output.Play(image);
}

std::vector<GameSound> PayoffSounds(bool audio, bool coinPayoff, int32_t multiplier) {
    std::vector<GameSound> sounds;
    if (!audio)
        return sounds;
    sounds.push_back(GameSound::Win);
    if (!coinPayoff)
        return sounds;
    const int32_t coins = CoinSoundCount(multiplier);
    for (int32_t i = 1; i < coins; ++i)
        sounds.push_back(GameSound::Coin);
    sounds.push_back(GameSound::CoinEnd);
    return sounds;
}

} // namespace kestrel
