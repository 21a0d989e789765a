// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowSystem.h"

#include <QGuiApplication>
#include <optional>

namespace kestrel::ui {

namespace {
std::optional<bool> placesWindows;
}

bool CompositorPlacesWindows() {
    if (placesWindows)
        return *placesWindows;
    // "wayland", "wayland-egl" and the other Wayland platforms of Qt.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetCompositorPlacesWindows(bool on) {
    placesWindows = on;
}

} // namespace kestrel::ui
