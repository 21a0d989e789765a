// SPDX-License-Identifier: GPL-3.0-or-later
// The table's message boxes and the keys that close them. A box closes as
// its key goes down; the key's release then comes to the table, whose DRAW
// or DEAL has the focus again, and must not press it: the key was used up
// by the box. Keys go as the window system sends them, to the window with
// the keyboard focus, the press and the release each at its own moment.
#include "tests/table/TableHarness.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

// Jacks and nothing else: holding the nine alone is the weaker draw.
const std::vector<int> kJacks{CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H),
                              CardOf(9, S)};
const std::vector<int> kFiveCards{CardOf(3, C), CardOf(4, C), CardOf(6, D), CardOf(7, D),
                                  CardOf(8, C)};

enum class Box { WeakerDrawWarning, LimitMessage };

struct MessageKeyCase {
    const char* name;
    Box box;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    friend void PrintTo(const MessageKeyCase& c, std::ostream* os) { *os << c.name; }
};

QMessageBox* OpenBox() {
    QMessageBox* box = nullptr;
    (void)QTest::qWaitFor(
        [&box] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && QGuiApplication::focusWindow() == box->windowHandle();
        },
        10000);
    return box;
}

// The key as the window system gives it: to the window with the focus.
void KeyToFocusWindow(bool press, Qt::Key key, Qt::KeyboardModifiers mods) {
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    if (press)
        QTest::keyPress(window, key, mods);
    else
        QTest::keyRelease(window, key, mods);
}

class MessageKeys : public ::testing::TestWithParam<MessageKeyCase> {
  protected:
    void SetUp() override {
        h.Open();
        h.settings.sound = false;
        h.settings.blinkWins = false;
        h.settings.keyLabels = false;
        h.table->showMessage = h.defaultMessage;
        h.table->show();
        h.table->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.table.get(), 30000));
    }
    TableHarness h;
};

TEST_P(MessageKeys, CloseTheBoxAndPressNothingOnTheTable) {
    const MessageKeyCase& c = GetParam();
    if (c.box == Box::WeakerDrawWarning) {
        h.settings.warnWeakerDraw = true;
        h.Deal(kJacks);
        h.ClickCard(5);
        h.cards.queue.assign(kFiveCards.begin(), kFiveCards.end());
        h.table->DrawCards();
    } else {
        h.SetBalance(999999);
        h.Deal(kJacks);
        h.Draw({1, 2, 3, 4, 5});
    }
    h.Run();
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr) << "no message box";
    const QPointer<QMessageBox> alive(box);

    KeyToFocusWindow(true, c.key, c.mods);
    h.Run();
    ASSERT_TRUE(QTest::qWaitFor([&alive] { return !alive || !alive->isVisible(); }, 10000))
        << "the key did not close the box";
    // The window manager gives the table the focus back (the offscreen
    // platform has none to do it).
    h.table->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QGuiApplication::focusWindow() == h.table->windowHandle(); }));
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, h.Widget(c.box == Box::WeakerDrawWarning ? "drawButton" : "dealButton"));

    KeyToFocusWindow(false, c.key, c.mods);
    h.Run();
    QApplication::processEvents();
    if (c.box == Box::WeakerDrawWarning) {
        // The weak hold is not drawn: the cards and the hold stand.
        EXPECT_EQ(h.machine.Phase(), HandPhase::Holding);
        EXPECT_EQ(h.machine.HeldMask(), 0b10000u);
        EXPECT_EQ(h.machine.HandsPlayed(), 0);
    } else {
        // The hand ended at the limit and no new one is dealt.
        EXPECT_EQ(h.machine.Phase(), HandPhase::BetweenHands);
        EXPECT_EQ(h.machine.HandsPlayed(), 1);
        EXPECT_EQ(h.machine.Balance(), 1);
    }
    EXPECT_EQ(QApplication::focusWidget(), focused);

    // The next press of the key is the table's: it draws, or deals.
    h.cards.queue.assign(kFiveCards.begin(), kFiveCards.end());
    KeyToFocusWindow(true, c.key, c.mods);
    KeyToFocusWindow(false, c.key, c.mods);
    h.Run();
    EXPECT_EQ(h.machine.Phase(),
              c.box == Box::WeakerDrawWarning ? HandPhase::BetweenHands : HandPhase::Holding);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageKeys,
    ::testing::Values(
        MessageKeyCase{"EnterOnTheWeakerDrawWarning", Box::WeakerDrawWarning, Qt::Key_Return, {}},
        MessageKeyCase{"KeypadEnterOnTheWeakerDrawWarning", Box::WeakerDrawWarning, Qt::Key_Enter,
                       Qt::KeypadModifier},
        MessageKeyCase{"EnterOnTheLimitMessage", Box::LimitMessage, Qt::Key_Return, {}},
        MessageKeyCase{"KeypadEnterOnTheLimitMessage", Box::LimitMessage, Qt::Key_Enter,
                       Qt::KeypadModifier}),
    CaseName());

} // namespace
} // namespace kestrel::test
