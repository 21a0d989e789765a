// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing kit the generator shares with the program (assets/art/): the
// raster helpers and the pixel font, used here by their plain names.

#include "assets/art/PixelFont.h"
#include "assets/art/Raster.h"

namespace artgen {
using namespace kestrel::art;
} // namespace artgen
