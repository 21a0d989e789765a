#pragma once
// Every picture the program uses, by the name the game asks for it
// (the path under pictures/ without ".png").

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace artgen {

struct PictureSpec {
    QString name;
    std::function<QImage()> make;
};

std::vector<PictureSpec> AllPictures();

} // namespace artgen
