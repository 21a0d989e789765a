// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesignParts.h"

#include "platform/SystemColors.h"

namespace kestrel::ui {

namespace {

QString ButtonPicture(const QString& picture, const char* state) {
    return QStringLiteral("buttons/") + picture + QLatin1String(state);
}

} // namespace

ControlDesign SkinDesign(const QString& picture, double width, double height, HimetricSize extent) {
    return {.Name = kSkinName,
            .Kind = ControlKind::TransparentPicture,
            .Left = 75,
            .Top = 75,
            .Width = width,
            .Height = height,
            .MaskColor = kMaskSkinBlue,
            .Picture = picture,
            .ExtentX = extent.X,
            .ExtentY = extent.Y,
            .AccessibleRole = QAccessible::Pane};
}

ControlDesign CaptionIconDesign(const QString& picture) {
    return {.Name = QStringLiteral("captionIcon"),
            .Kind = ControlKind::Image,
            .Left = 105,
            .Top = 60,
            .Width = 240,
            .Height = 240,
            .Picture = picture,
            .AccessibleHidden = true};
}

ControlDesign CaptionLabelDesign(double width, const QString& text) {
    return {.Name = QStringLiteral("captionText"),
            .Kind = ControlKind::Label,
            .Left = 480,
            .Top = 60,
            .Width = width,
            .Height = 195,
            .Text = text,
            .ForeColor = SystemColorRef(syscolor::CaptionText),
            .Bold = true,
            .AccessibleHidden = true};
}

ControlDesign CaptionButtonDesign(CaptionButtonKind kind, double left, const QString& container,
                                  HimetricSize extent) {
    struct Look {
        const char* name;
        const char* picture;
        const char* tip;
        double width;
        double height;
        uint32_t mask;
    };
    const Look look = [kind]() -> Look {
        switch (kind) {
        case CaptionButtonKind::Help:
            return {"helpButton", "help", "Help", 300, 300, kMaskCyan};
        case CaptionButtonKind::Minimize:
            return {"minimizeButton", "min", "Minimize", 270, 240, kMaskCaptionButton};
        case CaptionButtonKind::Close:
            break;
        }
        return {"closeButton", "close", "Close", 270, 240, kMaskCaptionButton};
    }();
    const QString picture = QLatin1String(look.picture);
    return {.Name = QLatin1String(look.name),
            .Kind = ControlKind::CaptionButton,
            .Left = left,
            .Top = 120,
            .Width = look.width,
            .Height = look.height,
            .ToolTip = QLatin1String(look.tip),
            .MaskColor = look.mask,
            .Picture = ButtonPicture(picture, "_normal"),
            .PictureDown = ButtonPicture(picture, "_down"),
            .ExtentX = extent.X,
            .ExtentY = extent.Y,
            .Container = container,
            .AccessibleName = QLatin1String(look.tip)};
}

ControlDesign PictureButtonDesign(const QString& name, const QString& picture, double left,
                                  double top, double width, double height, int tabIndex,
                                  const PictureButtonExtras& extras) {
    return {.Name = name,
            .Kind = ControlKind::PictureButton,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = height,
            .TabIndex = tabIndex,
            .ToolTip = extras.ToolTip,
            .MaskColor = extras.Mask,
            .Picture = ButtonPicture(picture, "_normal"),
            .PictureDown = ButtonPicture(picture, "_down"),
            .PictureFocus = ButtonPicture(picture, "_focus"),
            .ExtentX = extras.Extent.X,
            .ExtentY = extras.Extent.Y,
            .Container = extras.Container};
}

ControlDesign Spoken(ControlDesign design, const QString& name, const QString& description) {
    design.AccessibleName = name;
    design.AccessibleDescription = description;
    return design;
}

ControlDesign Unspoken(ControlDesign design) {
    design.AccessibleHidden = true;
    return design;
}

} // namespace kestrel::ui
