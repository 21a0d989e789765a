// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the game's key handlers read a key, in Qt's words.
//
// The handlers look at Qt's key and at the Shift, Ctrl and Alt held with it.
// Three readings need more than that: the arrow a key stands for (the
// keypad's 2, 4, 6 and 8 are arrows too), the digit of a digit key above the
// letters (by its place on the keyboard, whatever the layout types with it),
// and the character a key press types.

#include <Qt>

class QKeyEvent;

namespace kestrel {

// The Shift, Ctrl and Alt held with a key; the keypad and Meta are left out.
Qt::KeyboardModifiers HeldShifts(Qt::KeyboardModifiers modifiers);

// The arrow a key stands for: an arrow key (also the keypad's, which arrive
// as arrows while Num Lock is off), or the keypad's 2, 4, 6 and 8 while Num
// Lock is on. Qt::Key_unknown for any other key.
Qt::Key ArrowOf(const QKeyEvent& event);

// The digit 0..9 of a digit key above the letters: by the key's place on the
// keyboard (where the plain key types '&' or 'é' too), else by the key Qt
// names (the digit, or the character a US keyboard puts on that digit with
// Shift, '!' for 1). -1 for any other key, the keypad's digits included.
int DigitKeyOf(const QKeyEvent& event);

// The digit (0..9) of a top-row digit key by the window system's key number,
// -1 for any other key.
int TopRowDigit(quint32 nativeScanCode);

// The character a key press types, as the handlers of typed characters see
// it: '\r' for either Enter key, '\b' Backspace, 27 Escape, '\t' Tab, a
// control code for Ctrl with a letter, the Latin-1 character typed. 0 when
// the key types nothing; a printable character typed with Ctrl held gives 0.
char16_t TypedCharacter(const QKeyEvent& event);

} // namespace kestrel
