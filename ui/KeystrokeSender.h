// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keystrokes the program sends to itself. The picture buttons move the
// keyboard focus with the arrow keys by sending Tab or Shift+Tab: the
// keystroke is queued ("without waiting") and, when the event loop gets to
// it, goes to whichever widget has the focus then, exactly as if typed.

namespace kestrel::ui {

// Queues Tab (forward) or Shift+Tab (backward), press and release.
void SendTabKey(bool backward);

} // namespace kestrel::ui
