// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time as the game's animations see it: callbacks on the event loop after a
// pause, and the wall clock. Nothing here blocks or runs a nested event loop:
// a pause is a timer, and the code after it runs when the timer fires. Tests
// replace the clock with one they advance themselves.

#include <QObject>
#include <cstdint>
#include <functional>

namespace kestrel {

class Clock {
  public:
    virtual ~Clock() = default;

    // Runs `then` once, on the event loop of `context`'s thread, `ms`
    // milliseconds from now. Dropped when `context` is destroyed first.
    virtual void After(int ms, const QObject* context, std::function<void()> then);
    // Runs `then` once the events already waiting (paints, input) have been
    // handled. Dropped when `context` is destroyed first.
    virtual void Soon(const QObject* context, std::function<void()> then);
    // The wall clock in whole seconds.
    virtual int64_t NowSeconds();
};

} // namespace kestrel
