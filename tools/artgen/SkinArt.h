// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window skins and the larger artwork: the table, the four dialogs, the
// splash and its loading strip, the pay table, the check and option marks
// and the icons.

#include <QImage>

namespace artgen {

inline const QColor kCaptionBlue(0, 0, 255);

// Sizes are in logical pixels; `scale` 2 draws the same picture at twice
// the density (see Raster.h).
QImage TableSkin(int scale = 1);                          // 511 x 410
QImage OptionsSkin(int scale = 1);                        // 440 x 290
QImage DispSkin(int scale = 1);                           // 300 x 240
QImage CardBackSkin(int scale = 1);                       // 500 x 270
QImage GameSkin(int scale = 1);                           // 460 x 366
QImage SplashArt(int scale = 1, bool withWinLine = true); // 344 x 396
// The splash's rows under its win line, without the line: 344 x 11.
QImage SplashWinLineGround(int scale = 1);
QImage SplashBottom(int scale = 1);          // 344 x 22
QImage PayoffsTable(int scale = 1);          // 148 x 138, white ground: the standard page of the
                                             // machine's own game (assets/art/PayTableArt.h)
QImage CheckBox(bool ticked, int scale = 1); // 11 x 11
QImage OptionCircle(bool selected, int scale = 1); // 10 x 10, clear corners
QImage AppIcon(int size, int scale = 1);           // size x size, clear ground

} // namespace artgen
