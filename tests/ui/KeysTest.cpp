// SPDX-License-Identifier: GPL-3.0-or-later
// How the key handlers read Qt's key events: the arrows (the keypad's
// included), the digit keys by their place, the Shift, Ctrl and Alt held and
// the character typed.
#include "platform/Keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using kestrel::ArrowOf;
using kestrel::DigitKeyOf;
using kestrel::HeldShifts;
using kestrel::TypedCharacter;

constexpr auto kKeypad = Qt::KeypadModifier;

struct ArrowCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    Qt::Key arrow;
};

class Arrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(Arrows, AreTheArrowKeysAndTheKeypadsTwoFourSixEight) {
    const ArrowCase& c = GetParam();
    EXPECT_EQ(ArrowOf(QKeyEvent(QEvent::KeyPress, c.qtKey, c.mods)), c.arrow);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Arrows,
    ::testing::Values(ArrowCase{"Left", Qt::Key_Left, {}, Qt::Key_Left},
                      ArrowCase{"Up", Qt::Key_Up, {}, Qt::Key_Up},
                      ArrowCase{"Right", Qt::Key_Right, {}, Qt::Key_Right},
                      ArrowCase{"Down", Qt::Key_Down, {}, Qt::Key_Down},
                      ArrowCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, Qt::Key_Left},
                      // Num Lock on: the keypad's digits.
                      ArrowCase{"Keypad2", Qt::Key_2, kKeypad, Qt::Key_Down},
                      ArrowCase{"Keypad4", Qt::Key_4, kKeypad, Qt::Key_Left},
                      ArrowCase{"Keypad6", Qt::Key_6, kKeypad, Qt::Key_Right},
                      ArrowCase{"CtrlKeypad8", Qt::Key_8, kKeypad | Qt::ControlModifier,
                                Qt::Key_Up},
                      ArrowCase{"Keypad1IsNone", Qt::Key_1, kKeypad, Qt::Key_unknown},
                      // Num Lock off: the keypad's arrows arrive as arrows.
                      ArrowCase{"KeypadUpNumLockOff", Qt::Key_Up, kKeypad, Qt::Key_Up},
                      // The top row's digits are no arrows.
                      ArrowCase{"Digit2IsNone", Qt::Key_2, {}, Qt::Key_unknown},
                      ArrowCase{"F12IsNone", Qt::Key_F12, {}, Qt::Key_unknown}),
    [](const auto& p) { return std::string(p.param.name); });

struct ShiftsCase {
    Qt::KeyboardModifiers mods;
    Qt::KeyboardModifiers held;
};

class Shifts : public ::testing::TestWithParam<ShiftsCase> {};

TEST_P(Shifts, AreShiftCtrlAndAltOnly) {
    EXPECT_EQ(HeldShifts(GetParam().mods), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, Shifts,
    ::testing::Values(ShiftsCase{{}, {}}, ShiftsCase{Qt::ShiftModifier, Qt::ShiftModifier},
                      ShiftsCase{Qt::ControlModifier | Qt::AltModifier,
                                 Qt::ControlModifier | Qt::AltModifier},
                      // The keypad and Meta are not shifts.
                      ShiftsCase{Qt::KeypadModifier, {}},
                      ShiftsCase{Qt::KeypadModifier | Qt::ControlModifier, Qt::ControlModifier},
                      ShiftsCase{Qt::MetaModifier, {}}));

TEST(TypedCharacter, IsTheCharacterTypedOrNothing) {
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}, QStringLiteral("\r"))),
              u'\r');
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier)),
              u'\r');
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_3, {}, QStringLiteral("3"))),
              u'3');
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"))),
              u'a');
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" "))),
              u' ');
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {})), 27);
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_Left, {})), 0);
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_F12, {})), 0);
}

// X11 puts the digit's text on Ctrl+1; it must not read as a typed "1".
TEST(TypedCharacter, CtrlTypesOnlyControlCodes) {
    const auto ctrl = Qt::ControlModifier;
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_1, ctrl, QStringLiteral("1"))), 0);
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_A, ctrl, QStringLiteral("\x01"))),
              1);
    EXPECT_EQ(TypedCharacter(QKeyEvent(QEvent::KeyPress, Qt::Key_1, ctrl | Qt::ShiftModifier,
                                       QStringLiteral("!"))),
              0);
}

// The top-row digit keys as a French keyboard sends them: the plain key types
// '&', 'é', ... and carries the key number of the 1, 2, ... key.
struct PhysicalCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    quint32 scanCode;
    const char* text;
    int digit;
};

class DigitKeys : public ::testing::TestWithParam<PhysicalCase> {};

TEST_P(DigitKeys, GiveTheirDigitWhateverTheLayoutTypes) {
    const PhysicalCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.mods, c.scanCode, 0, 0,
                          QString::fromUtf8(c.text));
    EXPECT_EQ(DigitKeyOf(event), c.digit);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DigitKeys,
    ::testing::Values(PhysicalCase{"FrenchOne", Qt::Key_Ampersand, {}, 10, "&", 1},
                      PhysicalCase{"FrenchTwo", Qt::Key_Eacute, {}, 11, "\u00e9", 2},
                      PhysicalCase{"FrenchShiftedOne", Qt::Key_1, Qt::ShiftModifier, 10, "1", 1},
                      PhysicalCase{"FrenchZero", Qt::Key_Agrave, {}, 19, "\u00e0", 0},
                      PhysicalCase{"UsOne", Qt::Key_1, {}, 10, "1", 1},
                      PhysicalCase{"UsShiftedTwo", Qt::Key_At, Qt::ShiftModifier, 0, "@", 2},
                      // The keypad's digits are not digit keys.
                      PhysicalCase{"KeypadOne", Qt::Key_1, Qt::KeypadModifier, 87, "1", -1},
                      PhysicalCase{"KeypadOneWithTopRowNumber", Qt::Key_1, Qt::KeypadModifier, 10,
                                   "1", -1},
                      PhysicalCase{"LetterQ", Qt::Key_Q, {}, 24, "q", -1},
                      // Without a key number the key's name counts: '&' is the
                      // shifted 7 of a US keyboard.
                      PhysicalCase{"NoKeyNumber", Qt::Key_Ampersand, {}, 0, "&", 7}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
