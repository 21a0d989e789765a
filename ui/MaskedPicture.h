#pragma once
// A picture with a see-through colour: every pixel of exactly the mask colour
// (and every fully transparent pixel of a picture with alpha) is not painted
// and takes no mouse input.

#include <QPixmap>
#include <QRegion>
#include <cstdint>

namespace kestrel::ui {

struct MaskedPicture {
    QPixmap Display; // the picture with its mask pixels made fully transparent
    QRegion Opaque;  // the pixels that are painted, in picture coordinates
};

// maskColor is a 0x00BBGGRR colour value (a system colour reference is
// resolved first). A null picture gives an empty result.
MaskedPicture MakeMaskedPicture(const QPixmap& picture, uint32_t maskColor);

} // namespace kestrel::ui
