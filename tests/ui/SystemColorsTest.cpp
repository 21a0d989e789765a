// SPDX-License-Identifier: GPL-3.0-or-later
// Colour values: plain 0x00BBGGRR values and system colour references.
#include "platform/SystemColors.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(ColorValues, PlainValuesAreBlueGreenRed) {
    EXPECT_EQ(ColorFromRef(0x00FF0000), QColor(0, 0, 255)); // pure blue
    EXPECT_EQ(ColorFromRef(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromRef(0x00800000), QColor(0, 0, 128));   // navy
    EXPECT_EQ(ColorFromRef(32201), QColor(0xC9, 0x7D, 0x00)); // amber
    EXPECT_EQ(RefFromColor(QColor(0xC9, 0x7D, 0x00)), 0x00007DC9u);
}

TEST(ColorValues, CaptionColoursComeFromTheDesktopPalette) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Dark, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::Light, QColor(10, 11, 12));
    EXPECT_EQ(SystemColor(2, palette), QColor(1, 2, 3));
    EXPECT_EQ(SystemColor(9, palette), QColor(4, 5, 6));
    EXPECT_EQ(SystemColor(3, palette), QColor(7, 8, 9));
    EXPECT_EQ(SystemColor(19, palette), QColor(10, 11, 12));
    EXPECT_EQ(ColorFromRef(0x80000002, palette), QColor(1, 2, 3));
    EXPECT_EQ(ColorFromRef(0x80000013, palette), QColor(10, 11, 12));
    // The application's palette is what windows use.
    EXPECT_EQ(ColorFromRef(0x80000002), QApplication::palette().color(QPalette::Highlight));
}

TEST(ColorValues, ColoursThePaletteHasNoRoleForAreTheClassicOnes) {
    QPalette palette;
    EXPECT_EQ(SystemColor(1, palette), QColor(0x3A, 0x6E, 0xA5)); // desktop
    EXPECT_EQ(ClassicSystemColor(2), QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(ClassicSystemColor(3), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(ClassicSystemColor(9), QColor(Qt::white));
    EXPECT_EQ(ClassicSystemColor(19), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(ClassicSystemColor(99), QColor(Qt::black));
}

} // namespace
} // namespace kestrel
