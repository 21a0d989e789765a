// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window system lets a window of the program do for itself.
//
// On X11 a window's mask cuts what it shows as well as where it takes the
// mouse, a window places itself (centred on the screen, the help viewer
// beside its owner), and a window may follow the mouse when moved. Under a
// Wayland compositor none of that holds, and the windows are made for it:
//
// - a mask takes only the mouse area, so a rounded skinned window has a
//   transparent background and paints inside its outline only
//   (SkinnedWindow), its corners showing what lies beneath;
// - the compositor places every window, one with a transient parent (a
//   dialog, a message, the help viewer: each parented to its owner) over or
//   near that parent, and ignores a window's own move() and centring;
// - only the compositor moves a window, from a move asked for while a mouse
//   button is held on it (WindowMover);
// - the compositor's title bar would look foreign on the help viewer, which
//   draws its own caption strip instead (HelpViewer).

namespace kestrel::ui {

// True under a Wayland compositor (Qt's wayland platforms).
bool CompositorPlacesWindows();

// Answers CompositorPlacesWindows() from now on instead of the platform: for
// the tests, which run on the offscreen platform, to make windows as they
// are made for a compositor. A window reads the answer when it is made, a
// move when it starts.
void SetCompositorPlacesWindows(bool on);

} // namespace kestrel::ui
