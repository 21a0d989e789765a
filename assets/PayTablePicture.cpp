// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/PayTablePicture.h"

#include "assets/art/PayTableArt.h"

namespace kestrel {

QPixmap PayTablePicture(const Game& game, const GamePayTable& pays, qreal devicePixelRatio) {
    const int density = devicePixelRatio > 1.0 ? 2 : 1;
    QPixmap page = QPixmap::fromImage(art::PayTableImage(game, pays, density));
    page.setDevicePixelRatio(density);
    return page;
}

} // namespace kestrel
