// SPDX-License-Identifier: GPL-3.0-or-later
// Timed steps on their own, on the virtual clock: each wait (a pause, a
// yield, a sound's end) goes on at the right time; steps their owner lets go
// while they wait end at once, and what they waited for resumes nothing;
// steps let go from inside a step run on to their next wait and end there;
// a sound's start that lets them go returns before they end; a sound over
// before its start returns goes on without waiting, and its end reported
// twice resumes once; the object the waits belong to destroyed meanwhile
// leaves the steps waiting until their owner lets them go.
#include "platform/TimedSteps.h"

#include "tests/support/VirtualClock.h"

#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestrel::test {
namespace {

enum class WaitKind {
    Pause,         // 100 ms
    Yield,         // the events waiting
    EndLater,      // a sound whose end comes from the event loop
    EndAtOnce,     // a sound over before its start returns
    EndLaterTwice, // a sound whose end is reported twice
};

// Where the owner lets the steps go (or the waits' object is destroyed).
enum class When {
    Never,
    WhileWaiting, // after step `at`, while the steps wait
    InStep,       // step `at` does it itself
    InStart,      // the start of the sound after step `at` does it
    ContextGone,  // the waits' object is destroyed after step `at`
};

// How the owner lets them go.
enum class LetGo { Abandon, Replace, Destroy };

struct Case {
    const char* name;
    std::vector<WaitKind> waits; // step 0, waits[0], step 1, ... step n
    When when;
    size_t at;
    LetGo how;
    Timeline trace;
    bool done; // the owner's Done() once nothing is left to run
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Kept in the frame of the steps: its end is written down.
struct FrameEnd {
    explicit FrameEnd(Timeline& trace) : trace(trace) {}
    FrameEnd(const FrameEnd&) = delete;
    FrameEnd& operator=(const FrameEnd&) = delete;
    ~FrameEnd() { trace.push_back("steps gone"); }
    Timeline& trace;
};

// One run of a case: the owner of the steps, the clock, and the sounds'
// ends waiting to be reported.
class StepsRun {
  public:
    explicit StepsRun(const Case& c) : case_(c) {}

    void Start() {
        steps_.emplace(Steps(std::make_unique<FrameEnd>(trace)));
        trace.push_back("created");
    }

    // Plays the part of the event loop: acts where the case says, reports
    // the sounds' ends in order and runs what falls due on the clock.
    void Drive() {
        for (int turn = 0; turn < 1000; ++turn) {
            if (!acted_ && lastStep_ == case_.at &&
                (case_.when == When::WhileWaiting || case_.when == When::ContextGone)) {
                acted_ = true;
                if (case_.when == When::ContextGone) {
                    trace.push_back("context gone");
                    context_.reset();
                } else {
                    Let();
                }
                continue;
            }
            if (!ends_.empty()) {
                const std::function<void()> end = ends_.front();
                ends_.erase(ends_.begin());
                trace.push_back("ended");
                end();
                continue;
            }
            if (!clock_.Idle()) {
                trace.push_back("clock");
                clock_.RunUntilIdle(1);
                continue;
            }
            return;
        }
        ADD_FAILURE() << "the steps never came to rest";
    }

    bool OwnerDone() const { return !steps_ || steps_->Done(); }

    void Finish() {
        trace.push_back("owner lets go");
        steps_.reset();
    }

    Timeline trace;

  private:
    void Let() {
        trace.push_back("let go");
        switch (case_.how) {
        case LetGo::Abandon:
            steps_->Abandon();
            break;
        case LetGo::Replace:
            *steps_ = TimedSteps();
            break;
        case LetGo::Destroy:
            steps_.reset();
            break;
        }
    }

    void Step(size_t i) {
        lastStep_ = i;
        trace.push_back("step " + std::to_string(i));
        if (case_.when == When::InStep && case_.at == i)
            Let();
    }

    WhenDone Sound(size_t i, WaitKind kind) {
        return WhenDone{[this, i, kind](std::function<void()> done) {
            trace.push_back("start " + std::to_string(i));
            if (case_.when == When::InStart && case_.at == i)
                Let();
            if (kind == WaitKind::EndAtOnce)
                done();
            else
                ends_.push_back(done);
            if (kind == WaitKind::EndLaterTwice)
                ends_.push_back(done);
            trace.push_back("start " + std::to_string(i) + " returns");
        }};
    }

    // `frame` goes with the frame of the steps (a local would go at their
    // last step).
    TimedSteps Steps(std::unique_ptr<FrameEnd> /*frame*/) {
        for (size_t i = 0;; ++i) {
            Step(i);
            if (i == case_.waits.size())
                co_return;
            switch (const WaitKind kind = case_.waits[i]) {
            case WaitKind::Pause:
                co_await Pause{clock_, context_.get(), 100};
                break;
            case WaitKind::Yield:
                co_await Yield{clock_, context_.get()};
                break;
            default:
                co_await Sound(i, kind);
                break;
            }
        }
    }

    const Case& case_;
    VirtualClock clock_{&trace};
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
    std::optional<TimedSteps> steps_;
    std::vector<std::function<void()>> ends_;
    std::optional<size_t> lastStep_;
    bool acted_ = false;
};

class Steps : public testing::TestWithParam<Case> {};

TEST_P(Steps, FollowTheirWaitsAndEndWhereTheirOwnerLetsThemGo) {
    const Case& c = GetParam();
    StepsRun run(c);
    run.Start();
    run.Drive();
    EXPECT_EQ(run.OwnerDone(), c.done);
    run.Finish();
    EXPECT_EQ(run.trace, c.trace);
}

using enum WaitKind;

INSTANTIATE_TEST_SUITE_P(
    Cases, Steps,
    testing::Values(
        Case{"EveryWaitGoesOnInItsTurn",
             {Yield, Pause, EndLater, EndAtOnce},
             When::Never,
             0,
             LetGo::Abandon,
             {"step 0", "yield", "created", "clock", "step 1", "pause 100", "clock", "step 2",
              "start 2", "start 2 returns", "ended", "step 3", "start 3", "start 3 returns",
              "step 4", "owner lets go", "steps gone"},
             true},
        Case{"AbandonedWhileAPauseWaits",
             {Pause, Pause},
             When::WhileWaiting,
             0,
             LetGo::Abandon,
             {"step 0", "pause 100", "created", "let go", "steps gone", "clock", "owner lets go"},
             true},
        Case{"ReplacedWhileAYieldWaits",
             {Yield, Pause},
             When::WhileWaiting,
             0,
             LetGo::Replace,
             {"step 0", "yield", "created", "let go", "steps gone", "clock", "owner lets go"},
             true},
        Case{"OwnerDestroyedWhileASoundPlays",
             {Pause, EndLater, Pause},
             When::WhileWaiting,
             1,
             LetGo::Destroy,
             {"step 0", "pause 100", "created", "clock", "step 1", "start 1", "start 1 returns",
              "let go", "steps gone", "ended", "owner lets go"},
             true},
        Case{"AbandonedInAStepTheyRunOnToTheirNextWaitAndEndThere",
             {Pause, Pause, Pause},
             When::InStep,
             1,
             LetGo::Abandon,
             {"step 0", "pause 100", "created", "clock", "step 1", "let go", "steps gone",
              "owner lets go"},
             true},
        Case{"ReplacedInAStepBeforeASoundTheSoundIsNotStarted",
             {Yield, EndLater},
             When::InStep,
             1,
             LetGo::Replace,
             {"step 0", "yield", "created", "clock", "step 1", "let go", "steps gone",
              "owner lets go"},
             true},
        Case{"DestroyedInTheirLastStepTheyEndThere",
             {Pause},
             When::InStep,
             1,
             LetGo::Destroy,
             {"step 0", "pause 100", "created", "clock", "step 1", "let go", "steps gone",
              "owner lets go"},
             true},
        Case{"AbandonedByASoundsStartTheyEndOnceTheStartReturns",
             {Yield, EndLater, Pause},
             When::InStart,
             1,
             LetGo::Abandon,
             {"step 0", "yield", "created", "clock", "step 1", "start 1", "let go",
              "start 1 returns", "steps gone", "ended", "owner lets go"},
             true},
        Case{"DestroyedByTheStartOfASoundOverAtOnceTheyGoNoFurther",
             {Yield, EndAtOnce, Pause},
             When::InStart,
             1,
             LetGo::Destroy,
             {"step 0", "yield", "created", "clock", "step 1", "start 1", "let go",
              "start 1 returns", "steps gone", "owner lets go"},
             true},
        Case{"SoundsOverBeforeTheirStartReturnsGoOnWithoutWaiting",
             {EndAtOnce, EndAtOnce},
             When::Never,
             0,
             LetGo::Abandon,
             {"step 0", "start 0", "start 0 returns", "step 1", "start 1", "start 1 returns",
              "step 2", "created", "owner lets go", "steps gone"},
             true},
        Case{"AnEndReportedTwiceResumesOnce",
             {EndLaterTwice, Pause},
             When::Never,
             0,
             LetGo::Abandon,
             {"step 0", "start 0", "start 0 returns", "created", "ended", "step 1", "pause 100",
              "ended", "clock", "step 2", "owner lets go", "steps gone"},
             true},
        Case{"ContextGoneDuringAPauseTheyWaitUntilLetGo",
             {Pause, Pause},
             When::ContextGone,
             0,
             LetGo::Abandon,
             {"step 0", "pause 100", "created", "context gone", "clock", "owner lets go",
              "steps gone"},
             false},
        Case{"ContextGoneDuringAYieldTheyWaitUntilLetGo",
             {Pause, Yield, Pause},
             When::ContextGone,
             1,
             LetGo::Abandon,
             {"step 0", "pause 100", "created", "clock", "step 1", "yield", "context gone", "clock",
              "owner lets go", "steps gone"},
             false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel::test
