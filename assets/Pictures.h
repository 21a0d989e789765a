// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every picture of the game, compiled into the program.
//
// Each picture is there twice: "name.png" for ordinary screens and
// "name@2x.png", drawn at twice the density, for screens whose device pixel
// ratio is above 1. A picture measures the same in logical pixels either
// way (the double-size one carries a device pixel ratio of 2), so every
// control built from it keeps its designed size.

#include <QPixmap>
#include <QString>

namespace kestrel {

// The picture with the given name: its path under pictures/ without ".png",
// for example "cards/face_00" or "buttons/deal_focus". A name that does not
// exist gives a null pixmap. Needs a running QGuiApplication: the screens'
// device pixel ratio chooses the density.
QPixmap Picture(const QString& name);

// The picture at the given density: 1 the ordinary one, 2 the double-size
// one (device pixel ratio 2); null when that one does not exist.
QPixmap PictureAtDensity(const QString& name, int density);

// The density Picture() chooses on this machine's screens: 2 when a screen's
// device pixel ratio is above 1, otherwise 1.
int ScreenPictureDensity();

} // namespace kestrel
