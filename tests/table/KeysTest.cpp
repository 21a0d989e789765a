// SPDX-License-Identifier: GPL-3.0-or-later
// The table's key shortcuts, sent as the window system sends keys: to the
// picture button that has the focus. Ctrl with the arrows (and keypad 2, 4,
// 6, 8) changes the bet between hands, "1".."5" hold while DRAW is shown, F12
// switches the sound once per press.
#include "tests/table/TableHarness.h"

#include <gtest/gtest.h>
#include <set>

namespace kestrel::test {
namespace {

enum class Phase { BetweenHands, DrawPending };

struct KeyStep {
    enum Kind { Click, Down, Up } kind;
    Qt::Key key;
    Qt::KeyboardModifiers mods = {};
    bool autoRepeat = false;
};

struct KeyCase {
    const char* name;
    Phase phase;
    const char* focus; // the picture button that has the focus
    std::vector<KeyStep> steps;
    int bet;            // the bet afterwards (it starts at 3)
    std::set<int> held; // slots held afterwards
    bool audio;         // the sound switch afterwards (it starts on)
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<int> kHand{CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H),
                             CardOf(13, S)};

class Keys : public ::testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override {
        h.Open();
        h.settings.sound = true;
        h.SetBet(3);
        h.settings.keyLabels = false;
    }
    TableHarness h;
};

std::set<int> HeldSlots(const TableHarness& h) {
    std::set<int> held;
    for (int k = 1; k <= 5; ++k) {
        if (h.table->Held(k))
            held.insert(k);
    }
    return held;
}

TEST_P(Keys, ActOnTheTableWhicheverButtonHasTheFocus) {
    const KeyCase& c = GetParam();
    if (c.phase == Phase::DrawPending)
        h.Deal(kHand);
    QWidget* focus = h.Widget(c.focus);
    focus->setFocus();
    ASSERT_EQ(h.table->focusWidget(), focus);
    for (const KeyStep& step : c.steps) {
        switch (step.kind) {
        case KeyStep::Click:
            h.Key(step.key, step.mods);
            break;
        case KeyStep::Down:
            h.KeyDown(step.key, step.mods, step.autoRepeat);
            break;
        case KeyStep::Up:
            h.KeyUp(step.key, step.mods, step.autoRepeat);
            break;
        }
    }
    EXPECT_EQ(h.machine.Bet(), c.bet);
    EXPECT_EQ(HeldSlots(h), c.held);
    EXPECT_EQ(h.settings.sound, c.audio);
    // The switch picture follows the switch.
    EXPECT_EQ(
        h.Ctl<ui::Image>("soundIndicator")->Picture().cacheKey(),
        h.Ctl<ui::Image>(c.audio ? "soundOnPicture" : "soundOffPicture")->Picture().cacheKey());
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Keypad = Qt::KeypadModifier;
KeyStep Click(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    return {KeyStep::Click, k, m};
}
KeyStep Down(Qt::Key k, Qt::KeyboardModifiers m = {}, bool repeat = false) {
    return {KeyStep::Down, k, m, repeat};
}
KeyStep Up(Qt::Key k, Qt::KeyboardModifiers m = {}, bool repeat = false) {
    return {KeyStep::Up, k, m, repeat};
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, Keys,
    ::testing::Values(
        // Bet down and up: Ctrl alone with an arrow or a keypad digit.
        KeyCase{"CtrlLeftLowers",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_Left, Ctrl)},
                2,
                {},
                true},
        KeyCase{"CtrlDownLowers",
                Phase::BetweenHands,
                "optionsButton",
                {Click(Qt::Key_Down, Ctrl)},
                2,
                {},
                true},
        KeyCase{"CtrlKeypadTwoLowers",
                Phase::BetweenHands,
                "exitButton",
                {Click(Qt::Key_2, Ctrl | Keypad)},
                2,
                {},
                true},
        KeyCase{"CtrlKeypadFourLowers",
                Phase::BetweenHands,
                "soundButton",
                {Click(Qt::Key_4, Ctrl | Keypad)},
                2,
                {},
                true},
        KeyCase{"CtrlUpRaises",
                Phase::BetweenHands,
                "betDownButton",
                {Click(Qt::Key_Up, Ctrl)},
                4,
                {},
                true},
        KeyCase{"CtrlRightRaises",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_Right, Ctrl)},
                4,
                {},
                true},
        KeyCase{"CtrlKeypadSixRaises",
                Phase::BetweenHands,
                "statisticsButton",
                {Click(Qt::Key_6, Ctrl | Keypad)},
                4,
                {},
                true},
        KeyCase{"CtrlKeypadEightRaises",
                Phase::BetweenHands,
                "payoffsButton",
                {Click(Qt::Key_8, Ctrl | Keypad)},
                4,
                {},
                true},
        KeyCase{"CtrlUpStopsAtFive",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_Up, Ctrl), Click(Qt::Key_Up, Ctrl), Click(Qt::Key_Up, Ctrl)},
                5,
                {},
                true},
        KeyCase{"CtrlShiftLeftDoesNothing",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_Left, Ctrl | Qt::ShiftModifier)},
                3,
                {},
                true},
        KeyCase{"CtrlAltUpDoesNothing",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_Up, Ctrl | Qt::AltModifier)},
                3,
                {},
                true},
        KeyCase{"PlainLeftLeavesTheBet",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_Left)},
                3,
                {},
                true},
        KeyCase{"CtrlUpWhileAHandIsInPlay",
                Phase::DrawPending,
                "drawButton",
                {Click(Qt::Key_Up, Ctrl)},
                3,
                {},
                true},
        // Holds by number while DRAW is shown.
        KeyCase{"ThreeHoldsTheThirdCard",
                Phase::DrawPending,
                "drawButton",
                {Click(Qt::Key_3)},
                3,
                {3},
                true},
        KeyCase{"ThreeAgainReleasesIt",
                Phase::DrawPending,
                "drawButton",
                {Click(Qt::Key_3), Click(Qt::Key_3)},
                3,
                {},
                true},
        KeyCase{"OneAndFiveFromAnotherButton",
                Phase::DrawPending,
                "optionsButton",
                {Click(Qt::Key_1), Click(Qt::Key_5)},
                3,
                {1, 5},
                true},
        KeyCase{"KeypadDigitHoldsToo",
                Phase::DrawPending,
                "drawButton",
                {Click(Qt::Key_4, Keypad)},
                3,
                {4},
                true},
        KeyCase{"ThreeBetweenHandsDoesNothing",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_3)},
                3,
                {},
                true},
        KeyCase{"SixAndZeroDoNothing",
                Phase::DrawPending,
                "drawButton",
                {Click(Qt::Key_6), Click(Qt::Key_0)},
                3,
                {},
                true},
        // F12 switches the sound once per press.
        KeyCase{"F12SwitchesTheSoundOff",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_F12)},
                3,
                {},
                false},
        KeyCase{"F12TwiceSwitchesItBackOn",
                Phase::DrawPending,
                "drawButton",
                {Click(Qt::Key_F12), Click(Qt::Key_F12)},
                3,
                {},
                true},
        KeyCase{"F12HeldDownSwitchesOnce",
                Phase::BetweenHands,
                "dealButton",
                {Down(Qt::Key_F12), Down(Qt::Key_F12, {}, true), Up(Qt::Key_F12, {}, true),
                 Down(Qt::Key_F12, {}, true), Up(Qt::Key_F12)},
                3,
                {},
                false},
        KeyCase{"AnyReleaseArmsF12Again",
                Phase::BetweenHands,
                "dealButton",
                {Down(Qt::Key_F12), Click(Qt::Key_A), Down(Qt::Key_F12, {}, true)},
                3,
                {},
                true},
        KeyCase{"ShiftF12DoesNothing",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_F12, Qt::ShiftModifier)},
                3,
                {},
                true},
        KeyCase{"CtrlF12DoesNothing",
                Phase::BetweenHands,
                "dealButton",
                {Click(Qt::Key_F12, Ctrl)},
                3,
                {},
                true}),
    CaseName());

class KeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Open();
        h.SetBet(3);
        h.settings.sound = false;
        h.table->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.table.get(), 30000));
    }
    TableHarness h;
};

TEST_F(KeysTest, CtrlArrowsChangeTheBetWithoutMovingTheFocus) {
    QWidget* options = h.Widget("optionsButton");
    options->setFocus();
    h.Key(Qt::Key_Right, Ctrl);
    h.Key(Qt::Key_Down, Ctrl);
    h.Key(Qt::Key_Down, Ctrl);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), options);
    EXPECT_EQ(h.machine.Bet(), 2);
}

TEST_F(KeysTest, TheFocusedButtonStillHandlesTheKeysTheTableLeaves) {
    QWidget* options = h.Widget("optionsButton");
    options->setFocus();
    // A plain arrow moves the focus on, as on any picture button.
    h.Key(Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), options);
    EXPECT_EQ(h.machine.Bet(), 3);

    // Space on DEAL deals; "2" then holds through the DRAW button.
    h.Widget("dealButton")->setFocus();
    h.cards.queue.assign(kHand.begin(), kHand.end());
    h.Key(Qt::Key_Space);
    h.Run();
    ASSERT_TRUE(h.Visible("drawButton"));
    EXPECT_EQ(QApplication::focusWidget(), h.Widget("drawButton"));
    h.Key(Qt::Key_2);
    EXPECT_TRUE(h.table->Held(2));
    // Enter draws.
    h.Key(Qt::Key_Return);
    h.Run();
    EXPECT_TRUE(h.Visible("dealButton"));
    EXPECT_EQ(h.machine.HandsPlayed(), 1);
    EXPECT_EQ(QApplication::focusWidget(), h.Widget("dealButton"));
}

// The window system gives Ctrl+1 and Alt+1 the text "1": neither holds.
TEST_F(KeysTest, NumberKeysWithCtrlOrAltHoldNothing) {
    h.Deal(kHand);
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::ControlModifier | Qt::ShiftModifier}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, mods, QStringLiteral("1"));
        QApplication::sendEvent(h.KeyTarget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, mods, QStringLiteral("1"));
        QApplication::sendEvent(h.KeyTarget(), &release);
    }
    EXPECT_FALSE(h.table->Held(1));
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_1, {}, QStringLiteral("1"));
    QApplication::sendEvent(h.KeyTarget(), &plain);
    EXPECT_TRUE(h.table->Held(1));
}

TEST_F(KeysTest, KeysOfAnotherWindowDoNotReachTheTable) {
    h.Deal(kHand);
    QWidget other;
    auto* field = new QWidget(&other);
    field->setFocusPolicy(Qt::StrongFocus);
    other.show();
    field->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_3, {}, QStringLiteral("3"));
    QApplication::sendEvent(field, &press);
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, {});
    QApplication::sendEvent(field, &f12);
    EXPECT_FALSE(h.table->Held(3));
    EXPECT_FALSE(h.settings.sound);
}

TEST_F(KeysTest, SoundSwitchByButtonAndIndicator) {
    QTest::mouseClick(h.Widget("soundButton"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(h.settings.sound);
    EXPECT_EQ(h.Ctl<ui::Image>("soundIndicator")->Picture().cacheKey(),
              h.Ctl<ui::Image>("soundOnPicture")->Picture().cacheKey());
    QTest::mouseClick(h.Widget("soundIndicator"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(h.settings.sound);
    EXPECT_EQ(h.Ctl<ui::Image>("soundIndicator")->Picture().cacheKey(),
              h.Ctl<ui::Image>("soundOffPicture")->Picture().cacheKey());
    // Switching makes no sound call of its own.
    EXPECT_TRUE(h.sound.calls.empty());
}

TEST(TableOpening, DealHasTheFocusSoSpaceDealsAtOnce) {
    TableHarness h;
    h.Open();
    h.table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.table.get(), 30000));
    EXPECT_EQ(QApplication::focusWidget(), h.Widget("dealButton"));
    h.Key(Qt::Key_Space);
    EXPECT_TRUE(h.Visible("drawButton"));
}

} // namespace
} // namespace kestrel::test

namespace kestrel::test {
namespace {

// The cards take the focus from Tab; a plain arrow on a button goes on to
// the next or previous button, as before the cards could be focused.
TEST(ArrowsOnButtons, PassTheCardsBy) {
    TableHarness h;
    h.Open();
    h.settings.sound = false;
    h.Deal({CardOf(2, S), CardOf(7, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    QWidget* draw = h.Widget("drawButton");
    for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        draw->setFocus();
        h.Key(arrow);
        QWidget* now = QApplication::focusWidget();
        EXPECT_NE(now, draw) << arrow;
        for (int k = 1; k <= kSlotCount; ++k)
            EXPECT_NE(now, h.Widget("cardSlot", k)) << arrow << " went to card " << k;
    }
    // With Num Lock on the keypad's 4 is a digit, on a card as on a button.
    QWidget* second = h.Widget("cardSlot", 2);
    second->setFocus(Qt::TabFocusReason);
    h.Key(Qt::Key_4, Qt::KeypadModifier);
    EXPECT_TRUE(h.table->Held(4));
    EXPECT_EQ(QApplication::focusWidget(), second);
}

} // namespace
} // namespace kestrel::test
