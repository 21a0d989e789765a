// SPDX-License-Identifier: GPL-3.0-or-later
// A key's release reaches the window that took its press and no other: keys
// go as the window system sends them, to a window, each press and release at
// its own moment; between them the keyboard may move to another window.
#include "ui/KeyReleaseGuard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::ui {
namespace {

// A window whose one control takes the focus and writes down the keys it
// is given: "+Return" for a press, "-Return" for a release, "*" marking an
// automatic repeat.
class KeyLog : public QWidget {
  public:
    explicit KeyLog(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    std::vector<std::string> keys;

  protected:
    void keyPressEvent(QKeyEvent* event) override { Note("+", *event); }
    void keyReleaseEvent(QKeyEvent* event) override { Note("-", *event); }

  private:
    void Note(const std::string& how, const QKeyEvent& event) {
        keys.push_back(how + (event.isAutoRepeat() ? "*" : "") +
                       QKeySequence(event.key()).toString().toStdString());
    }
};

struct Window {
    Window() {
        top.resize(200, 100);
        log = new KeyLog(&top);
        log->resize(100, 50);
    }
    QWidget top;
    KeyLog* log;
};

class KeyReleaseGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GuardKeyReleases();
        GuardKeyReleases(); // once however often asked
        for (Window* w : {&first, &second}) {
            w->top.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w->top, 30000));
        }
        Focus(first);
    }
    // The window system gives `w` the keyboard.
    static void Focus(Window& w) {
        w.top.activateWindow();
        w.log->setFocus();
        ASSERT_TRUE(QTest::qWaitFor(
            [&w] { return QGuiApplication::focusWindow() == w.top.windowHandle(); }));
    }
    Window first, second;
};

using Keys = std::vector<std::string>;

TEST_F(KeyReleaseGuardTest, APressAndItsReleaseInOneWindowBothArrive) {
    QTest::keyPress(first.top.windowHandle(), Qt::Key_Return);
    QTest::keyRelease(first.top.windowHandle(), Qt::Key_Return);
    QTest::keyClick(first.top.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(first.log->keys, (Keys{"+Return", "-Return", "+Space", "-Space"}));
}

TEST_F(KeyReleaseGuardTest, AReleaseInAnotherWindowThanItsPressIsUsedUp) {
    QTest::keyPress(first.top.windowHandle(), Qt::Key_Return);
    Focus(second);
    QTest::keyRelease(second.top.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(first.log->keys, (Keys{"+Return"}));
    EXPECT_TRUE(second.log->keys.empty());
    // The next press of the key is the second window's, with its release.
    QTest::keyClick(second.top.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(second.log->keys, (Keys{"+Return", "-Return"}));
}

TEST_F(KeyReleaseGuardTest, AReleaseWhosePressNoWindowTookIsUsedUp) {
    QTest::keyRelease(first.top.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(first.log->keys.empty());
}

TEST_F(KeyReleaseGuardTest, AReleaseWhosePressWentToAWindowNowGoneIsUsedUp) {
    auto gone = std::make_unique<Window>();
    gone->top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gone->top, 30000));
    Focus(*gone);
    QTest::keyPress(gone->top.windowHandle(), Qt::Key_Escape);
    gone.reset();
    Focus(first);
    QTest::keyRelease(first.top.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(first.log->keys.empty());
}

// A screen reader's bridge holds each key back and hands the same event to
// the window again once the screen reader has let it pass: the release may
// reach the window twice, and its second coming is still the window's.
TEST_F(KeyReleaseGuardTest, AReleaseHandedToItsWindowAgainStillArrives) {
    QTest::keyPress(first.top.windowHandle(), Qt::Key_Return);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(first.top.windowHandle(), &release);
    QCoreApplication::sendEvent(first.top.windowHandle(), &release);
    EXPECT_EQ(first.log->keys, (Keys{"+Return", "-Return", "-Return"}));
}

TEST_F(KeyReleaseGuardTest, AHeldKeyRepeatsOnlyInTheWindowItWentDownIn) {
    QTest::keyPress(first.top.windowHandle(), Qt::Key_Space);
    Focus(second);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCoreApplication::sendEvent(second.top.windowHandle(), &repeat);
    QTest::keyRelease(second.top.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(second.log->keys.empty());
}

TEST_F(KeyReleaseGuardTest, KeysSentToAControlDirectlyAreLeftAlone) {
    QTest::keyRelease(second.log, Qt::Key_Return);
    EXPECT_EQ(second.log->keys, (Keys{"-Return"}));
}

} // namespace
} // namespace kestrel::ui
