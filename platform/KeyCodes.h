#pragma once
// Key codes and shift masks as the game's key handlers see them.
//
// Qt's key events are turned into the numbers the handlers compare against
// (Left 37, Up 38, Right 39, Down 40, Enter 13, Space 32, F12 123, the digit
// keys 48..57, letters by their upper-case code, keypad digits 96..105 while
// Num Lock is on) and a shift mask (Shift 1, Ctrl 2, Alt 4, added together).
// The keypad is not a shift bit: with Num Lock off its 2/4/6/8 keys arrive as
// the arrow keys and give the arrow codes.

#include <Qt>

class QKeyEvent;

namespace kestrel {

namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int ShiftKey = 16;
inline constexpr int ControlKey = 17;
inline constexpr int AltKey = 18;
inline constexpr int Pause = 19;
inline constexpr int CapsLock = 20;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Digit0 = 48;  // "0".."9" are 48..57
inline constexpr int LetterA = 65; // "A".."Z" are 65..90
inline constexpr int Numpad0 = 96; // keypad digits 96..105 with Num Lock on
inline constexpr int Multiply = 106;
inline constexpr int Add = 107;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int F1 = 112; // F1..F24 are 112..135
inline constexpr int F12 = 123;
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;
} // namespace key

namespace shift {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
} // namespace shift

// The key code of a Qt key; `modifiers` only matters for the keypad (whether
// a digit came from it). 0 for a key the handlers have no code for.
int KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// As KeyCodeFromQt, except that the digit keys above the letters give their
// digit's code (48..57) by their place on the keyboard, whatever the layout
// types with them; the keypad keeps its own codes.
int KeyCode(const QKeyEvent& event);
// The digit (0..9) of a top-row digit key by the window system's key number,
// -1 for any other key.
int TopRowDigit(quint32 nativeScanCode);

// Shift 1 + Ctrl 2 + Alt 4 of the modifiers; the keypad and Meta add nothing.
int ShiftMask(Qt::KeyboardModifiers modifiers);

// The character code of a key press as the KeyPress handlers get it (13 for
// either Enter key, 8 Backspace, 27 Escape, 9 Tab, control codes for Ctrl with
// a letter, the Latin-1 code of a typed character); 0 when the key types
// nothing, in which case no KeyPress is raised. A printable character typed
// with Ctrl held gives 0.
int KeyAscii(const QKeyEvent& event);

} // namespace kestrel
