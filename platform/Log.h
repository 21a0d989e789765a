// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's log: one category per service, written to standard error
// (and so to the system journal when the desktop session keeps one). The
// windows never show these lines; they are for whoever looks after the
// machine: which file could not be used, and why.
//
// Text from the shared settings file may have been written by any user of
// the machine, and the log may reach another user's terminal: such text goes
// into a line only through EscapedForLog, so it can neither act on that
// terminal nor fill the line.

#include <QLoggingCategory>
#include <QString>
#include <cstddef>
#include <string_view>

namespace kestrel {

Q_DECLARE_LOGGING_CATEGORY(logSettings) // "kestrel.settings": the settings file
Q_DECLARE_LOGGING_CATEGORY(logSound)    // "kestrel.sound": the sound files
Q_DECLARE_LOGGING_CATEGORY(logHelp)     // "kestrel.help": the help file
Q_DECLARE_LOGGING_CATEGORY(logInstance) // "kestrel.instance": the running-copy mark

// How many bytes of someone else's text a log line shows by default.
inline constexpr std::size_t kLoggedTextMax = 48;

// `text` fit for a log line: printable ASCII as it is, except that a
// backslash becomes \\ and a double quote \"; every other byte (control
// characters, escape sequences, anything outside ASCII) becomes \xHH. Only
// the first `maxBytes` bytes of the text are shown; a longer text ends in
// "... (N bytes)".
QString EscapedForLog(std::string_view text, std::size_t maxBytes = kLoggedTextMax);

// The same in double quotes: how a value read from a file is shown.
QString QuotedForLog(std::string_view text, std::size_t maxBytes = kLoggedTextMax);

} // namespace kestrel
