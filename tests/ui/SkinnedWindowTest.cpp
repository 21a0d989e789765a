// SPDX-License-Identifier: GPL-3.0-or-later
// Skinned windows: skin size, outline and frame, caption colours through
// activation and modal dialogs, the focus hook, the caption-strip handlers
// and the unload reasons; what changes when a compositor places and draws
// the windows (cut corners, moves left to it, the owner as transient parent).
#include "ui/SkinnedWindow.h"

#include "platform/SystemColors.h"
#include "tests/ui/TestForms.h"
#include "ui/AppFocusHook.h"
#include "ui/HelpViewer.h"
#include "ui/PictureButton.h"
#include "ui/WindowMover.h"
#include "ui/WindowSystem.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using namespace test;

constexpr uint32_t kActiveBack = 0x80000002, kInactiveBack = 0x80000003;
constexpr uint32_t kActiveText = 0x80000009, kInactiveText = 0x80000013;

void SetApplicationState(Qt::ApplicationState state) {
    QApplicationStateChangeEvent event(state);
    QCoreApplication::sendEvent(qApp, &event);
}

bool ShowsActive(const SkinnedWindow& w) {
    return w.BackColor() == kActiveBack &&
           w.Ctl<Label>("captionText")->ForeColor() == kActiveText && w.CaptionActive();
}
bool ShowsInactive(const SkinnedWindow& w) {
    return w.BackColor() == kInactiveBack &&
           w.Ctl<Label>("captionText")->ForeColor() == kInactiveText && !w.CaptionActive();
}

// Runs `inside` once the modal loop of the window just shown is running.
void WhenModal(std::function<void()> inside) {
    QTimer::singleShot(0, qApp, std::move(inside));
}

// A modal window is shown and the call returns at once: runs the event loop
// until no modal window is left open.
void UntilModalClosed() {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000))
        ADD_FAILURE() << "a modal window is still open";
}

class SkinnedWindowTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SetApplicationState(Qt::ApplicationActive);
        SetCompositorPlacesWindows(false); // as on the offscreen platform
    }
    AppFocusHook hook;
    ScreenMetrics metrics = ScreenMetrics::Standard();
};

TEST_F(SkinnedWindowTest, IsSizedToItsSkinWithOneSparePixelEachSide) {
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    // 2 * 5 + 300 + 2 by 2 * 5 + 220 + 2 pixels.
    EXPECT_DOUBLE_EQ(w.Width(), 312 * 15);
    EXPECT_DOUBLE_EQ(w.Height(), 232 * 15);
    EXPECT_EQ(w.size(), QSize(312, 232));
    EXPECT_EQ(w.WindowRegion().boundingRect(), QRect(0, 0, 312, 232));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(SkinnedWindowTest, PaintsAWhiteOutlineAndTheCaptionColourThroughTheSkin) {
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(156, 0)), QColor(Qt::white));   // top edge
    EXPECT_EQ(QColor(shot.pixel(0, 116)), QColor(Qt::white));   // left edge
    EXPECT_EQ(QColor(shot.pixel(311, 116)), QColor(Qt::white)); // right edge
    EXPECT_EQ(QColor(shot.pixel(156, 231)), QColor(Qt::white)); // bottom edge
    // The mask-blue caption strip shows the window's active caption colour.
    EXPECT_EQ(QColor(shot.pixel(200, 12)), SystemColor(2));
    EXPECT_EQ(QColor(shot.pixel(12, 30)), QColor(120, 120, 120)); // the skin itself
}

TEST_F(SkinnedWindowTest, ActivationRecoloursTheHookedWindowOnly) {
    TestWindow hooked(hook, metrics), other(hook, metrics);
    ASSERT_TRUE(other.Open());  // hooks itself...
    ASSERT_TRUE(hooked.Open()); // ...and the hook moves here
    EXPECT_EQ(hook.Hooked(), &hooked);
    SetApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(ShowsInactive(hooked));
    EXPECT_TRUE(ShowsActive(other));
    SetApplicationState(Qt::ApplicationActive);
    EXPECT_TRUE(ShowsActive(hooked));
    hook.UnhookAppFocus();
    SetApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(ShowsActive(hooked));
}

TEST_F(SkinnedWindowTest, HookingTwiceIsHarmless) {
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.HookSelf(); // a second hook on the same window
    EXPECT_EQ(hook.Hooked(), &w);
    SetApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(ShowsInactive(w));
    SetApplicationState(Qt::ApplicationActive);
    EXPECT_TRUE(ShowsActive(w));
    // One unhook releases it completely.
    hook.UnhookAppFocus();
    EXPECT_EQ(hook.Hooked(), nullptr);
    SetApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(ShowsActive(w));
}

TEST_F(SkinnedWindowTest, AModalDialogKeepsTheOwnerInactiveUntilItCloses) {
    TestWindow owner(hook, metrics);
    ASSERT_TRUE(owner.Open());
    owner.show();
    auto dialog = std::make_unique<TestWindow>(hook, metrics);
    TestWindow* d = dialog.get();
    bool ran = false;
    WhenModal([&] {
        ran = true;
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(hook.Hooked(), d);
        EXPECT_TRUE(ShowsInactive(owner));
        EXPECT_TRUE(ShowsActive(*d));
        // Switching to another program: only the dialog changes.
        SetApplicationState(Qt::ApplicationInactive);
        EXPECT_TRUE(ShowsInactive(*d));
        EXPECT_TRUE(ShowsInactive(owner));
        SetApplicationState(Qt::ApplicationActive);
        EXPECT_TRUE(ShowsActive(*d));
        EXPECT_TRUE(ShowsInactive(owner));
        d->Close(CloseReason::Program);
    });
    DialogResult result = DialogResult::Accepted;
    owner.ShowModalDialog(std::move(dialog), [&](DialogResult r) { result = r; });
    EXPECT_FALSE(ran); // shown: the call returns at once
    UntilModalClosed();
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, DialogResult::Rejected);
    EXPECT_EQ(hook.Hooked(), &owner);
    EXPECT_TRUE(ShowsActive(owner));
    SetApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(ShowsInactive(owner));
}

TEST_F(SkinnedWindowTest, NestedDialogsHookTheTopMostWindow) {
    TestWindow table(hook, metrics);
    ASSERT_TRUE(table.Open());
    table.show();
    auto options = std::make_unique<TestWindow>(hook, metrics);
    TestWindow* o = options.get();
    int steps = 0;
    WhenModal([&] {
        auto chooser = std::make_unique<TestWindow>(hook, metrics);
        TestWindow* c = chooser.get();
        WhenModal([&, c] {
            ++steps;
            EXPECT_EQ(hook.Hooked(), c);
            EXPECT_TRUE(ShowsInactive(table));
            EXPECT_TRUE(ShowsInactive(*o));
            EXPECT_TRUE(ShowsActive(*c));
            c->Close(CloseReason::Program);
        });
        o->ShowModalDialog(std::move(chooser), [&](DialogResult) {
            ++steps;
            EXPECT_EQ(hook.Hooked(), o);
            EXPECT_TRUE(ShowsActive(*o));
            EXPECT_TRUE(ShowsInactive(table));
            o->Close(CloseReason::Program);
        });
    });
    table.ShowModalDialog(std::move(options));
    UntilModalClosed();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(hook.Hooked(), &table);
    EXPECT_TRUE(ShowsActive(table));
}

struct UnloadCase {
    const char* name;
    std::function<void(TestWindow&)> close;
    CloseReason reason;
};

class UnloadReasons : public SkinnedWindowTest, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(UnloadReasons, ReachTheCloseRequest) {
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    GetParam().close(w);
    QApplication::processEvents();
    EXPECT_EQ(w.queryReasons, std::vector<CloseReason>{GetParam().reason});
    EXPECT_EQ(w.unloads, 1);
    EXPECT_TRUE(w.IsClosed());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(hook.Hooked(), nullptr); // the unload released the hook
}

INSTANTIATE_TEST_SUITE_P(
    Closing, UnloadReasons,
    ::testing::Values(
        UnloadCase{"CloseButton",
                   [](TestWindow& w) {
                       auto* close = w.Ctl<CaptionButton>("closeButton");
                       QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(5, 5));
                   },
                   CloseReason::Program},
        UnloadCase{"SystemMenuClose",
                   [](TestWindow& w) { w.SystemMenu()->findChild<QAction*>("Close")->trigger(); },
                   CloseReason::SystemMenu},
        UnloadCase{"WindowSystemClose", [](TestWindow& w) { w.close(); }, CloseReason::SystemMenu},
        UnloadCase{"SessionEnd", [](TestWindow& w) { w.Close(CloseReason::SessionEnd); },
                   CloseReason::SessionEnd}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SkinnedWindowTest, ACloseRequestCanKeepTheWindow) {
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    w.keepOpenNext = true;
    EXPECT_FALSE(w.Close(CloseReason::Program));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.unloads, 0);
    EXPECT_TRUE(w.Close(CloseReason::Program));
    EXPECT_EQ(w.queryReasons,
              (std::vector<CloseReason>{CloseReason::Program, CloseReason::Program}));
}

TEST_F(SkinnedWindowTest, TheIconOpensTheSystemMenuOnARightReleaseOnly) {
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    auto* icon = w.Ctl<Image>("captionIcon");
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(w.SystemMenu()->isVisible());
    Press(icon, QPoint(4, 4), Qt::RightButton);
    EXPECT_FALSE(w.SystemMenu()->isVisible());
    Release(icon, QPoint(4, 4), Qt::RightButton);
    EXPECT_TRUE(w.SystemMenu()->isVisible());
    QStringList items;
    for (QAction* a : w.SystemMenu()->actions()) {
        if (!a->isSeparator())
            items << a->text().remove('&');
    }
    EXPECT_EQ(items, (QStringList{"Restore", "Move", "Minimize", "Close"}));
    EXPECT_FALSE(w.SystemMenu()->findChild<QAction*>("Restore")->isEnabled());
    EXPECT_TRUE(w.SystemMenu()->findChild<QAction*>("Minimize")->isEnabled());
    w.SystemMenu()->hide();
}

TEST_F(SkinnedWindowTest, ADialogWithoutMinimiseButtonCannotBeMinimisedFromItsMenu) {
    TestWindow w(hook, metrics, /*withMin=*/false);
    ASSERT_TRUE(w.Open());
    w.show();
    w.OpenSystemMenu(w.mapToGlobal(QPoint(5, 20)));
    EXPECT_FALSE(w.SystemMenu()->findChild<QAction*>("Minimize")->isEnabled());
    w.SystemMenu()->hide();
}

TEST_F(SkinnedWindowTest, TheMinimiseButtonMinimises) {
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    QTest::mouseClick(w.Ctl<CaptionButton>("minimizeButton"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
}

struct DragCase {
    const char* name;
    Qt::MouseButton button;
    bool onCaption; // else the bare background
    bool moves;
    // Under a compositor only the compositor moves windows (and the offscreen
    // platform has none to take the drag): the window must not pretend.
    bool compositor = false;
};

class CaptionDrag : public SkinnedWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CaptionDrag, MovesTheWindowWithTheLeftButtonOnly) {
    const DragCase& c = GetParam();
    SetCompositorPlacesWindows(c.compositor);
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    const QPoint start = w.pos();
    // The caption label, or a point of the window outside the skin.
    QWidget* target = c.onCaption ? static_cast<QWidget*>(w.Ctl<Label>("captionText")) : &w;
    const QPoint at = c.onCaption ? QPoint(5, 5) : QPoint(2, 100);
    Press(target, at, c.button);
    SendMouse(target, QEvent::MouseMove, at + QPoint(30, 20), Qt::NoButton, c.button);
    Release(target, at + QPoint(30, 20), c.button);
    EXPECT_EQ(w.pos(), c.moves ? start + QPoint(30, 20) : start);
    EXPECT_FALSE(w.Mover().Following());
    if (c.moves) { // the twips position follows the window
        EXPECT_DOUBLE_EQ(w.Left(), (start.x() + 30) * 15.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CaptionDrag,
    ::testing::Values(DragCase{"LeftOnCaption", Qt::LeftButton, true, true},
                      DragCase{"RightOnCaption", Qt::RightButton, true, false},
                      DragCase{"LeftOnBackground", Qt::LeftButton, false, true},
                      DragCase{"RightOnBackground", Qt::RightButton, false, false},
                      DragCase{"LeftOnCaptionUnderACompositor", Qt::LeftButton, true, false, true},
                      DragCase{"LeftOnBackgroundUnderACompositor", Qt::LeftButton, false, false,
                               true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SkinnedWindowTest, TheHelpButtonMakesTheWindowsHelpCall) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Kestrel.hlp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KESTREL-HELP 1\n@topic 0 Contents\nHello\n@topic 2 Options\nThe options.\n");
    file.close();
    HelpViewer viewer;
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.SetHelp(&viewer, path, HelpCommand::Context, 2);
    w.show();
    QTest::mouseClick(w.Ctl<CaptionButton>("helpButton"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(viewer.IsOpen());
    EXPECT_EQ(viewer.CurrentContext(), 2);
}

TEST_F(SkinnedWindowTest, HelpFromAModalDialogBelongsToItAndOutlivesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Kestrel.hlp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KESTREL-HELP 1\n@topic 0 Contents\nHello\n@topic 3 Card backs\nPick one.\n");
    file.close();
    HelpViewer viewer;
    TestWindow owner(hook, metrics);
    ASSERT_TRUE(owner.Open());
    owner.show();
    auto dialog = std::make_unique<TestWindow>(hook, metrics);
    dialog->SetHelp(&viewer, path, HelpCommand::Context, 3);
    TestWindow* d = dialog.get();
    WhenModal([&] {
        QTest::mouseClick(d->Ctl<CaptionButton>("helpButton"), Qt::LeftButton, {}, QPoint(5, 5));
        // Kept with the modal dialog, so the dialog does not block it.
        ASSERT_NE(viewer.Window(), nullptr);
        EXPECT_EQ(viewer.Window()->parentWidget(), d);
        EXPECT_EQ(viewer.CurrentContext(), 3);
        d->Close(CloseReason::Program);
    });
    owner.ShowModalDialog(std::move(dialog));
    UntilModalClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the dialog goes
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Window()->parentWidget(), nullptr);
    EXPECT_TRUE(viewer.IsOpen());
}

// The outline takes the mouse either way. On X11 it also cuts the picture, so
// the window paints its corners as before and shows exactly what it showed;
// under a compositor, which clips only the mouse area, the corners are left
// transparent and only the inside of the outline is painted.
struct CornerCase {
    const char* name;
    bool compositor;
};

class Corners : public SkinnedWindowTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(Corners, AreCutFromThePictureOnlyUnderACompositor) {
    const bool compositor = GetParam().compositor;
    SetCompositorPlacesWindows(compositor);
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    EXPECT_EQ(w.testAttribute(Qt::WA_TranslucentBackground), compositor);
    EXPECT_EQ(w.mask(), w.WindowRegion());
    const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor caption = SystemColor(2);
    // The corner pixels, and the last pixels outside the outline on its
    // first rows (the outline's top row starts 9 pixels in).
    for (const QPoint outside : {QPoint(0, 0), QPoint(311, 0), QPoint(0, 231), QPoint(311, 231),
                                 QPoint(8, 0), QPoint(303, 0), QPoint(6, 1), QPoint(4, 2),
                                 QPoint(0, 8), QPoint(8, 231), QPoint(311, 224)}) {
        ASSERT_FALSE(w.WindowRegion().contains(outside)) << outside.x() << "," << outside.y();
        const QColor shown = shot.pixelColor(outside);
        if (compositor)
            EXPECT_EQ(shown.alpha(), 0) << outside.x() << "," << outside.y();
        else
            EXPECT_EQ(shown, caption) << outside.x() << "," << outside.y();
    }
    // Inside the outline the window looks the same either way: the white
    // outline and the caption colour through the skin.
    for (const QPoint edge :
         {QPoint(9, 0), QPoint(156, 0), QPoint(0, 116), QPoint(311, 116), QPoint(156, 231)})
        EXPECT_EQ(shot.pixelColor(edge), QColor(Qt::white)) << edge.x() << "," << edge.y();
    EXPECT_EQ(shot.pixelColor(10, 1), caption);
    EXPECT_EQ(shot.pixelColor(200, 12), caption);
    EXPECT_EQ(shot.pixelColor(12, 30), QColor(120, 120, 120));
}

INSTANTIATE_TEST_SUITE_P(Platforms, Corners,
                         ::testing::Values(CornerCase{"X11", false},
                                           CornerCase{"Compositor", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The window menu's Move: on X11 the window follows the mouse until the next
// click; under a compositor, where a window cannot move itself and the
// compositor moves one only from a press on it, the window stays where it is
// and the next press is kept for the compositor's move. Either way that
// press does nothing else.
struct MenuMoveCase {
    const char* name;
    bool compositor;
};

class MenuMove : public SkinnedWindowTest, public ::testing::WithParamInterface<MenuMoveCase> {};

TEST_P(MenuMove, WaitsForTheNextPressWhichDoesNothingElse) {
    const bool compositor = GetParam().compositor;
    SetCompositorPlacesWindows(compositor);
    TestWindow w(hook, metrics);
    ASSERT_TRUE(w.Open());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    auto* ok = w.Ctl<PictureButton>("okButton");
    int clicks = 0;
    QObject::connect(ok, &PictureButton::Click, [&] { ++clicks; });
    const QPoint start = w.pos();
    w.SystemMenu()->findChild<QAction*>("Move")->trigger();
    EXPECT_TRUE(w.Mover().Following());
    SendMouse(&w, QEvent::MouseMove, QPoint(150, 120), Qt::NoButton, Qt::NoButton);
    SendMouse(&w, QEvent::MouseMove, QPoint(190, 150), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.pos() != start, !compositor);
    Press(ok, QPoint(5, 5));
    Release(ok, QPoint(5, 5));
    EXPECT_FALSE(w.Mover().Following());
    EXPECT_EQ(clicks, 0);
    // The move is over: the next click is the button's again.
    Press(ok, QPoint(5, 5));
    Release(ok, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Platforms, MenuMove,
                         ::testing::Values(MenuMoveCase{"X11", false},
                                           MenuMoveCase{"Compositor", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A compositor places a window over the one it belongs to: every dialog and
// the help viewer has its owner's window as its transient parent, the
// viewer the window that last asked for it while that window is there.
TEST_F(SkinnedWindowTest, DialogsAndTheHelpHaveTheirOwnerAsTransientParent) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Kestrel.hlp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KESTREL-HELP 1\n@topic 0 Contents\nHello\n@topic 3 Card backs\nPick one.\n");
    file.close();
    HelpViewer viewer;
    TestWindow table(hook, metrics);
    ASSERT_TRUE(table.Open());
    table.SetHelp(&viewer, path, HelpCommand::Contents, 0);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table, 30000));
    auto transientParent = [](QWidget* w) {
        return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    };
    auto options = std::make_unique<TestWindow>(hook, metrics);
    TestWindow* o = options.get();
    WhenModal([&] {
        EXPECT_EQ(transientParent(o), table.windowHandle());
        auto chooser = std::make_unique<TestWindow>(hook, metrics);
        TestWindow* c = chooser.get();
        c->SetHelp(&viewer, path, HelpCommand::Context, 3);
        WhenModal([&, c] {
            EXPECT_EQ(transientParent(c), o->windowHandle());
            QTest::mouseClick(c->Ctl<CaptionButton>("helpButton"), Qt::LeftButton, {},
                              QPoint(5, 5));
            EXPECT_EQ(transientParent(viewer.Window()), c->windowHandle());
            c->Close(CloseReason::Program);
        });
        o->ShowModalDialog(std::move(chooser),
                           [&](DialogResult) { o->Close(CloseReason::Program); });
    });
    table.ShowModalDialog(std::move(options));
    UntilModalClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the dialogs go
    // With the chooser gone the viewer stays open, belonging to no window.
    ASSERT_TRUE(viewer.IsOpen());
    EXPECT_EQ(transientParent(viewer.Window()), nullptr);
    // Asked for again from the table, the open viewer goes over the table.
    QTest::mouseClick(table.Ctl<CaptionButton>("helpButton"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(transientParent(viewer.Window()), table.windowHandle());
}

} // namespace
} // namespace kestrel::ui
