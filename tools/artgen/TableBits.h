#pragma once
// The small pictures of the table: dot-matrix read-outs, the hold marker,
// the key caps under the cards and the sound indicator.

#include <QImage>
#include <QString>

namespace artgen {

// Read-out dots.
QImage LedDigit(int d);     // 16 x 22, 0..9
QImage LedMinus();          // 16 x 22
QImage LedCaption(int idx); // 28 high, as wide as its text; idx as the pay table (0 lose)
QString CaptionText(int idx);
// Width of the dot-matrix caption for a text, in pixels.
int LedCaptionWidth(const QString& text);

QImage HoldMarker();            // 33 x 13, cyan around the label
QImage KeyCap(int n);           // 10 x 12, "1".."5"
QImage SoundIndicator(bool on); // 16 x 16

} // namespace artgen
