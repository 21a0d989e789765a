// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Splitting a loop over worker threads: the calling thread works too, and
// only the calling thread reports progress, so a caller that is not prepared
// for threads never sees a call from another one.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace kestrel {

// Number of threads to use for a request of `requested` (0 = one per
// hardware thread), never fewer than one.
inline unsigned WorkerCount(unsigned requested) {
    if (requested != 0)
        return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(worker, item) for item = 0 .. itemCount - 1, each item once, on
// `threads` threads (worker = 0 .. threads - 1; worker 0 is the calling
// thread). Items are handed out one at a time in order, so uneven items still
// share out well. After each item the calling thread finishes, and once at the
// end, progress(done) gets the number of items finished so far, if a progress
// function is given.
template <typename Work>
void RunInParallel(int64_t itemCount, unsigned threads, Work&& work,
                   const std::function<void(int64_t)>& progress = {}) {
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    auto loop = [&](unsigned worker) {
        for (int64_t item = next++; item < itemCount; item = next++) {
            work(worker, item);
            const int64_t finished = ++done;
            if (worker == 0 && progress)
                progress(finished);
        }
    };
    std::vector<std::jthread> helpers;
    const unsigned count = static_cast<unsigned>(
        std::min<int64_t>(std::max(1u, threads), std::max<int64_t>(1, itemCount)));
    helpers.reserve(count - 1);
    for (unsigned worker = 1; worker < count; ++worker)
        helpers.emplace_back(loop, worker);
    loop(0);
    for (auto& helper : helpers)
        helper.join();
    if (progress)
        progress(itemCount);
}

} // namespace kestrel
