// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Binding a window's typed handles to the controls of its design, once, as
// the window is built.
//
// A window keeps a struct of typed pointers to the controls it works and
// fills it from its control collection right after loading its design:
//
//     struct Handles {
//         ui::PictureButton* ok;
//         std::array<ui::TransparentPicture*, 2> designs; // counted from 0
//     };
//     handles_.ok = ui::Bind<ui::PictureButton>(Controls(), "okButton");
//     handles_.designs[0] = ui::Bind<ui::TransparentPicture>(Controls(), "cardBackDesign", 0);
//
// Bind never returns null: a name the design does not hold, an array index
// it does not have, or a control of another type throws BindError at once,
// with the window's name and the control's in its message, so a misspelt
// name stops the window from being built instead of crashing it later.

#include "ui/ControlCollection.h"

#include <QString>
#include <stdexcept>

namespace kestrel::ui {

class BindError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Throws the BindError for a handle of type `wanted` (a class name) that
// found `found` (null: no control of that name and index).
[[noreturn]] void FailToBind(const ControlCollection& controls, const QString& name, int index,
                             const char* wanted, const Control* found);

// The control of that name (and array index) as a T; throws BindError when
// the design has none or it is not a T.
template <class T> T* Bind(const ControlCollection& controls, const QString& name, int index = -1) {
    const Control* control = controls.Find(name, index);
    T* typed = control ? control->As<T>() : nullptr;
    if (!typed)
        FailToBind(controls, name, index, T::staticMetaObject.className(), control);
    return typed;
}

} // namespace kestrel::ui
