// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every picture the program uses, by the name the game asks for it
// (the path under pictures/ without ".png"). Each is made at scale 1 for
// ordinary screens and at scale 2 for screens of twice the density; the
// second is written beside the first as name@2x.png.

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace artgen {

struct PictureEntry {
    QString name;
    std::function<QImage(int scale)> make;
};

std::vector<PictureEntry> AllPictures();

} // namespace artgen
