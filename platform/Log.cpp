// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Log.h"

namespace kestrel {

// Warnings and above are on by default: a failure is always told.
Q_LOGGING_CATEGORY(logSettings, "kestrel.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(logSound, "kestrel.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(logHelp, "kestrel.help", QtWarningMsg)
Q_LOGGING_CATEGORY(logInstance, "kestrel.instance", QtWarningMsg)

} // namespace kestrel
