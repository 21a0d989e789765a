// SPDX-License-Identifier: GPL-3.0-or-later
// The return calculator: the analysis runs on a worker, requests made while
// one runs are dropped but for the latest, a result is delivered on the
// window's thread only for the latest request, a failed analysis is told in
// words, and a calculator destroyed while it works delivers nothing.
#include "dialogs/ReturnCalculator.h"

#include "engine/StrategyAnalyzer.h"
#include "tests/QStringPrint.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrel::dialogs {
namespace {

const Game& Jacks() {
    return *FindGame("jacks-or-better");
}

GamePayTable JacksWithFullHouse(int64_t pay) {
    GamePayTable pays = Jacks().defaultPays;
    pays[6] = pay;
    return pays;
}

// The analyzer itself, held at a gate: every analysis waits until the gate
// is opened, and what was analysed, and on which thread, is written down.
class GatedAnalysis {
  public:
    ReturnCalculator::Analysis Function() {
        return [this](const Game& game, const GamePayTable& pays) {
            {
                std::unique_lock lock(mutex_);
                analysed_.push_back(pays);
                threads_.push_back(std::this_thread::get_id());
                changed_.notify_all();
                changed_.wait(lock, [this] { return open_; });
            }
            return ReturnCalculator::Analyze(game, pays);
        };
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits (on this thread) until `count` analyses have started.
    void UntilStarted(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return analysed_.size() >= count; });
    }
    std::vector<GamePayTable> Analysed() {
        std::lock_guard lock(mutex_);
        return analysed_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<GamePayTable> analysed_;
    std::vector<std::thread::id> threads_;
};

struct Delivery {
    uint64_t request;
    ReturnFigures figures;
    bool onWindowThread;
};

void Record(ReturnCalculator& calculator, std::vector<Delivery>& into) {
    QObject::connect(&calculator, &ReturnCalculator::Computed,
                     [&into](uint64_t request, const ReturnFigures& figures) {
                         into.push_back(
                             {request, figures,
                              QThread::currentThread() == QCoreApplication::instance()->thread()});
                     });
}

bool UntilIdle(const ReturnCalculator& calculator) {
    return QTest::qWaitFor([&] { return !calculator.Busy(); }, 300000);
}

TEST(ReturnCalculator, OfRequestsMadeWhileOneRunsOnlyTheLatestIsWorkedOutAndDelivered) {
    GatedAnalysis gate;
    ReturnCalculator calculator(nullptr, gate.Function());
    std::vector<Delivery> delivered;
    Record(calculator, delivered);

    calculator.Request(Jacks(), JacksWithFullHouse(9));
    gate.UntilStarted(1);
    calculator.Request(Jacks(), JacksWithFullHouse(8));
    calculator.Request(Jacks(), JacksWithFullHouse(7));
    EXPECT_EQ(calculator.LatestRequest(), 3u);
    EXPECT_TRUE(calculator.Busy());
    gate.Open();
    ASSERT_TRUE(UntilIdle(calculator));

    EXPECT_EQ(gate.Analysed(),
              (std::vector<GamePayTable>{JacksWithFullHouse(9), JacksWithFullHouse(7)}));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].request, 3u);
    EXPECT_TRUE(delivered[0].onWindowThread);
    const GameAnalysis expected = AnalyzeGame(Jacks(), JacksWithFullHouse(7));
    EXPECT_DOUBLE_EQ(delivered[0].figures.expectedReturn, expected.expectedReturn);
    EXPECT_DOUBLE_EQ(delivered[0].figures.variance, expected.variance);
    EXPECT_TRUE(delivered[0].figures.error.isEmpty());
    for (std::thread::id worker : gate.Threads())
        EXPECT_NE(worker, std::this_thread::get_id()) << "an analysis ran on the window's thread";
}

TEST(ReturnCalculator, ARequestAfterADeliveryGetsItsOwnResult) {
    ReturnCalculator calculator;
    std::vector<Delivery> delivered;
    Record(calculator, delivered);
    calculator.Request(Jacks(), JacksWithFullHouse(9));
    ASSERT_TRUE(UntilIdle(calculator));
    calculator.Request(*FindGame("deuces-wild"), FindGame("deuces-wild")->defaultPays);
    ASSERT_TRUE(UntilIdle(calculator));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].request, 1u);
    EXPECT_EQ(delivered[1].request, 2u);
    EXPECT_EQ(ReturnText(delivered[0].figures), "Return 99.5439 %  (variance 19.51)");
    EXPECT_DOUBLE_EQ(
        delivered[1].figures.expectedReturn,
        AnalyzeGame(*FindGame("deuces-wild"), FindGame("deuces-wild")->defaultPays).expectedReturn);
}

TEST(ReturnCalculator, ATableTheAnalyzerRefusesIsToldInWords) {
    ReturnCalculator calculator;
    std::vector<Delivery> delivered;
    Record(calculator, delivered);
    calculator.Request(Jacks(), GamePayTable{0, 1, 2}); // three entries for ten hands
    ASSERT_TRUE(UntilIdle(calculator));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(delivered[0].figures.error.isEmpty());
    EXPECT_TRUE(ReturnText(delivered[0].figures).startsWith("Return not known: "))
        << ReturnText(delivered[0].figures).toStdString();
}

TEST(ReturnCalculator, DestroyedWhileItWorksItDeliversNothingAndTheWorkerEndsCleanly) {
    GatedAnalysis gate;
    std::vector<Delivery> delivered;
    {
        ReturnCalculator calculator(nullptr, gate.Function());
        Record(calculator, delivered);
        calculator.Request(Jacks(), JacksWithFullHouse(9));
        gate.UntilStarted(1);
        calculator.Request(Jacks(), JacksWithFullHouse(8));
    }
    gate.Open();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(gate.Analysed().size(), 1u); // the waiting request went with the calculator
}

TEST(ReturnCalculator, ReturnTextShowsFourPlacesOfPercentAndTwoOfVariance) {
    EXPECT_EQ(ReturnText({.expectedReturn = 0.99543904, .variance = 19.5147}),
              "Return 99.5439 %  (variance 19.51)");
    EXPECT_EQ(ReturnText({.expectedReturn = 1.0, .variance = 0}),
              "Return 100.0000 %  (variance 0.00)");
}

struct ShortCase {
    const char* name;
    ReturnFigures figures;
    const char* text;
};

void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortReturn : public ::testing::TestWithParam<ShortCase> {};

// Figures of a million or more in millions or billions; the others as the
// read-out shows them.
TEST_P(ShortReturn, NamesMillionsAndBillionsInWords) {
    EXPECT_EQ(ShortReturnText(GetParam().figures), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ShortReturn,
    ::testing::Values(ShortCase{"Ordinary",
                                {.expectedReturn = 0.99543904, .variance = 19.5147},
                                "Return 99.5439 %  (variance 19.51)"},
                      ShortCase{"JustBelowAMillion",
                                {.expectedReturn = 9999.9999, .variance = 999999.994},
                                "Return 999999.9900 %  (variance 999999.99)"},
                      ShortCase{"AMillion",
                                {.expectedReturn = 10000, .variance = 1e6},
                                "Return 1.00 million %  (variance 1.00 million)"},
                      ShortCase{"LargestPays",
                                {.expectedReturn = 47833.260869, .variance = 2495305241.54},
                                "Return 4.78 million %  (variance 2.50 billion)"},
                      ShortCase{"Error",
                                {.expectedReturn = 0, .variance = 0, .error = "no such table"},
                                "Return not known: no such table"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel::dialogs
