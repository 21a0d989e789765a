#pragma once
// Every picture of the game, compiled into the program.

#include <QPixmap>
#include <QString>

namespace kestrel {

// The picture with the given name: its path under pictures/ without ".png",
// for example "cards/face_00" or "buttons/deal_focus". A name that does not
// exist gives a null pixmap. Needs a running QGuiApplication.
QPixmap Picture(const QString& name);

} // namespace kestrel
