// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour values as the windows' design data and handlers write them.
//
// A colour value is 32 bits: 0x00BBGGRR for a plain colour (0x00FF0000 is
// pure blue), or 0x80000000 + n for the desktop's system colour n. The system
// colours come from the desktop palette; numbers the palette has no role for,
// and every number when no application (and so no palette) exists, use the
// classic desktop colours.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace kestrel {

namespace syscolor {
inline constexpr int ActiveCaption = 2;
inline constexpr int InactiveCaption = 3;
inline constexpr int WindowBackground = 5;
inline constexpr int WindowText = 8;
inline constexpr int CaptionText = 9;
inline constexpr int ButtonFace = 15;
inline constexpr int ButtonText = 18;
inline constexpr int InactiveCaptionText = 19;
} // namespace syscolor

// The colour value that names system colour n.
constexpr uint32_t SystemColorRef(int n) {
    return 0x80000000u + static_cast<uint32_t>(n);
}

// System colour n (0..30) taken from `palette`; an unknown n gives black.
QColor SystemColor(int n, const QPalette& palette);
// System colour n from the application's palette, or the classic colour when
// there is no application object.
QColor SystemColor(int n);
// The classic desktop colour for n (black for an unknown n).
QColor ClassicSystemColor(int n);

// Resolves a colour value: system colour references through SystemColor,
// plain values as 0x00BBGGRR.
QColor ColorFromRef(uint32_t ref);
QColor ColorFromRef(uint32_t ref, const QPalette& palette);
// The 0x00BBGGRR value of a colour (alpha dropped).
uint32_t RefFromColor(const QColor& color);

} // namespace kestrel
