// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture with a see-through colour: every pixel of exactly the mask colour
// (and every fully transparent pixel of a picture with alpha) is not painted
// and takes no mouse input.
//
// The see-through pixels are found at the picture's own resolution: a picture
// drawn at twice the density (device pixel ratio 2) is cut out along its own
// finer outline. The area that takes input is in logical pixels, as widget
// masks are: a logical pixel belongs to it when any of the device pixels it
// covers is painted, so nothing painted is ever clipped away.

#include <QPixmap>
#include <QRegion>
#include <cstdint>

namespace kestrel::ui {

struct MaskedPicture {
    // The picture with its mask pixels made fully transparent, at the
    // picture's resolution and device pixel ratio.
    QPixmap Display;
    // The pixels that are painted, in logical picture coordinates.
    QRegion Opaque;
};

// maskColor is a 0x00BBGGRR colour value (a system colour reference is
// resolved first). A null picture gives an empty result.
MaskedPicture MakeMaskedPicture(const QPixmap& picture, uint32_t maskColor);

} // namespace kestrel::ui
