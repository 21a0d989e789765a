// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window on real widgets: what its load does and in which order,
// with the clock, the waits and the instance guard replaced by recorders.

#include "app/SplashWindow.h"

#include "assets/Pictures.h"
#include "platform/CommonAppPath.h"
#include "tests/support/VirtualClock.h"
#include "ui/Controls.h"
#include "ui/PictureButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel {
namespace {

using ui::ScreenMetrics;

// A clock in milliseconds that only moves when the splash's steps run. Every
// pause and yield asked for is logged together with what the splash shows at
// that moment.
class SplashClock : public test::VirtualClock {
  public:
    SplashClock() {
        nowMs = 1'700'000'000'400; // 0.4 s into a second
        onPause = [this](int) {
            log.push_back("Pause " + state());
            if (duringPause)
                duringPause();
        };
        onYield = [this] { log.push_back("Yield " + state()); };
    }
    std::vector<std::string> log;
    std::function<std::string()> state = [] { return std::string(); };
    std::function<void()> duringPause;
};

class FakeGuard : public InstanceGuardCalls {
  public:
    bool othersRunning = false;
    InstanceHandle handle = 42;
    std::vector<std::string> calls;
    std::function<std::string()> state = [] { return std::string(); };

    InstanceHandle TakeInstanceMark(const std::string& name, bool& heldElsewhere) override {
        calls.push_back("TakeInstanceMark " + name + " " + state());
        heldElsewhere = othersRunning;
        return othersRunning ? kNoInstance : handle;
    }
};

// Counts the times a widget is shown.
class ShowCounter : public QObject {
  public:
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

class Splash : public testing::Test {
  protected:
    void Make(const ScreenMetrics& metrics = ScreenMetrics::Standard()) {
        splash = std::make_unique<SplashWindow>(metrics, kestrel::Picture, settingsPath,
                                                instanceMutex, clock, guard);
        splash->installEventFilter(&shows);
        splash->SetLoadTable([this] {
            tableLoads.push_back(State());
            lastCallBeforeTable = clock.log.empty() ? "" : clock.log.back();
        });
        // What the splash shows: window shown, then the visible buttons.
        clock.state = guard.state = [this] { return State(); };
    }

    std::string State() const {
        std::string s = splash->isVisible() ? "shown" : "hidden";
        for (const char* name : {"loadingStrip", "closeMark", "playButton", "exitButton"}) {
            if (splash->Controls().Find(name)->Visible())
                s += std::string(" ") + name;
        }
        return s;
    }

    QWidget* Widget(const char* name) const { return splash->Controls().Find(name)->Widget(); }

    std::string settingsPath;
    InstanceHandle instanceMutex = kNoInstance;
    SplashClock clock;
    FakeGuard guard;
    ShowCounter shows;
    std::unique_ptr<SplashWindow> splash;
    std::vector<std::string> tableLoads;
    std::string lastCallBeforeTable;
};

TEST_F(Splash, FirstCopyTakesTheMarkShowsTheArtworkThenWaitsThreeSecondBoundaries) {
    Make();
    ASSERT_TRUE(splash->Open());
    EXPECT_TRUE(splash->ShowingArtwork());
    clock.RunUntilIdle();
    EXPECT_FALSE(splash->ShowingArtwork());

    // The check and the mark come before anything is shown.
    EXPECT_EQ(guard.calls, std::vector<std::string>{"TakeInstanceMark KestrelST hidden closeMark"});
    EXPECT_EQ(instanceMutex, 42);
    EXPECT_EQ(settingsPath, CommonAppPath() + "Corvale/Kestrel.ini");

    // Shown and painted once, then a wait in short steps, with the buttons
    // still hidden; Play and Exit appear only after it.
    ASSERT_GE(clock.log.size(), 2u);
    EXPECT_EQ(clock.log.front(), "Yield shown closeMark");
    for (size_t i = 1; i < clock.log.size(); ++i)
        EXPECT_EQ(clock.log[i], "Pause shown closeMark") << i;
    // Started 0.4 s into second T; over at the start of second T + 3.
    EXPECT_EQ(clock.nowMs / 1000, 1'700'000'003);
    EXPECT_LT(clock.nowMs % 1000, 100);
    EXPECT_EQ(State(), "shown closeMark playButton exitButton");
    EXPECT_EQ(shows.shows, 1);
    EXPECT_TRUE(tableLoads.empty());
}

TEST_F(Splash, SecondCopyEndsWithoutShowingAnything) {
    guard.othersRunning = true;
    Make();
    QSignalSpy unloaded(splash.get(), &ui::Form::Closed);

    EXPECT_FALSE(splash->Open());

    EXPECT_TRUE(splash->IsClosed());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(shows.shows, 0);
    EXPECT_EQ(guard.calls, std::vector<std::string>{"TakeInstanceMark KestrelST hidden closeMark"});
    EXPECT_EQ(instanceMutex, kNoInstance);
    EXPECT_TRUE(settingsPath.empty());
    EXPECT_TRUE(clock.log.empty()); // no paint, no wait
}

TEST_F(Splash, WindowIsTheArtworkCentredOnTheScreen) {
    Make();
    ASSERT_TRUE(splash->Open());
    clock.RunUntilIdle();
    // 344 x 396 pixels on 1024 x 768: (1024 - 344) / 2, (768 - 396) / 2.
    EXPECT_EQ(splash->geometry(), QRect(340, 186, 344, 396));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Widget("artwork")->geometry(), QRect(0, 0, 344, 396));
    EXPECT_EQ(Widget("playButton")->geometry(), QRect(40, 344, 100, 32));
    EXPECT_EQ(Widget("exitButton")->geometry(), QRect(228, 350, 80, 25));
    EXPECT_EQ(Widget("closeMark")->geometry(), QRect(296, 24, 17, 17));
    EXPECT_EQ(Widget("loadingStrip")->geometry(), QRect(0, 240, 344, 22));
    EXPECT_EQ(Widget("closeMark")->toolTip(), "Close");
}

struct ScaleCase {
    const char* name;
    double twipsPerPixel;
    double playLeft, playTop; // twips after the load
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class SplashScaling : public Splash, public testing::WithParamInterface<ScaleCase> {};

TEST_P(SplashScaling, ControlsFollowTheScreenResolution) {
    const ScaleCase& c = GetParam();
    Make(ScreenMetrics{c.twipsPerPixel, c.twipsPerPixel, 1280, 1024});
    ASSERT_TRUE(splash->Open());
    const ui::Control* play = splash->Controls().Find("playButton");
    EXPECT_DOUBLE_EQ(play->Left(), c.playLeft);
    EXPECT_DOUBLE_EQ(play->Top(), c.playTop);
    // The window is exactly the artwork, 344 x 396 pixels, at any density,
    // and is centred with that size.
    EXPECT_EQ(splash->size(), QSize(344, 396));
    EXPECT_EQ(Widget("artwork")->geometry(), QRect(0, 0, 344, 396));
    const double width = 344 * c.twipsPerPixel;
    EXPECT_DOUBLE_EQ(splash->Width(), width);
    EXPECT_DOUBLE_EQ(splash->Left(),
                     static_cast<double>(ui::RoundHalfEven(1280 * c.twipsPerPixel - width) / 2));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, SplashScaling,
                         testing::Values(ScaleCase{"At96Dpi", 15, 600, 5160},
                                         ScaleCase{"At120Dpi", 12, 480, 4128}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Splash, PlayShowsTheTableIsLoadingBeforeLoadingIt) {
    Make();
    ASSERT_TRUE(splash->Open());
    clock.RunUntilIdle();
    clock.log.clear();

    QTest::mouseClick(Widget("playButton"), Qt::LeftButton);
    EXPECT_TRUE(tableLoads.empty()); // the strip is painted first
    clock.RunUntilIdle();

    ASSERT_EQ(tableLoads.size(), 1u);
    EXPECT_EQ(tableLoads.front(), "shown loadingStrip");
    // The change was painted before the table started loading.
    EXPECT_EQ(lastCallBeforeTable, "Yield shown loadingStrip");
    EXPECT_EQ(Widget("artwork")->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(Widget("loadingStrip")->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(splash->IsOpen()); // the table's load takes it away
}

class SplashLeaving : public Splash, public testing::WithParamInterface<const char*> {};

TEST_P(SplashLeaving, UnloadsTheSplashWithoutLoadingTheTable) {
    Make();
    ASSERT_TRUE(splash->Open());
    clock.RunUntilIdle();
    QSignalSpy unloaded(splash.get(), &ui::Form::Closed);

    QTest::mouseClick(Widget(GetParam()), Qt::LeftButton);

    EXPECT_TRUE(splash->IsClosed());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(tableLoads.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, SplashLeaving, testing::Values("exitButton", "closeMark"));

TEST_F(Splash, CloseMarkClickedDuringTheWaitIsHandledAfterIt) {
    Make();
    bool posted = false;
    clock.duringPause = [&] {
        if (posted)
            return;
        posted = true;
        QWidget* mark = Widget("closeMark");
        const QPointF at(5, 5);
        const QPointF global = mark->mapToGlobal(at);
        QApplication::postEvent(mark, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                      Qt::LeftButton, Qt::LeftButton, {}));
        QApplication::postEvent(mark, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                      Qt::LeftButton, Qt::NoButton, {}));
    };
    std::string whenUnloaded;
    QObject::connect(splash.get(), &ui::Form::Closed, [&] {
        whenUnloaded = std::to_string(clock.nowMs / 1000) +
                       (splash->Controls().Find("playButton")->Visible() ? " buttons shown" : "");
    });

    ASSERT_TRUE(splash->Open());
    clock.RunUntilIdle(); // the wait runs to its end, then the click is handled
    EXPECT_TRUE(splash->IsClosed());
    EXPECT_EQ(whenUnloaded, "1700000003 buttons shown");
    EXPECT_TRUE(tableLoads.empty());
}

} // namespace
} // namespace kestrel
