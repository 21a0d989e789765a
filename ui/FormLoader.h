// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the controls of a design into a window: one widget per declared
// control, placed in twips inside its container, with
// its pictures, texts, colours, visibility, tooltip and tab order; each is
// added to the collection in declaration order. A container must be declared
// before the controls it holds; a control whose container is unknown is placed
// on the window itself.

#include "ui/ControlCollection.h"
#include "ui/FormDesign.h"

#include <vector>

class QWidget;

namespace kestrel::ui {

// Returns the window's tab stops: the focusable controls (picture buttons with
// focus, check boxes, option buttons, text boxes, drop-down lists, and
// see-through pictures given a TabIndex) by TabIndex, then those without one
// in declaration order.
std::vector<QWidget*> LoadControls(const FormDesign& design, QWidget* window,
                                   ControlCollection& controls, const PictureSource& pictures);

} // namespace kestrel::ui
