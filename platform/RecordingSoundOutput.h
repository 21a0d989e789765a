// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A SoundOutput for tests: plays nothing, remembers every call in order and
// reports the device count the test chose. A sound that somebody waits for
// is over at once: its end is reported before Play returns.

#include "platform/SoundOutput.h"

#include <functional>
#include <vector>

namespace kestrel {

class RecordingSoundOutput : public SoundOutput {
  public:
    struct Call {
        const QByteArray* image; // the buffer handed over (null for a stop)
        bool waited;             // the caller waits for the end
        bool operator==(const Call&) const = default;
    };

    explicit RecordingSoundOutput(int deviceCount = 1) : deviceCount_(deviceCount) {}

    int DeviceCount() override { return deviceCount_; }
    void Play(const QByteArray& image, const QObject*, std::function<void()> ended) override {
        Record({&image, static_cast<bool>(ended)});
        if (ended)
            ended();
    }
    void Stop() override { Record({nullptr, false}); }

    void SetDeviceCount(int n) { deviceCount_ = n; }

    std::vector<Call> calls;
    // Runs inside every Play and Stop, after the call is recorded: lets a
    // test look at the window at the moment a sound starts.
    std::function<void(const Call&)> onPlay;

  private:
    void Record(const Call& call) {
        calls.push_back(call);
        if (onPlay)
            onPlay(calls.back());
    }
    int deviceCount_;
};

} // namespace kestrel
