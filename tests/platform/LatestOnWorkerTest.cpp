// SPDX-License-Identifier: GPL-3.0-or-later
// Work on a worker where the latest request wins, with the worker held at a
// gate: a request overtaken by a later one is never delivered (nor worked
// out, when it has not started yet); the latest always is, on the helper's
// thread; destroying the helper while work runs delivers nothing, and the
// helper may be destroyed by what it delivers to.
#include "platform/LatestOnWorker.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace kestrel {
namespace {

// Every piece of work writes down what it works on and on which thread, then
// waits until the gate is open.
class Gate {
  public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    // No work is left waiting at a gate that goes.
    ~Gate() {
        Open();
        QThreadPool::globalInstance()->waitForDone();
    }

    LatestOnWorker<int>::Work WorkOn(int value) {
        return [this, value] {
            std::unique_lock lock(mutex_);
            started_.push_back(value);
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return value * 10;
        };
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void UntilStarted(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_.size() >= count; });
    }
    std::vector<int> Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<int> started_;
    std::vector<std::thread::id> threads_;
};

enum class Op {
    Request,      // of `value`
    UntilStarted, // `value` pieces of work have started
    Open,         // the gate
    WorkerDone,   // the work has ended on the worker; its result is not yet back
    Settle,       // nothing is left to run or deliver
    Destroy,      // the helper
};

struct Act {
    Op op;
    int value = 0;
};

struct Delivery {
    uint64_t request;
    int result;
    bool operator==(const Delivery&) const = default;
};

void PrintTo(const Delivery& d, std::ostream* os) {
    *os << "request " << d.request << ": " << d.result;
}

struct Case {
    const char* name;
    std::vector<Act> acts;
    bool destroyedByDelivery; // what it delivers to destroys the helper
    std::vector<int> workedOut;
    std::vector<Delivery> delivered;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LatestWins : public testing::TestWithParam<Case> {};

TEST_P(LatestWins, OnlyTheLatestRequestIsDeliveredOnTheHelpersThread) {
    const Case& c = GetParam();
    Gate gate;
    auto helper = std::make_unique<LatestOnWorker<int>>();
    std::vector<Delivery> delivered;
    bool deliveredElsewhere = false;
    const auto deliver = [&](uint64_t request, int result) {
        delivered.push_back({request, result});
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            deliveredElsewhere = true;
        if (c.destroyedByDelivery)
            helper.reset();
    };

    for (const Act& act : c.acts) {
        switch (act.op) {
        case Op::Request:
            helper->Request(gate.WorkOn(act.value), deliver);
            break;
        case Op::UntilStarted:
            gate.UntilStarted(size_t(act.value));
            break;
        case Op::Open:
            gate.Open();
            break;
        case Op::WorkerDone:
            ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
            break;
        case Op::Settle:
            ASSERT_TRUE(QTest::qWaitFor([&] { return !helper || !helper->Busy(); }, 60000));
            break;
        case Op::Destroy:
            helper.reset();
            break;
        }
    }
    // Whatever is still running ends; whatever it sends back is handled.
    gate.Open();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(gate.Started(), c.workedOut);
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_FALSE(deliveredElsewhere);
    for (std::thread::id worker : gate.Threads())
        EXPECT_NE(worker, std::this_thread::get_id()) << "work ran on the helper's thread";
    if (helper) {
        EXPECT_FALSE(helper->Busy());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LatestWins,
    testing::Values(
        Case{"OneRequestIsDelivered",
             {{Op::Request, 1}, {Op::Open}, {Op::Settle}},
             false,
             {1},
             {{1, 10}}},
        Case{"OfRequestsMadeWhileOneRunsOnlyTheLastIsWorkedOutAndDelivered",
             {{Op::Request, 1},
              {Op::UntilStarted, 1},
              {Op::Request, 2},
              {Op::Request, 3},
              {Op::Request, 4},
              {Op::Open},
              {Op::Settle}},
             false,
             {1, 4},
             {{4, 40}}},
        Case{"ARequestMadeWhileAResultIsOnItsWayBackOvertakesIt",
             {{Op::Request, 1},
              {Op::UntilStarted, 1},
              {Op::Open},
              {Op::WorkerDone},
              {Op::Request, 2},
              {Op::Settle}},
             false,
             {1, 2},
             {{2, 20}}},
        Case{"ARequestAfterADeliveryIsDeliveredToo",
             {{Op::Request, 1}, {Op::Open}, {Op::Settle}, {Op::Request, 2}, {Op::Settle}},
             false,
             {1, 2},
             {{1, 10}, {2, 20}}},
        Case{"DestroyedWhileWorkRunsNothingIsDeliveredAndTheWaitingRequestIsDropped",
             {{Op::Request, 1}, {Op::UntilStarted, 1}, {Op::Request, 2}, {Op::Destroy}},
             false,
             {1},
             {}},
        Case{"DestroyedByWhatItDeliversTo",
             {{Op::Request, 1}, {Op::Open}, {Op::Settle}},
             true,
             {1},
             {{1, 10}}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel
