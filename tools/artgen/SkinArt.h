#pragma once
// Window skins and the larger artwork: the table, the three dialogs, the
// splash and its loading strip, the pay table, the check and option marks
// and the icons.

#include <QImage>

namespace artgen {

inline const QColor kCaptionBlue(0, 0, 255);

QImage TableSkin();                 // 511 x 410
QImage OptionsSkin();               // 440 x 290
QImage DispSkin();                  // 300 x 240
QImage CardBackSkin();              // 500 x 270
QImage SplashArt();                 // 344 x 396
QImage SplashBottom();              // 344 x 22
QImage PayoffsTable();              // 148 x 138, white ground
QImage CheckBox(bool ticked);       // 11 x 11
QImage OptionCircle(bool selected); // 10 x 10, clear corners
QImage AppIcon(int size);           // size x size, clear ground

} // namespace artgen
