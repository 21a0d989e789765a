// SPDX-License-Identifier: GPL-3.0-or-later
// The table on a screen of twice the density (QT_SCALE_FACTOR=2): the cards
// are painted from the double-size art, pixel for pixel, while every control
// keeps the place, size and see-through outline it has at 100 %.
//
// CTest runs this program twice (tests/table/CMakeLists.txt): at scale 1 it
// writes the logical geometry of the table's controls to the file named by
// KESTREL_TABLE_GEOMETRY; at scale 2 it compares its own with that file.

#include "assets/Pictures.h"
#include "tests/table/TableHarness.h"
#include "ui/SkinnedWindow.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

namespace kestrel::test {
namespace {

int Density() {
    return qApp->devicePixelRatio() > 1 ? 2 : 1;
}

QString Rects(const QRegion& region) {
    QStringList rects;
    for (const QRect& r : region)
        rects.append(
            QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    return rects.join(QLatin1Char(','));
}

QRegion RegionOf(const QString& rects) {
    QRegion region;
    for (const QString& r : rects.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList n = r.split(QLatin1Char(' '));
        region += QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
    }
    return region;
}

// The pixels along a region's outline, inside and out: those with a
// neighbour (sideways or across) on the other side of it.
QRegion Outline(const QRegion& region) {
    QRegion grown = region, shrunk = region;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            grown |= region.translated(dx, dy);
            shrunk &= region.translated(dx, dy);
        }
    }
    return grown - shrunk;
}

// One line per control: where it stands inside its container and how large
// it is (logical pixels), whether it shows, then after a bar the area that
// takes the mouse; last the window's size and outline.
QStringList GeometryOf(const TableWindow& table) {
    QStringList lines;
    for (const auto& control : table.Controls()) {
        const QWidget* w = control->Widget();
        if (!w)
            continue;
        const QRect g = w->geometry();
        lines.append(QStringLiteral("%1(%2) at %3,%4 size %5x%6%7|%8")
                         .arg(control->Name())
                         .arg(control->Index())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(w->isVisibleTo(&table) ? "" : " hidden")
                         .arg(Rects(w->mask())));
    }
    lines.append(QStringLiteral("window size %1x%2 outline %3|")
                     .arg(table.width())
                     .arg(table.height())
                     .arg(Rects(table.WindowRegion())));
    return lines;
}

const std::vector<int> kHand = {CardOf(12, D), CardOf(10, S), CardOf(1, H), CardOf(2, C),
                                CardOf(13, D)};

// Every control stands where it stands at 100 % and is as large. The area a
// picture takes the mouse in follows its art's outline: the double-size art
// draws that outline finer, so it may differ by a pixel along it, nowhere
// else.
TEST(HighDensityTable, ControlsKeepTheirLogicalGeometryAndOutlines) {
    TableHarness h;
    h.Open();
    h.Deal(kHand);
    h.ClickCard(2); // a hold mark and highlighted face too
    const QStringList shown = GeometryOf(*h.table);

    const QString path = qEnvironmentVariable("KESTREL_TABLE_GEOMETRY");
    ASSERT_FALSE(path.isEmpty()) << "KESTREL_TABLE_GEOMETRY names no file";
    QFile file(path);
    if (Density() == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&file) << shown.join(QLatin1Char('\n')) << '\n';
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text))
        << "no geometry from a run at scale 1 in " << path.toStdString();
    const QStringList atScale1 =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), atScale1.size());
    int outlinesFiner = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QStringList now = shown[i].split(QLatin1Char('|'));
        const QStringList then = atScale1[i].split(QLatin1Char('|'));
        EXPECT_EQ(now[0].toStdString(), then[0].toStdString());
        const QRegion input = RegionOf(now[1]), inputAtScale1 = RegionOf(then[1]);
        EXPECT_TRUE(((input ^ inputAtScale1) - Outline(inputAtScale1)).isEmpty())
            << now[0].toStdString() << " takes the mouse elsewhere than at 100 %";
        outlinesFiner += input != inputAtScale1;
    }
    EXPECT_GT(outlinesFiner, 0) << "no outline drawn finer: is the double-size art shown?";
}

// Whether a pixel of a card's art is painted: the cards' green corners are
// see-through.
bool Painted(QRgb pixel) {
    return (pixel & 0x00FFFFFFu) != 0x00008000u;
}

TEST(HighDensityTable, CardsArePaintedFromTheArtOfTheScreensDensity) {
    TableHarness h;
    h.Open();
    h.Deal(kHand);
    const int density = Density();
    auto* card = h.Ctl<ui::TransparentPicture>("cardSlot", 1);
    const QPixmap& picture = card->Picture();
    EXPECT_EQ(picture.devicePixelRatio(), density);
    EXPECT_EQ(picture.size(), card->size() * density);
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(card->size()));
    EXPECT_EQ(card->size(), QSize(71, 96));

    const QImage grabbed = card->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(grabbed.size(), card->size() * density);
    QImage art = PictureAtDensity(QStringLiteral("cards/face_24"), density)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(art.size(), grabbed.size());
    QImage doubled = PictureAtDensity(QStringLiteral("cards/face_24"), 1)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32)
                         .scaled(grabbed.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int painted = 0, unlikeArt = 0, unlikeDoubled = 0;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            if (!Painted(art.pixel(x, y)))
                continue;
            ++painted;
            unlikeArt += grabbed.pixel(x, y) != art.pixel(x, y);
            unlikeDoubled += grabbed.pixel(x, y) != doubled.pixel(x, y);
        }
    }
    ASSERT_GT(painted, grabbed.width() * grabbed.height() / 2);
    EXPECT_EQ(unlikeArt, 0) << "the card shows its own art, pixel for pixel";
    if (density == 2)
        EXPECT_GT(unlikeDoubled, painted / 20) << "the card is more than its 100 % art blown up";
    else
        EXPECT_EQ(unlikeDoubled, 0);
}

} // namespace
} // namespace kestrel::test
