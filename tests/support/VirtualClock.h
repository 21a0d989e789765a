// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock for tests that only moves when the test says so. The program's
// timed steps ask it for pauses and yields; the test then runs them with
// RunUntilIdle() or Advance(), which play the part of the event loop:
// before each step that falls due, the events already posted (input, paints,
// closes) are handled, and the clock moves to the step's time. Every pause
// and yield asked for is written to the timeline ("pause 222", "yield"), in
// the order asked, with what the test hooks see at that moment.

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::test {

using Timeline = std::vector<std::string>;

class VirtualClock : public Clock {
  public:
    explicit VirtualClock(Timeline* timeline = nullptr) : timeline_(timeline) {}

    void After(int ms, const QObject* context, std::function<void()> then) override {
        Note("pause " + std::to_string(ms));
        pauses.push_back(ms);
        if (onPause)
            onPause(ms);
        Schedule(nowMs + std::max(ms, 0), context, std::move(then));
    }
    void Soon(const QObject* context, std::function<void()> then) override {
        Note("yield");
        if (onYield)
            onYield();
        Schedule(nowMs, context, std::move(then));
    }
    int64_t NowSeconds() override { return nowMs / 1000; }

    // Runs every step due up to `ms` from now, in time order, then leaves the
    // clock there.
    void Advance(int64_t ms) {
        const int64_t until = nowMs + ms;
        RunDue(until);
        nowMs = std::max(nowMs, until);
    }
    // Runs steps, and the steps they ask for, until none is waiting (or a
    // runaway limit is reached).
    void RunUntilIdle(int limit = 100000) {
        for (int i = 0; i < limit && !due_.empty(); ++i)
            RunNext();
        QCoreApplication::processEvents();
    }
    bool Idle() const { return due_.empty(); }

    // The clock in milliseconds; tests may set where it starts.
    int64_t nowMs = 1'000'000'000;
    std::vector<int> pauses;
    std::function<void(int ms)> onPause;
    std::function<void()> onYield;

  private:
    struct Due {
        int64_t at;
        uint64_t order;
        QPointer<const QObject> context;
        bool hasContext;
        std::function<void()> then;
    };

    void Note(const std::string& entry) {
        if (timeline_)
            timeline_->push_back(entry);
    }
    void Schedule(int64_t at, const QObject* context, std::function<void()> then) {
        due_.push_back({at, next_++, context, context != nullptr, std::move(then)});
    }
    void RunDue(int64_t until) {
        while (!due_.empty() && Earliest()->at <= until)
            RunNext();
        QCoreApplication::processEvents();
    }
    std::vector<Due>::iterator Earliest() {
        return std::min_element(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
    }
    void RunNext() {
        // What was posted before this step falls due is handled first, as
        // the event loop would.
        QCoreApplication::processEvents();
        if (due_.empty())
            return;
        const auto earliest = Earliest();
        Due step = std::move(*earliest);
        due_.erase(earliest);
        nowMs = std::max(nowMs, step.at);
        if (step.hasContext && !step.context)
            return; // its object is gone: dropped, as a timer of a deleted object
        step.then();
    }

    Timeline* timeline_;
    std::vector<Due> due_;
    uint64_t next_ = 0;
};

} // namespace kestrel::test
