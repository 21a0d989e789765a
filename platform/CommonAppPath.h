// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine-wide folder for variable game data, fixed when the program is
// built (/var/games/ unless the build says otherwise). The settings file
// lives in its "Corvale" subfolder, which the install creates; the program
// never creates it.

#include <string>

namespace kestrel {

// The folder, always ending in '/'.
std::string CommonAppPath();

// CommonAppPath() + "Corvale/Kestrel.ini".
std::string SettingsFilePath();

} // namespace kestrel
