// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys every skinned window answers besides its own, so the whole game
// can be worked from the keyboard:
//
//   F1          the help at the window's topic (what its help button opens)
//   Alt+Space   the window menu (Restore, Move, Minimize, Close) below the
//               caption icon, as a right click on the icon opens it, with its
//               first item that can be chosen highlighted; a window manager
//               that takes Alt+Space for its own menu comes first
//
// Both are shortcuts of the window: they act while it is the active window,
// whichever of its controls has the focus.

#include <functional>

namespace kestrel::ui {

class SkinnedWindow;

// Adds F1 (calling `help`) and Alt+Space to a window.
void AddWindowKeys(SkinnedWindow& window, std::function<void()> help);

// Opens the window menu below the window's caption icon (at its top left
// corner when it has none), its first item that can be chosen highlighted.
void OpenWindowMenu(SkinnedWindow& window);

} // namespace kestrel::ui
