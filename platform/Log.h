// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's log: one category per service, written to standard error
// (and so to the system journal when the desktop session keeps one). The
// windows never show these lines; they are for whoever looks after the
// machine: which file could not be used, and why.

#include <QLoggingCategory>

namespace kestrel {

Q_DECLARE_LOGGING_CATEGORY(logSettings) // "kestrel.settings": the settings file
Q_DECLARE_LOGGING_CATEGORY(logSound)    // "kestrel.sound": the sound files
Q_DECLARE_LOGGING_CATEGORY(logHelp)     // "kestrel.help": the help file
Q_DECLARE_LOGGING_CATEGORY(logInstance) // "kestrel.instance": the running-copy mark

} // namespace kestrel
