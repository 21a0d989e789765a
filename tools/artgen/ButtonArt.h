// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture buttons: a normal, a pressed and (for buttons that take the
// keyboard focus) a focus picture each. Everything outside the button's
// outline is its exact see-through colour.

#include <QImage>
#include <QString>

namespace artgen {

enum class ButtonState { Normal, Down, Focus };

// kind: deal, draw, betup, betdown, sound, exit, options, stats, payoffs,
// play, ok, cancel, change, min, close, help, xclose, game (the options
// dialog's way to the game and its pay table), default (a game's own table).
// `scale` 2 draws the same button at twice the density (see Raster.h).
QImage ButtonPicture(const QString& kind, ButtonState state, int scale = 1);
// Whether the kind has a focus picture (caption-strip buttons and the
// splash close mark have none).
bool ButtonHasFocus(const QString& kind);
// The kinds in the order the catalogue lists them.
const QStringList& ButtonKinds();

} // namespace artgen
