#pragma once
// A SoundOutput for tests: plays nothing, remembers every call in order and
// reports the device count the test chose.

#include "platform/SoundOutput.h"

#include <functional>
#include <vector>

namespace kestrel {

class RecordingSoundOutput : public SoundOutput {
  public:
    struct Call {
        const QByteArray* image; // the buffer handed over (null for a stop)
        unsigned flags;
        bool operator==(const Call&) const = default;
    };

    explicit RecordingSoundOutput(int deviceCount = 1) : deviceCount_(deviceCount) {}

    int DeviceCount() override { return deviceCount_; }
    void PlaySound(const QByteArray* image, unsigned flags) override {
        calls.push_back({image, flags});
        if (onPlay)
            onPlay(calls.back());
    }

    void SetDeviceCount(int n) { deviceCount_ = n; }

    std::vector<Call> calls;
    // Runs inside every PlaySound, after the call is recorded: lets a test
    // look at the window at the moment a sound starts.
    std::function<void(const Call&)> onPlay;

  private:
    int deviceCount_;
};

} // namespace kestrel
