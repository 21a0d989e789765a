// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/ContactSheet.h"

#include "tools/artgen/Art.h"
#include "tools/artgen/Preview.h"

#include <QPainter>
#include <algorithm>

namespace artgen {
namespace {

// Pictures of a group (cards, buttons, ...) flow left to right; each group
// starts on a new row.
QString Group(const QString& name) {
    const QString folder = name.section('/', 0, 0);
    const QString leaf = name.section('/', 1);
    if (folder == "cards")
        return leaf.startsWith("hilite") ? "hilite" : "cards";
    return folder;
}

} // namespace

QImage ContactSheet(const std::vector<PictureEntry>& pictures, int scale) {
    const int width = 1200, gap = 6;
    struct Placed {
        QImage img;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = gap, y = gap, rowH = 0;
    QString group;
    std::vector<std::pair<QString, QImage>> items;
    for (const PictureEntry& entry : pictures)
        items.emplace_back(Group(entry.name), entry.make(scale));
    for (const QImage& preview : WindowPreviews(scale))
        items.emplace_back("preview", preview);
    for (const auto& [g, img] : items) {
        // Laid out in logical pixels: the sheet of either scale looks alike.
        const int w = LogicalWidth(img), h = LogicalHeight(img);
        if ((!group.isEmpty() && g != group) || x + w + gap > width) {
            x = gap;
            y += rowH + gap * (g != group ? 3 : 1);
            rowH = 0;
        }
        group = g;
        placed.push_back({img, QPoint(x, y)});
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    QImage sheet = Canvas(width, y + rowH + gap, QColor(52, 70, 58), scale);
    QPainter p(&sheet);
    for (const Placed& pl : placed)
        p.drawImage(pl.at, pl.img);
    return sheet;
}

} // namespace artgen
