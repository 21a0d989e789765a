// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SkinnedWindow: the base of the table window and the three dialogs. The
// window has no system caption, is cut to a rounded rectangle with a white
// one-pixel outline, shows its skin picture "skin", and draws its own
// caption strip from ordinary controls, bound here by name when present:
//
//   captionText (Label)          left press: move the window
//   window background            left press: move the window
//   captionIcon (Image)          right-button release: the system menu (Restore,
//                                Move, Minimize, Close; Close: reason SystemMenu)
//   minimizeButton (CaptionButton)   Click: minimise
//   helpButton (CaptionButton)       Click: the help call set with SetHelp
//   closeButton (CaptionButton)      Click: Close(CloseReason::Program)
//
// A window may add further caption texts (AddCaptionText): they move the
// window too and take the caption text colours.
//
// The strip's background is the window's background colour showing through
// the mask-blue parts of the skin: active caption colour (system colour 2)
// while the program is active, inactive caption colour (3) otherwise, with
// the caption texts in the caption text colours (9 / 19).
//
// Skinning sequence of a OnOpen: ApplySkin() (RemoveTitleBar, SizeToSkin,
// RoundForm), then HookSelf(). OnClose releases the hook.
//
// The rounded outline is the window's mask, which takes the mouse only
// inside it and, on X11, cuts the picture too. Under a Wayland compositor,
// which clips only the mouse area, the window also has a transparent
// background and paints its background inside the outline only, so its
// corners show what lies beneath (see WindowSystem.h).

#include "ui/AppFocusHook.h"
#include "ui/Form.h"
#include "ui/HelpViewer.h"

#include <QRegion>
#include <memory>
#include <vector>

class QMenu;

namespace kestrel {
class HelpViewer;
}

namespace kestrel::ui {

class Label;
class WindowMover;

class SkinnedWindow : public Form {
    Q_OBJECT
  public:
    SkinnedWindow(AppFocusHook& hook, const ScreenMetrics& metrics, QWidget* parent = nullptr);
    ~SkinnedWindow() override;

    AppFocusHook& Hook() const { return hook_; }

    // Builds the design (Form::LoadDesign), binds the caption strip and shows
    // the active caption colours.
    void LoadDesign(const FormDesign& design, const PictureSource& pictures);

    // Outer size from the skin: (2 * skin top + skin height + 2) by
    // (2 * skin left + skin width + 2) pixels, height first.
    void SizeToSkin();
    // Rescales the layout first when the screen is not 15 twips per pixel,
    // then cuts the window to a rounded rectangle of its size in whole pixels
    // with 25-pixel corner ellipses.
    void RoundForm();
    // RemoveTitleBar, SizeToSkin, RoundForm.
    void ApplySkin();
    // HookedWindow = this window; HookAppFocus().
    void HookSelf();
    // The window's outline (empty before RoundForm).
    const QRegion& WindowRegion() const { return region_; }

    // Caption strip colours: active or inactive; repaints at once.
    void SetCaptionColours(bool active);
    bool CaptionActive() const { return captionActive_; }

    // Shows another skinned window modally over this one and keeps the focus
    // hook on the top-most window: unhook; this caption inactive; the dialog
    // modal (its OnOpen hooks it, its OnClose unhooks it). Returns at once;
    // once the dialog has closed: hook this window again, caption active,
    // `finished` with how the dialog was closed, and the dialog deleted from
    // the event loop. The dialog belongs to this window meanwhile.
    void ShowModalDialog(std::unique_ptr<SkinnedWindow> dialog,
                         std::function<void(DialogResult)> finished = {});

    // What the help button opens: viewer->Help(this, helpFile, command, data).
    void SetHelp(HelpViewer* viewer, const QString& helpFile, HelpCommand command, int data);

    // A label that belongs to the caption strip: a left press on it moves
    // the window, and it takes the caption text colours.
    void AddCaptionText(Label* text);

    // The system menu that the caption icon opens.
    QMenu* SystemMenu() const { return systemMenu_; }
    void OpenSystemMenu(const QPoint& globalPos);
    // Starts moving the window from a left-button press at globalPress.
    void StartWindowMove(const QPoint& globalPress);
    WindowMover& Mover() const { return *mover_; }

  protected:
    // Caption-strip handlers; a window may override them.
    virtual void CaptionMouseDown(int button, Qt::KeyboardModifiers shift, double x, double y);
    virtual void CaptionIconMouseUp(int button, Qt::KeyboardModifiers shift, double x, double y);
    virtual void CloseButtonClicked();
    virtual void MinimizeButtonClicked();
    virtual void HelpButtonClicked();

    void OnMouseDown(int button, Qt::KeyboardModifiers shift, double x, double y) override;
    void OnPaint() override;
    // Releases the focus hook if it is on this window.
    void OnClose() override;

    // The white one-pixel line along the window's outline.
    void DrawFormFrame();

  private:
    void BindCaptionStrip();
    void BuildSystemMenu();
    // The screen position of a control-relative twips point.
    QPoint GlobalFromTwips(const QWidget* widget, double x, double y) const;

    AppFocusHook& hook_;
    QRegion region_;
    QRegion frame_;
    bool captionActive_ = true;
    QMenu* systemMenu_ = nullptr;
    WindowMover* mover_ = nullptr;
    QPoint pressOrigin_;
    std::vector<Label*> captionTexts_;
    HelpViewer* help_ = nullptr;
    QString helpFile_;
    HelpCommand helpCommand_ = HelpCommand::Contents;
    int helpData_ = 0;
};

} // namespace kestrel::ui
