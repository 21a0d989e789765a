// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus hook: colours the caption of one skinned window by whether the
// program is the active application.
//
// Exactly one window is hooked at a time. Whoever hooks writes HookedWindow
// first, then calls HookAppFocus(); UnhookAppFocus() releases the hook. While
// hooked, the program being activated or deactivated (the application state
// changing) recolours the hooked window's caption strip: SetCaptionActive.
//
// main() owns the one instance and hands it to the windows by reference.
//
// HookAppFocus() called again while a window is hooked does not stack a
// second hook: hooking the same window again changes nothing, and hooking
// another window releases the first one before the new one is hooked, so one
// activation change is always handled exactly once.

#include <QObject>
#include <QPointer>

namespace kestrel::ui {

class SkinnedWindow;

class AppFocusHook : public QObject {
    Q_OBJECT
  public:
    AppFocusHook() = default;
    ~AppFocusHook() override;

    // The window to hook; written before HookAppFocus().
    QPointer<SkinnedWindow> HookedWindow;

    void HookAppFocus();
    void UnhookAppFocus();
    // Recolours the caption of HookedWindow: active or inactive colours, then
    // repaints it at once.
    void SetCaptionActive(bool active);

    // The window hooked now (null when none).
    SkinnedWindow* Hooked() const { return hooked_.data(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<SkinnedWindow> hooked_;
    bool filtering_ = false;
};

} // namespace kestrel::ui
