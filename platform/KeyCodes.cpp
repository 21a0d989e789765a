#include "platform/KeyCodes.h"

#include <QKeyEvent>

namespace kestrel {

namespace {

// Punctuation keys carry the code of their key cap on a US keyboard, whether
// the shifted or the plain character was typed.
int PunctuationCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    // The shifted digits of a US keyboard give their digit key.
    case Qt::Key_Exclam:
        return key::Digit0 + 1;
    case Qt::Key_At:
        return key::Digit0 + 2;
    case Qt::Key_NumberSign:
        return key::Digit0 + 3;
    case Qt::Key_Dollar:
        return key::Digit0 + 4;
    case Qt::Key_Percent:
        return key::Digit0 + 5;
    case Qt::Key_AsciiCircum:
        return key::Digit0 + 6;
    case Qt::Key_Ampersand:
        return key::Digit0 + 7;
    case Qt::Key_Asterisk:
        return key::Digit0 + 8;
    case Qt::Key_ParenLeft:
        return key::Digit0 + 9;
    case Qt::Key_ParenRight:
        return key::Digit0;
    case Qt::Key_Plus:
        return 187;
    default:
        return 0;
    }
}

int KeypadCode(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return key::Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return key::Multiply;
    case Qt::Key_Plus:
        return key::Add;
    case Qt::Key_Minus:
        return key::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return key::Decimal;
    case Qt::Key_Slash:
        return key::Divide;
    default:
        return 0; // arrows, Home, Enter... keep their ordinary codes
    }
}

} // namespace

int KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = KeypadCode(qtKey))
            return code;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return key::Digit0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return key::LetterA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return key::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Enter;
    case Qt::Key_Shift:
        return key::ShiftKey;
    case Qt::Key_Control:
        return key::ControlKey;
    case Qt::Key_Alt:
        return key::AltKey;
    case Qt::Key_Pause:
        return key::Pause;
    case Qt::Key_CapsLock:
        return key::CapsLock;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Space:
        return key::Space;
    case Qt::Key_PageUp:
        return key::PageUp;
    case Qt::Key_PageDown:
        return key::PageDown;
    case Qt::Key_End:
        return key::End;
    case Qt::Key_Home:
        return key::Home;
    case Qt::Key_Left:
        return key::Left;
    case Qt::Key_Up:
        return key::Up;
    case Qt::Key_Right:
        return key::Right;
    case Qt::Key_Down:
        return key::Down;
    case Qt::Key_Insert:
        return key::Insert;
    case Qt::Key_Delete:
        return key::Delete;
    case Qt::Key_NumLock:
        return key::NumLock;
    case Qt::Key_ScrollLock:
        return key::ScrollLock;
    default:
        return PunctuationCode(qtKey);
    }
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

int KeyCode(const QKeyEvent& event) {
    // The digit keys of the top row have their digit's code on every layout,
    // also where the plain key types '&' or 'é' and the digit needs Shift.
    if (!(event.modifiers() & Qt::KeypadModifier)) {
        if (const int digit = TopRowDigit(event.nativeScanCode()); digit >= 0)
            return key::Digit0 + digit;
    }
    return KeyCodeFromQt(event.key(), event.modifiers());
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= shift::Shift;
    if (modifiers & Qt::ControlModifier)
        mask |= shift::Ctrl;
    if (modifiers & Qt::AltModifier)
        mask |= shift::Alt;
    return mask;
}

int KeyAscii(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Enter;
    case Qt::Key_Backspace:
        return key::Backspace;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return key::Tab;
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
