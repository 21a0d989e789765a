// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's design data: every control declared once, as data, and built by
// one loader (FormLoader.h) into widgets and the window's control collection
// (ControlCollection.h).
//
// How a window uses it
// --------------------
//     // OptionsDialog.cpp
//     using namespace kestrel::ui;
//     const FormDesign& OptionsDesign() {
//         static const FormDesign design{
//             .Name = "optionsDialog", .Caption = "Brindle Options",
//             .Width = 6780, .Height = 4530, .BackColor = SystemColorRef(2),
//             .Controls = {
//                 // Fields in declaration order (C++20 designated initialisers;
//                 // every field has a default). Positions and sizes are twips
//                 // relative to the container ("" = the window itself); a
//                 // container is declared before what it holds. The parts every
//                 // skinned window shares come from DesignParts.h.
//                 SkinDesign("dialogs/options_skin", 6600, 4350),
//                 {.Name = "okButton", .Kind = ControlKind::PictureButton,
//                  .Left = 5010, .Top = 3000, .Width = 1200, .Height = 375, .TabIndex = 0,
//                  .MaskColor = 0x00FFFF00, .Picture = "buttons/ok_normal",
//                  .PictureDown = "buttons/ok_down", .PictureFocus = "buttons/ok_focus",
//                  .ExtentX = 2117, .ExtentY = 661, .Container = "skin"},
//                 CaptionLabelDesign(1755, "Brindle Options"),
//                 // control arrays: the same Name with Index 0, 1, ...
//             }};
//         return design;
//     }
//
//     class OptionsDialog : public SkinnedWindow {
//       public:
//         // The controls the window works, typed, bound once (Bind.h).
//         struct Handles {
//             PictureButton* ok = nullptr;
//         };
//         static Handles BindHandles(const ControlCollection& controls) {
//             return {.ok = Bind<PictureButton>(controls, "okButton")};
//         }
//         explicit OptionsDialog(const DialogDeps& deps) : SkinnedWindow(deps.Hook, deps.Metrics) {
//             LoadDesign(OptionsDesign(), deps.Pictures); // widgets + caption strip
//             ui_ = BindHandles(Controls()); // a name the design lacks throws here
//             SetHelp(deps.Help, helpFile, HelpCommand::Context, 2); // what the help button opens
//             connect(ui_.ok, &PictureButton::Click, this, &OptionsDialog::ApplyAndClose);
//         }
//       protected:
//         void OnOpen() override {           // runs once, from Open() or ShowModal
//             ApplySkin();                   // no system caption, sized to the skin, rounded
//             CentreOnScreen(*this);
//             HookSelf();                    // the caption follows the program's activation
//         }
//         // With SetInterceptKeys(true) the window sees every key first:
//         bool InterceptKeyPress(const QKeyEvent& key) override { /* true keeps it */ }
//         void ApplyAndClose() { /* apply */ Accept(); }
//         Handles ui_;
//     };
//
//     // The owner (itself a SkinnedWindow): unhooks, greys its caption, shows
//     // the dialog modally without a loop of its own and returns at once; when
//     // it closes (Accepted or Rejected) the owner hooks itself again and
//     // `finished` runs.
//     ShowModalDialog(std::make_unique<OptionsDialog>(deps), [](DialogResult result) { ... });
//
// Move a control in twips through the free functions of Units.h:
// SetTwipsLeft(ui_.deal, 2910, Metrics()); TwipsGeometry(ui_.deal, Metrics()).
// The toolkit and the tests also reach controls by name: Controls().Find(name[,
// index]) and Ctl<T>(name[, index]) (nullptr when absent or of another kind);
// a window's own code works through its bound handles. The window's own
// position and size are twips too: Left(), Width(), Move(), SetHeight().
// Close(reason) closes a window through OnCloseRequest / OnClose; a close
// from the window system arrives with the reason SystemMenu.
//
// The controls were once known by short names; docs/CONTROL-NAMES.md lists
// each old name beside the one it has now.

#include "ui/Controls.h"

#include <QAccessible>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace kestrel::ui {

enum class ControlKind {
    TransparentPicture, // "TransparentPicture": picture with a see-through mask colour; a container
    PictureButton,      // "PictureButton": picture button with focus and keys
    CaptionButton,      // "CaptionButton": picture button, left mouse button only
    Shape,              // "Shape"
    Label,              // "Label"
    Image,              // "Image": plain picture
    CheckBox,           // "CheckBox"
    OptionButton,       // "OptionButton"
    Frame,              // "Frame": a container
    TextBox,            // "TextBox": one line of text to type
    ComboBox,           // "ComboBox": a drop-down list
};

// The type name a control is recognised by (compared exactly).
QString TypeName(ControlKind kind);

struct ControlDesign {
    QString Name{};
    int Index = -1; // element of a control array; -1 for a single control
    ControlKind Kind = ControlKind::Image;
    // Designed position and size, twips, relative to the container.
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool Visible = true;
    bool Enabled = true;
    // Focus order of focusable controls; -1: after the ordered ones. A
    // see-through picture (a card, a choice) takes the focus from Tab only
    // when it has one.
    int TabIndex = -1;
    QString ToolTip{};
    uint32_t MaskColor = 0x00C0C0C0; // 0x00BBGGRR, picture controls and buttons
    // Pictures by asset name ("" for none).
    QString Picture{};
    QString PictureDown{};
    QString PictureFocus{};
    // Persisted size in HIMETRIC (0: none). When given it is the size the
    // control loads with, before its picture (if any) sizes it.
    int ExtentX = 0;
    int ExtentY = 0;
    // The container control's name; "" for the window itself.
    QString Container{};
    // Labels (and the captions of check boxes, option buttons, frames; the
    // text of a text box).
    QString Text{};
    uint32_t ForeColor = 0x80000012;
    bool Bold = false;
    double FontSize = 0; // points; 0: the default 8
    TextAlign Align = TextAlign::Left;
    bool AutoSize = false;
    bool WordWrap = false;
    bool OpaqueBack = false;
    uint32_t BackColor = 0x8000000F;
    int Value = 0;        // check box 0/1, option button 0/1
    bool Stretch = false; // plain pictures
    // Shapes.
    int ShapeKind = 0;
    uint32_t BorderColor = 0x80000008;
    int BorderWidth = 1;
    // What assistive technology reads of the control (AccessibleText.h): its
    // words and a description, the role it reports instead of that of its
    // kind, and whether it is left out of the window's accessible tree (a
    // decoration, or a picture that repeats what another control says).
    QString AccessibleName{};
    QString AccessibleDescription{};
    QAccessible::Role AccessibleRole = QAccessible::NoRole;
    bool AccessibleHidden = false;
};

struct FormDesign {
    QString Name{};
    QString Caption{};
    // The window's designed position and outer size, twips.
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    uint32_t BackColor = 0x8000000F;
    QString Icon{}; // asset name of the window icon
    std::vector<ControlDesign> Controls{};
};

// Where the loader gets pictures from: an asset name → picture (null when the
// asset does not exist). The program passes kestrel::Picture; tests pass
// pictures made in code.
using PictureSource = std::function<QPixmap(const QString& name)>;

} // namespace kestrel::ui
