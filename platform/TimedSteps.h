// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Straight-line code that waits without blocking.
//
// A function returning TimedSteps is a coroutine: it runs at once up to its
// first co_await and returns; each co_await of a pause, a yield or the end of
// a sound hands control back to the event loop, and the code goes on from
// there when the timer fires or the sound ends. Meanwhile the window repaints
// and input is delivered as usual (a window that must not take input then
// says so itself). No thread is involved: every step runs on the thread
// that started the steps.
//
//     TimedSteps TableWindow::ShowDeal() {
//         ShowBacks();
//         co_await Pause{clock_, this, 222};
//         ...
//     }
//
// (A window gives its steps short names for its waits, Wait(222) for
// Pause{clock_, this, 222}.)
//
// The TimedSteps object owns the coroutine: destroying it (or assigning
// another) abandons steps still waiting; what they waited for then finds
// nothing to resume. Steps abandoned while they run (a step closed the
// window that owns them) run on to their next wait and end there. The owner
// keeps the object until Done().

#include "platform/Clock.h"
#include "platform/SoundOutput.h"

#include <QObject>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace kestrel {

class TimedSteps {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // Expires when the coroutine is destroyed: a timer or sound that
        // ends later resumes nothing.
        std::shared_ptr<int> alive = std::make_shared<int>(0);
        bool running = true;    // between a start or resume and the next wait
        bool abandoned = false; // by its owner while running: ends at the next wait

        TimedSteps get_return_object() { return TimedSteps(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct End {
                bool await_ready() const noexcept { return false; }
                void await_suspend(Handle handle) const noexcept { Suspended(handle); }
                void await_resume() const noexcept {}
            };
            return End{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    // Called where the steps stop to wait (or end): destroys them when their
    // owner abandoned them meanwhile. True when they are gone.
    static bool Suspended(Handle handle) noexcept {
        if (handle.promise().abandoned) {
            handle.destroy();
            return true;
        }
        handle.promise().running = false;
        return false;
    }

    TimedSteps() = default;
    TimedSteps(TimedSteps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedSteps& operator=(TimedSteps&& other) noexcept {
        if (this != &other) {
            Abandon();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;
    ~TimedSteps() { Abandon(); }

    // True when there are no steps, or they have all run.
    bool Done() const { return !handle_ || handle_.done(); }
    // Drops the steps still waiting, if any.
    void Abandon() {
        if (!handle_)
            return;
        const Handle handle = std::exchange(handle_, {});
        if (handle.promise().running)
            handle.promise().abandoned = true;
        else
            handle.destroy();
    }

  private:
    explicit TimedSteps(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace timed_steps_detail {

// Resumes `handle` unless its coroutine has been destroyed meanwhile.
struct Resumer {
    TimedSteps::Handle handle;
    std::weak_ptr<int> alive;
    void operator()() const {
        if (alive.expired())
            return;
        handle.promise().running = true;
        handle.resume();
    }
};

} // namespace timed_steps_detail

// co_await Pause(clock, context, ms): the steps go on `ms` milliseconds later.
struct Pause {
    Clock& clock;
    const QObject* context;
    int ms;

    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSteps::Handle handle) const {
        if (TimedSteps::Suspended(handle))
            return;
        clock.After(ms, context, timed_steps_detail::Resumer{handle, handle.promise().alive});
    }
    void await_resume() const noexcept {}
};

// co_await Yield(clock, context): the steps go on once the events already
// waiting (paints, input) have been handled.
struct Yield {
    Clock& clock;
    const QObject* context;

    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSteps::Handle handle) const {
        if (TimedSteps::Suspended(handle))
            return;
        clock.Soon(context, timed_steps_detail::Resumer{handle, handle.promise().alive});
    }
    void await_resume() const noexcept {}
};

// co_await WhenDone{start}: calls start(done) and goes on once `done` has
// been called, from the event loop or before start returns (then without
// waiting at all). Calling `done` again does nothing.
struct WhenDone {
    std::function<void(std::function<void()> done)> start;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(TimedSteps::Handle handle) const {
        struct Waiting {
            bool suspended = false;
            bool finished = false;
        };
        auto waiting = std::make_shared<Waiting>();
        const timed_steps_detail::Resumer resume{handle, handle.promise().alive};
        // `start` runs the program's code, which may abandon the steps. They
        // count as running until it returns and end only then: `start`
        // itself lives in them.
        if (!handle.promise().abandoned) {
            start([waiting, resume] {
                if (std::exchange(waiting->finished, true))
                    return;
                if (waiting->suspended)
                    resume();
            });
        }
        if (waiting->finished && !handle.promise().abandoned)
            return false; // done already: the steps go on without waiting
        if (TimedSteps::Suspended(handle))
            return true;
        waiting->suspended = true;
        return true;
    }
    void await_resume() const noexcept {}
};

// co_await PlayToEnd(output, image, context): plays the sound and goes on
// when it is over (played to its end, replaced, stopped or not playable). An
// empty image plays nothing and does not wait.
inline WhenDone PlayToEnd(SoundOutput& output, const QByteArray& image, const QObject* context) {
    if (image.isEmpty())
        return WhenDone{[](std::function<void()> done) { done(); }};
    return WhenDone{[&output, &image, context](std::function<void()> done) {
        output.Play(image, context, std::move(done));
    }};
}

} // namespace kestrel
