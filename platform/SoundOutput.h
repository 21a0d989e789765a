#pragma once
// The wave player the table plays its sounds through: how many outputs the
// machine has, and playing an in-memory wave image in the background, to the
// end while the caller waits, or stopping what plays.

#include <QByteArray>
#include <memory>

namespace kestrel {

// Flag values of PlaySound. They are our own numbers; the table passes them
// exactly as listed with each sound.
// Play the wave image in the background and return at once.
constexpr unsigned kSoundAsyncMemory = 7;
// Play the wave image and return only when it has ended. The calling thread
// handles no events meanwhile; input that arrives waits in its queue.
constexpr unsigned kSoundSyncMemory = 4;
// Stop the sound that is playing (the image is null).
constexpr unsigned kSoundPurge = 0x40;

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Number of audio outputs; 0 on a machine (or session) without sound.
    virtual int DeviceCount() = 0;

    // Plays, or with kSoundPurge stops. A new sound replaces the one playing.
    // An image that is not a playable PCM wave image, or one the output
    // refuses, is skipped without a sound; with no output nothing plays and a
    // synchronous call returns at once. The output keeps a shared reference
    // to the image's bytes (QByteArray's implicit sharing), so the caller may
    // drop or change its own buffer while the sound plays.
    virtual void PlaySound(const QByteArray* image, unsigned flags) = 0;
};

// The real output: Qt Multimedia on the default audio device. A dedicated
// audio thread owns the sink; a synchronous sound blocks the caller on a
// semaphore until that thread reports the end, never in a nested event loop.
// Needs a QCoreApplication (or QApplication) to exist.
std::unique_ptr<SoundOutput> MakeSoundOutput();

} // namespace kestrel
