// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wave player the table plays its sounds through: how many outputs the
// machine has, playing an in-memory wave image in the background (with word
// when it is over, for a caller that waits for its end), and stopping what
// plays. Nothing here blocks the caller.

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

namespace kestrel {

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Number of audio outputs; 0 on a machine (or session) without sound.
    virtual int DeviceCount() = 0;

    // Plays the image in the background and returns at once; a new sound
    // replaces the one playing. An image that is not a playable PCM wave
    // image, or one the output refuses, is skipped without a sound, and with
    // no output nothing plays. `ended`, when given, runs on the event loop of
    // `context`'s thread once the sound is over: played to its end, replaced
    // by another, stopped, or not playable at all (then soon, never before
    // Play returns); it is dropped when `context` is destroyed first. The
    // output keeps a shared reference to the image's bytes (QByteArray's
    // implicit sharing), so the caller may drop or change its own buffer
    // while the sound plays.
    virtual void Play(const QByteArray& image, const QObject* context = nullptr,
                      std::function<void()> ended = {}) = 0;
    // Stops the sound that is playing, if any.
    virtual void Stop() = 0;
};

// The real output: Qt Multimedia on the default audio device. A dedicated
// audio thread owns the sink and reports the end of each sound back to the
// thread that asked for it. Needs a QCoreApplication (or QApplication) to
// exist.
std::unique_ptr<SoundOutput> MakeSoundOutput();

} // namespace kestrel
