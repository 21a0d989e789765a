// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the game dialog's return read-out: from an edit of a pay table to
// the exact return of the edited table back on the GUI thread, through the
// ReturnCalculator (AnalyzeGame on a worker of the thread pool). First one
// edit with nothing else running, then a burst of five edits made at once
// (a pay typed key by key), where only the first and the last table are
// worked out; counter `analyses` is the number run per burst.
#include "dialogs/ReturnCalculator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <atomic>
#include <benchmark/benchmark.h>
#include <string>

using namespace kestrel;
using kestrel::dialogs::ReturnCalculator;
using kestrel::dialogs::ReturnFigures;

namespace {

// The table with the pay of its highest category but the royal flush set to
// `pay`: a table no game ships with.
GamePayTable Edited(const Game& game, int64_t pay) {
    GamePayTable pays = game.defaultPays;
    pays[static_cast<size_t>(game.NaturalRoyal() - 1)] = pay;
    return pays;
}

// Runs the event loop until the calculator hands back the figures of its
// latest request.
void UntilComputed(ReturnCalculator& calculator) {
    QEventLoop loop;
    const QMetaObject::Connection done =
        QObject::connect(&calculator, &ReturnCalculator::Computed, &loop, [&loop] { loop.quit(); });
    loop.exec();
    QObject::disconnect(done);
}

// One edit, the calculator idle: the wait a player sees after a change.
void BM_ReturnOfEditedTable(benchmark::State& state, const Game& game) {
    ReturnCalculator calculator;
    int64_t pay = 1;
    for (auto _ : state) {
        calculator.Request(game, Edited(game, pay++));
        UntilComputed(calculator);
    }
}

// Five edits at once: the first table starts, the next three are dropped,
// the last is worked out once the first is done.
void BM_ReturnAfterATypingBurst(benchmark::State& state, const Game& game) {
    std::atomic<int64_t> analyses{0};
    ReturnCalculator calculator(nullptr, [&analyses](const Game& g, const GamePayTable& p) {
        analyses.fetch_add(1, std::memory_order_relaxed);
        return ReturnCalculator::Analyze(g, p);
    });
    for (auto _ : state) {
        for (int64_t pay : {1, 10, 100, 1000, 10000})
            calculator.Request(game, Edited(game, pay));
        UntilComputed(calculator);
    }
    state.counters["analyses"] = benchmark::Counter(static_cast<double>(analyses.load()),
                                                    benchmark::Counter::kAvgIterations);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const Game& game : kGames) {
        const std::string name(game.key);
        benchmark::RegisterBenchmark(("BM_ReturnOfEditedTable/" + name).c_str(),
                                     BM_ReturnOfEditedTable, game)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_ReturnAfterATypingBurst/" + name).c_str(),
                                     BM_ReturnAfterATypingBurst, game)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace

int main(int argc, char** argv) {
    // The figures come back through the event loop of the calculator's thread.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
