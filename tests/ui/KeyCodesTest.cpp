// Qt key events reach the key handlers as the numbers they compare against.
#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using kestrel::KeyAscii;
using kestrel::KeyCodeFromQt;
using kestrel::ShiftMask;

struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    int code;
};

class KeyCodeTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeTable, MapsToHandlerCode) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(KeyCodeFromQt(c.qtKey, c.mods), c.code);
    QKeyEvent event(QEvent::KeyPress, c.qtKey, c.mods);
    EXPECT_EQ(kestrel::KeyCode(event), c.code);
}

constexpr auto kKeypad = Qt::KeypadModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTable,
    ::testing::Values(
        KeyCase{"Left", Qt::Key_Left, {}, 37}, KeyCase{"Up", Qt::Key_Up, {}, 38},
        KeyCase{"Right", Qt::Key_Right, {}, 39}, KeyCase{"Down", Qt::Key_Down, {}, 40},
        KeyCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, 37},
        // Num Lock on: the keypad digits have their own codes.
        KeyCase{"Keypad2", Qt::Key_2, kKeypad, 98}, KeyCase{"Keypad4", Qt::Key_4, kKeypad, 100},
        KeyCase{"Keypad6", Qt::Key_6, kKeypad, 102}, KeyCase{"Keypad8", Qt::Key_8, kKeypad, 104},
        KeyCase{"Keypad1", Qt::Key_1, kKeypad, 97},
        KeyCase{"CtrlKeypad8", Qt::Key_8, kKeypad | Qt::ControlModifier, 104},
        // Num Lock off: the keypad arrows are the arrows.
        KeyCase{"KeypadUpNumLockOff", Qt::Key_Up, kKeypad, 38},
        KeyCase{"KeypadLeftNumLockOff", Qt::Key_Left, kKeypad, 37},
        KeyCase{"F12", Qt::Key_F12, {}, 123}, KeyCase{"F1", Qt::Key_F1, {}, 112},
        KeyCase{"Return", Qt::Key_Return, {}, 13},
        KeyCase{"KeypadEnter", Qt::Key_Enter, kKeypad, 13}, KeyCase{"Space", Qt::Key_Space, {}, 32},
        KeyCase{"Tab", Qt::Key_Tab, {}, 9},
        KeyCase{"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 9},
        KeyCase{"Digit0", Qt::Key_0, {}, 48}, KeyCase{"Digit1", Qt::Key_1, {}, 49},
        KeyCase{"Digit2", Qt::Key_2, {}, 50}, KeyCase{"Digit9", Qt::Key_9, {}, 57},
        KeyCase{"ShiftedDigit2", Qt::Key_At, Qt::ShiftModifier, 50},
        KeyCase{"LetterA", Qt::Key_A, {}, 65}, KeyCase{"LetterZ", Qt::Key_Z, Qt::ShiftModifier, 90},
        KeyCase{"Escape", Qt::Key_Escape, {}, 27}, KeyCase{"Unknown", Qt::Key_MediaPlay, {}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

struct MaskCase {
    Qt::KeyboardModifiers mods;
    int mask;
};

class ShiftMaskTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ShiftMaskTable, AddsShiftCtrlAlt) {
    EXPECT_EQ(ShiftMask(GetParam().mods), GetParam().mask);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, ShiftMaskTable,
    ::testing::Values(MaskCase{{}, 0}, MaskCase{Qt::ShiftModifier, 1},
                      MaskCase{Qt::ControlModifier, 2}, MaskCase{Qt::AltModifier, 4},
                      MaskCase{Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
                      // The keypad and Meta are not shift bits.
                      MaskCase{Qt::KeypadModifier, 0},
                      MaskCase{Qt::KeypadModifier | Qt::ControlModifier, 2},
                      MaskCase{Qt::MetaModifier, 0}));

TEST(KeyAscii, IsTheTypedCharacterOrZero) {
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}, QStringLiteral("\r"))), 13);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier)), 13);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_3, {}, QStringLiteral("3"))), 51);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"))), 97);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" "))), 32);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Left, {})), 0);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_F12, {})), 0);
}

// X11 puts the digit's text on Ctrl+1; it must not read as a typed "1".
TEST(KeyAscii, CtrlTypesOnlyControlCodes) {
    const auto ctrl = Qt::ControlModifier;
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_1, ctrl, QStringLiteral("1"))), 0);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_A, ctrl, QStringLiteral("\x01"))), 1);
    EXPECT_EQ(KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_1, ctrl | Qt::ShiftModifier,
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
    int code;
};

class PhysicalDigitKeys : public ::testing::TestWithParam<PhysicalCase> {};

TEST_P(PhysicalDigitKeys, GiveTheirDigitWhateverTheLayoutTypes) {
    const PhysicalCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.mods, c.scanCode, 0, 0,
                          QString::fromUtf8(c.text));
    EXPECT_EQ(kestrel::KeyCode(event), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PhysicalDigitKeys,
    ::testing::Values(PhysicalCase{"FrenchOne", Qt::Key_Ampersand, {}, 10, "&", 49},
                      PhysicalCase{"FrenchTwo", Qt::Key_Eacute, {}, 11, "\u00e9", 50},
                      PhysicalCase{"FrenchShiftedOne", Qt::Key_1, Qt::ShiftModifier, 10, "1", 49},
                      PhysicalCase{"FrenchZero", Qt::Key_Agrave, {}, 19, "\u00e0", 48},
                      PhysicalCase{"UsOne", Qt::Key_1, {}, 10, "1", 49},
                      // The keypad keeps its codes; other keys are left to the key name.
                      PhysicalCase{"KeypadOne", Qt::Key_1, Qt::KeypadModifier, 87, "1", 97},
                      PhysicalCase{"KeypadOneWithTopRowNumber", Qt::Key_1, Qt::KeypadModifier, 10,
                                   "1", 97},
                      PhysicalCase{"LetterQ", Qt::Key_Q, {}, 24, "q", 81},
                      PhysicalCase{"NoKeyNumber", Qt::Key_Ampersand, {}, 0, "&", 55}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
