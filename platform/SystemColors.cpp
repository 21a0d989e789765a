// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <array>
#include <optional>

namespace kestrel {

namespace {

// The classic desktop scheme, 0xRRGGBB, indexed by system colour number.
constexpr std::array<uint32_t, 31> kClassic = {
    0xD4D0C8, // 0 scroll bar
    0x3A6EA5, // 1 desktop
    0x0A246A, // 2 active caption
    0x808080, // 3 inactive caption
    0xD4D0C8, // 4 menu
    0xFFFFFF, // 5 window background
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 caption text
    0xD4D0C8, // 10 active border
    0xD4D0C8, // 11 inactive border
    0x808080, // 12 application workspace
    0x0A246A, // 13 highlight
    0xFFFFFF, // 14 highlighted text
    0xD4D0C8, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xD4D0C8, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x404040, // 21 dark 3-D shadow
    0xD4D0C8, // 22 3-D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
    0xB5B5B5, // 25 (unused slot)
    0x0000FF, // 26 hot-tracked item
    0xA6CAF0, // 27 active caption gradient
    0xC0C0C0, // 28 inactive caption gradient
    0x316AC5, // 29 menu highlight
    0xECE9D8, // 30 menu bar
};

// The palette role that stands for a system colour, where one fits.
std::optional<std::pair<QPalette::ColorGroup, QPalette::ColorRole>> PaletteRole(int n) {
    using P = QPalette;
    switch (n) {
    case 2:
        return std::pair{P::Active, P::Highlight};
    case 3:
        return std::pair{P::Active, P::Dark};
    case 4:
        return std::pair{P::Active, P::Window};
    case 5:
        return std::pair{P::Active, P::Base};
    case 7:
        return std::pair{P::Active, P::WindowText};
    case 8:
        return std::pair{P::Active, P::Text};
    case 9:
        return std::pair{P::Active, P::HighlightedText};
    case 13:
        return std::pair{P::Active, P::Highlight};
    case 14:
        return std::pair{P::Active, P::HighlightedText};
    case 15:
        return std::pair{P::Active, P::Button};
    case 16:
        return std::pair{P::Active, P::Mid};
    case 17:
        return std::pair{P::Disabled, P::Text};
    case 18:
        return std::pair{P::Active, P::ButtonText};
    case 19:
        return std::pair{P::Active, P::Light};
    case 20:
        return std::pair{P::Active, P::Light};
    case 21:
        return std::pair{P::Active, P::Shadow};
    case 22:
        return std::pair{P::Active, P::Midlight};
    case 23:
        return std::pair{P::Active, P::ToolTipText};
    case 24:
        return std::pair{P::Active, P::ToolTipBase};
    default:
        return std::nullopt;
    }
}

} // namespace

QColor ClassicSystemColor(int n) {
    if (n < 0 || n >= static_cast<int>(kClassic.size()))
        return QColor(Qt::black);
    return QColor::fromRgb(kClassic[static_cast<size_t>(n)]);
}

QColor SystemColor(int n, const QPalette& palette) {
    if (const auto role = PaletteRole(n))
        return palette.color(role->first, role->second);
    return ClassicSystemColor(n);
}

QColor SystemColor(int n) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ClassicSystemColor(n);
    return SystemColor(n, QGuiApplication::palette());
}

QColor ColorFromRef(uint32_t ref) {
    if (ref & 0x80000000u)
        return SystemColor(static_cast<int>(ref & 0xFFFFu));
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

QColor ColorFromRef(uint32_t ref, const QPalette& palette) {
    if (ref & 0x80000000u)
        return SystemColor(static_cast<int>(ref & 0xFFFFu), palette);
    return ColorFromRef(ref);
}

uint32_t RefFromColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

} // namespace kestrel
