#pragma once
// Builds the controls of a design into a window: one widget per declared
// control (a timer for "Timer"), placed in twips inside its container, with
// its pictures, texts, colours, visibility, tooltip and tab order; each is
// added to the collection in declaration order. A container must be declared
// before the controls it holds; a control whose container is unknown is placed
// on the window itself.

#include "ControlCollection.h"
#include "FormDesign.h"

class QWidget;

namespace kestrel::ui {

void LoadControls(const FormDesign& design, QWidget* window, ControlCollection& controls,
                  const PictureSource& pictures);

} // namespace kestrel::ui
