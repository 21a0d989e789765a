// SPDX-License-Identifier: GPL-3.0-or-later
// The splash says what wins in the game chosen. Its own line is Kestrel's;
// another is drawn over the ground of the line's rows: laying the ground and
// Kestrel's line again gives the stored picture back pixel for pixel, and
// another game's line changes those rows and nothing else.

#include "assets/art/SplashWinLine.h"

#include "assets/Pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

QImage Pixels(const QImage& image) {
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    img.setDevicePixelRatio(1);
    return img;
}

TEST(SplashWinLine, KestrelsLineDrawnAgainIsTheStoredSplashAtBothDensities) {
    for (int density : {1, 2}) {
        const QImage splash = PictureAtDensity("splash/splash", density).toImage();
        const QImage ground = PictureAtDensity("splash/winline_ground", density).toImage();
        ASSERT_FALSE(splash.isNull());
        ASSERT_FALSE(ground.isNull());
        EXPECT_EQ(Pixels(art::SplashWithWinLine(splash, ground, art::kSplashWinLine)),
                  Pixels(splash))
            << "density " << density;
    }
}

TEST(SplashWinLine, AnotherGamesLineChangesOnlyTheRowsOfTheLine) {
    for (int density : {1, 2}) {
        const QImage splash = Pixels(PictureAtDensity("splash/splash", density).toImage());
        const QImage ground = PictureAtDensity("splash/winline_ground", density).toImage();
        const QImage drawn =
            Pixels(art::SplashWithWinLine(PictureAtDensity("splash/splash", density).toImage(),
                                          ground, "Three of a kind to win"));
        ASSERT_EQ(drawn.size(), splash.size());
        const int top = art::kSplashWinLineTop * density;
        const int bottom = top + art::kSplashWinLineRows * density;
        bool changed = false;
        for (int y = 0; y < splash.height(); ++y) {
            const bool sameRow =
                std::equal(reinterpret_cast<const QRgb*>(splash.constScanLine(y)),
                           reinterpret_cast<const QRgb*>(splash.constScanLine(y)) + splash.width(),
                           reinterpret_cast<const QRgb*>(drawn.constScanLine(y)));
            if (y < top || y >= bottom)
                EXPECT_TRUE(sameRow) << "row " << y << " at density " << density;
            else
                changed = changed || !sameRow;
        }
        EXPECT_TRUE(changed) << "density " << density;
    }
}

} // namespace
} // namespace kestrel::test
