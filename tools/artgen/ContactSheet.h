// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One picture that shows every generated picture on a neutral ground, for
// reviewing the artwork at a glance.

#include "tools/artgen/Catalogue.h"

#include <QImage>

namespace artgen {

// `scale` 2 shows the pictures of twice the density, in the same layout.
QImage ContactSheet(const std::vector<PictureEntry>& pictures, int scale = 1);

} // namespace artgen
