// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Keys.h"

#include <QKeyEvent>

namespace kestrel {

namespace {

// The digit a US keyboard puts on its digit keys' shifted characters.
int ShiftedDigit(int qtKey) {
    switch (qtKey) {
    case Qt::Key_ParenRight:
        return 0;
    case Qt::Key_Exclam:
        return 1;
    case Qt::Key_At:
        return 2;
    case Qt::Key_NumberSign:
        return 3;
    case Qt::Key_Dollar:
        return 4;
    case Qt::Key_Percent:
        return 5;
    case Qt::Key_AsciiCircum:
        return 6;
    case Qt::Key_Ampersand:
        return 7;
    case Qt::Key_Asterisk:
        return 8;
    case Qt::Key_ParenLeft:
        return 9;
    default:
        return -1;
    }
}

} // namespace

Qt::KeyboardModifiers HeldShifts(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

Qt::Key ArrowOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return static_cast<Qt::Key>(event.key());
    default:
        break;
    }
    if (event.modifiers() & Qt::KeypadModifier) {
        switch (event.key()) {
        case Qt::Key_2:
            return Qt::Key_Down;
        case Qt::Key_4:
            return Qt::Key_Left;
        case Qt::Key_6:
            return Qt::Key_Right;
        case Qt::Key_8:
            return Qt::Key_Up;
        default:
            break;
        }
    }
    return Qt::Key_unknown;
}

int TopRowDigit(quint32 nativeScanCode) {
    // The window system's key numbers of the keys 1..9 and 0 above the
    // letters (the same on X11 and Wayland, whatever the layout).
    constexpr quint32 kOne = 10;
    constexpr quint32 kZero = 19;
    if (nativeScanCode < kOne || nativeScanCode > kZero)
        return -1;
    return nativeScanCode == kZero ? 0 : static_cast<int>(nativeScanCode - kOne + 1);
}

int DigitKeyOf(const QKeyEvent& event) {
    if (event.modifiers() & Qt::KeypadModifier)
        return -1;
    if (const int digit = TopRowDigit(event.nativeScanCode()); digit >= 0)
        return digit;
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)
        return event.key() - Qt::Key_0;
    return ShiftedDigit(event.key());
}

char16_t TypedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Backspace:
        return u'\b';
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return u'\t';
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    if (c == 0x7f || c > 0xff)
        return 0;
    // With Ctrl a key types a control code (Ctrl+A is 1) or nothing: Ctrl+1
    // is no "1", whatever text the window system puts with it.
    if ((event.modifiers() & Qt::ControlModifier) && c >= 0x20)
        return 0;
    return c;
}

} // namespace kestrel
