// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kestrel: a small falcon perched, seen from the side and looking left,
// our emblem on the icons, the card backs, the ace of spades and the splash.

#include <QPainterPath>
#include <QRectF>

namespace artgen {

// Silhouette of the bird fitted into `box` (its natural frame is square; the
// bird itself is about 0.55 of the frame wide and 0.85 high).
QPainterPath KestrelPath(const QRectF& box);
// The folded wing lying along the back, inside the silhouette.
QPainterPath KestrelWing(const QRectF& box);
// The eye and the dark stripe below it.
QPainterPath KestrelFace(const QRectF& box);

} // namespace artgen
