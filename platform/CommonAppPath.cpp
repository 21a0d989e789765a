// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommonAppPath.h"

#ifndef KESTREL_COMMON_APPDATA
#define KESTREL_COMMON_APPDATA "/var/games/"
#endif

namespace kestrel {

std::string CommonAppPath() {
    std::string path = KESTREL_COMMON_APPDATA;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string SettingsFilePath() {
    return CommonAppPath() + "Corvale/Kestrel.ini";
}

} // namespace kestrel
