// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mock-ups for reviewing the artwork in place: each window's skin with its
// pictures laid on it at their designed positions. Only the contact sheet
// uses them; the game builds its windows itself.

#include <QImage>
#include <vector>

namespace artgen {

// At `scale` 2 every window is drawn from the pictures of twice the density.
std::vector<QImage> WindowPreviews(int scale = 1);

} // namespace artgen
