// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The payoffs page of the game in play, drawn while the program runs: the
// player may change the pay table, so it cannot be a stored picture. With
// the machine's own game and its standard table it is exactly the picture
// "dialogs/payoffs".

#include "engine/Game.h"

#include <QPixmap>

namespace kestrel {

// The page for the game and pay table (one entry per category, as
// CheckPayTable accepts), 148 x 138 logical pixels on a white ground. A
// device pixel ratio above 1 gives the page drawn at twice the density
// (device pixel ratio 2), as Picture() chooses its pictures. Needs a running
// QGuiApplication.
QPixmap PayTablePicture(const Game& game, const GamePayTable& pays, qreal devicePixelRatio);

} // namespace kestrel
