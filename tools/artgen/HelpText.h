// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's help file, Kestrel.hlp, in our own plain-text format:
// a "KESTREL-HELP 1" line, then topics started by "@topic <context> <title>".

#include <QByteArray>

namespace artgen {

QByteArray HelpFile();

} // namespace artgen
