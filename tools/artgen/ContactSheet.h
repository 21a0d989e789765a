#pragma once
// One picture that shows every generated picture on a neutral ground, for
// reviewing the artwork at a glance.

#include "Catalogue.h"

#include <QImage>

namespace artgen {

QImage ContactSheet(const std::vector<PictureEntry>& pictures);

} // namespace artgen
