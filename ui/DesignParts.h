// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls every skinned window declares alike: the skin, the caption
// strip (icon, caption text, help / minimise / close buttons) and picture
// buttons, with the mask colours their pictures are drawn with. Each builder
// returns plain design data (FormDesign.h) that a window may still adjust.

#include "ui/FormDesign.h"

#include <QString>
#include <cstdint>

namespace kestrel::ui {

// Mask colours (0x00BBGGRR): the colour of a picture that is not drawn.
inline constexpr uint32_t kMaskSkinBlue = 0x00FF0000;      // skins: the caption strip shows through
inline constexpr uint32_t kMaskCyan = 0x00FFFF00;          // picture buttons, hold marks, help
inline constexpr uint32_t kMaskCaptionButton = 0x000402FC; // minimise and close buttons
inline constexpr uint32_t kMaskCard = 0x00008000;          // green: the cards' rounded corners
inline constexpr uint32_t kMaskWhite = 0x00FFFFFF;         // pictures on a white ground

// The name of the skin control, the container of what lies on the skin.
inline const QString kSkinName = QStringLiteral("skin");

// A persisted size in HIMETRIC; 0 by 0 for none.
struct HimetricSize {
    int X = 0;
    int Y = 0;
};

// The skin "skin": a see-through picture at 75,75 of the given size; to
// assistive technology a pane that holds the window's controls.
ControlDesign SkinDesign(const QString& picture, double width, double height,
                         HimetricSize extent = {});

// The caption icon "captionIcon" at 105,60, 240 by 240, with an optional
// picture; left out of the accessible tree.
ControlDesign CaptionIconDesign(const QString& picture = {});

// The caption text "captionText": a bold label at 480,60 in the caption-text
// colour; left out of the accessible tree, where the window's own name says it.
ControlDesign CaptionLabelDesign(double width, const QString& text = {});

enum class CaptionButtonKind { Help, Minimize, Close };

// A caption-strip button "helpButton" / "minimizeButton" / "closeButton" at the given left, top
// 120, named "Help", "Minimize" or "Close" for assistive technology.
ControlDesign CaptionButtonDesign(CaptionButtonKind kind, double left,
                                  const QString& container = {}, HimetricSize extent = {});

// What a picture button may have beyond its place: extents, mask, tooltip, container.
struct PictureButtonExtras {
    HimetricSize Extent{};
    uint32_t Mask = kMaskCyan;
    QString ToolTip{};
    QString Container{};
};

// A picture button with pictures "buttons/<picture>_normal", "_down" and "_focus".
ControlDesign PictureButtonDesign(const QString& name, const QString& picture, double left,
                                  double top, double width, double height, int tabIndex,
                                  const PictureButtonExtras& extras = {});

// The design with the words assistive technology reads for it: a name (the
// words on a picture button) and, where the name is not enough, a
// description.
ControlDesign Spoken(ControlDesign design, const QString& name, const QString& description = {});
// The design left out of the window's accessible tree: a decoration, or a
// picture that repeats what another control already says.
ControlDesign Unspoken(ControlDesign design);

} // namespace kestrel::ui
