// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program's own widgets appear to assistive technology.
//
//   windows (Form)                 Window, or Dialog while shown modally; named
//                                  by their title
//   picture buttons (PictureButton, Button: pressed while held down, a Press
//   CaptionButton)                 action, checked when made checkable
//   pictures (TransparentPicture,  Graphic (Pane when they hold controls), or
//   Image)
//                                  the role set for them: a card is a Button
//                                  that can be checked (held), a read-out is
//                                  StaticText
//   frames                         Grouping
//   accessible groups              the role given to the group
//   announcers (Announcer)         Notification, named with the news shown
//
// Every one of them reports the name, description, role, checked state and
// value set through AccessibleText.h, and lists as its children only what
// AccessibleChildren() gives (decorations and repeated pictures left out).
// Pressing a control through assistive technology clicks it with the left
// mouse button, soon after the request, so the click goes the way the
// player's would (and a window that takes no input meanwhile drops it too).
// Labels, check boxes, option buttons, text boxes and drop-down lists keep
// Qt's own interfaces.

namespace kestrel::ui {

// Installs the factory of those interfaces, once. Every widget class above
// calls it when one is made, before anything can ask for its interface.
void InstallAccessibleControls();

} // namespace kestrel::ui
