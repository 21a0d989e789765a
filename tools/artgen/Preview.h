#pragma once
// Mock-ups for reviewing the artwork in place: each window's skin with its
// pictures laid on it at their designed positions. Only the contact sheet
// uses them; the game builds its windows itself.

#include <QImage>
#include <vector>

namespace artgen {

std::vector<QImage> WindowPreviews();

} // namespace artgen
