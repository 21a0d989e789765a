// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program folder: where the running executable really lies (links
// resolved), ending in '/'. The sounds and the help file lie there, in the
// build tree as once installed.

#include <QString>

namespace kestrel {

QString ProgramFolder();

} // namespace kestrel
