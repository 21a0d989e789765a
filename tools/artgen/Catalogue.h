#pragma once
// Every picture the program uses, by the name the game asks for it
// (the path under pictures/ without ".png").

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace artgen {

struct PictureEntry {
    QString name;
    std::function<QImage()> make;
};

std::vector<PictureEntry> AllPictures();

} // namespace artgen
