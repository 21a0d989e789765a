// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key's release goes to the window that took its press, and nowhere else.
//
// A window that closes as a key goes down (a message box on Enter, a dialog
// on Enter in a text box or on Escape, a window menu on Enter) hands the
// keyboard focus back to the window below it before the key comes up. The
// release would then reach the control with the focus there, and a picture
// button, which is pressed by the release of Enter or Space, would act a
// second time on one key: DRAW drawing the hold just warned about, DEAL
// dealing a hand. With the guard installed, a release (and a held key's
// repeats) that arrives in another window than its press, or whose press
// never reached a window of the program (taken by a shortcut, or pressed
// in another program), is used up: the window it arrives in never sees it.
//
// The guard watches the key events as the window system delivers them to a
// window, before any control sees them; events sent to a control directly
// (by the program or by a test) are left alone.

namespace kestrel::ui {

// Installs the guard on the running application, once however often it is
// called (every window calls it as it is made).
void GuardKeyReleases();

} // namespace kestrel::ui
