// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work too long for the window's thread that is asked for again and again
// (the return of a pay table as it is typed, the help page of the game
// chosen), where only the latest request counts.
//
// One piece of work runs at a time, on a worker of the program's thread
// pool; of the requests made meanwhile only the latest is worked out next,
// the others are dropped unseen. A result is delivered on the thread the
// helper was made on, and only when no later request has been made: a
// request overtaken by another never delivers, the latest always does.
// Work cannot be stopped halfway: work still running when the helper is
// destroyed runs to its end on the worker, and its result goes nowhere.
//
//     LatestOnWorker<Figures> worker_;
//     worker_.Request([table] { return Analyze(table); },
//                     [this](uint64_t, Figures figures) { Show(figures); });

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kestrel {

template <typename Result> class LatestOnWorker {
  public:
    // Runs on a worker thread, with what it needs copied in; it must not
    // throw (an exception ends the program).
    using Work = std::function<Result()>;
    // Runs on the helper's thread with the number of the request and its
    // result; it may destroy the helper.
    using Deliver = std::function<void(uint64_t request, Result result)>;

    LatestOnWorker() {
        QObject::connect(watcher_.get(), &QFutureWatcherBase::finished, watcher_.get(),
                         [this] { Finished(); });
    }
    // The watcher goes with the helper: work still running finishes on its
    // worker, and its result is dropped with its promise.
    ~LatestOnWorker() = default;
    LatestOnWorker(const LatestOnWorker&) = delete;
    LatestOnWorker& operator=(const LatestOnWorker&) = delete;

    // Asks for `work`, whose result goes to `deliver` unless another request
    // is made before it is delivered. The request's number (1 for the
    // first).
    uint64_t Request(Work work, Deliver deliver) {
        Job job{++latest_, std::move(work), std::move(deliver)};
        if (running_)
            pending_ = std::move(job);
        else
            Start(std::move(job));
        return latest_;
    }

    // Work is running or waiting to run.
    bool Busy() const { return running_ || pending_.has_value(); }
    // The number of the latest request (0 before the first).
    uint64_t Latest() const { return latest_; }

  private:
    struct Job {
        uint64_t number = 0;
        Work work;
        Deliver deliver;
    };

    static void RunWork(QPromise<Result>& promise, const Work& work) noexcept {
        promise.addResult(work());
        promise.finish();
    }

    void Start(Job job) {
        running_ = true;
        runningNumber_ = job.number;
        runningDeliver_ = std::move(job.deliver);
        // The thread pool takes a copyable callable: the promise is shared.
        auto promise = std::make_shared<QPromise<Result>>();
        watcher_->setFuture(promise->future());
        promise->start();
        QThreadPool::globalInstance()->start(
            [promise, work = std::move(job.work)] { RunWork(*promise, work); });
    }

    void Finished() {
        running_ = false;
        if (pending_) {
            // A later request came meanwhile: this result is already stale.
            Job next = std::move(*pending_);
            pending_.reset();
            Start(std::move(next));
            return;
        }
        const uint64_t number = runningNumber_;
        const Deliver deliver = std::exchange(runningDeliver_, {});
        Result result = watcher_->future().result();
        if (deliver)
            deliver(number, std::move(result)); // last: it may destroy the helper
    }

    std::unique_ptr<QFutureWatcher<Result>> watcher_ = std::make_unique<QFutureWatcher<Result>>();
    bool running_ = false;
    uint64_t runningNumber_ = 0;
    Deliver runningDeliver_;
    std::optional<Job> pending_;
    uint64_t latest_ = 0;
};

} // namespace kestrel
