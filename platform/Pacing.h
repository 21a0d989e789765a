#pragma once
// Waiting, the clock and the event queue as the game's handlers use them.
// The handlers pace their animation with blocking sleeps and let pending
// events run only at fixed points; tests replace this object with a recorder
// so they never wait for real pauses.

#include <cstdint>

namespace kestrel {

class Pacing {
  public:
    virtual ~Pacing() = default;

    // Blocks the calling thread for ms milliseconds without handling any
    // event and without spinning the CPU. Input that arrives meanwhile stays
    // queued and is handled afterwards.
    virtual void Sleep(int ms);
    // Lets the events already pending run once (paints, queued input, timers).
    virtual void DoEvents();
    // The wall clock in whole seconds.
    virtual int64_t NowSeconds();
    // Blocks, without handling events, until at least `boundaries` whole-second
    // boundaries lie between t0 (a NowSeconds() value) and now. Returns at once
    // when they already do.
    void WaitSecondBoundaries(int64_t t0, int boundaries);
};

} // namespace kestrel
