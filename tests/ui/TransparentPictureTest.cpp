// SPDX-License-Identifier: GPL-3.0-or-later
// The transparent picture control: sizing from its picture, see-through mask
// pixels for painting and for the mouse, children, and its mouse events.
#include "ui/TransparentPicture.h"

#include "tests/ui/TestPictures.h"
#include "ui/PictureButton.h"
#include "ui/Units.h"

#include <QApplication>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using namespace test;

const ScreenMetrics& Std() {
    return ScreenMetrics::Standard();
}

TEST(TransparentPicturePicture, ACardPictureGivesTheCardSizeInTwips) {
    TransparentPicture card(nullptr, &Std());
    SetTwipsGeometry(&card, QRectF(900, 1680, 10, 10), Std());
    card.SetPicture(Solid(71, 96, Qt::white));
    const QRectF twips = TwipsGeometry(&card, Std());
    // 71 x 96 pixels = 1879 x 2540 HIMETRIC = 1065.26 x 1440 twips, which
    // covers 71 x 96 whole pixels.
    EXPECT_DOUBLE_EQ(twips.width(), 1065);
    EXPECT_DOUBLE_EQ(twips.height(), 1440);
    EXPECT_EQ(twips.topLeft(), QPointF(900, 1680)); // the place is kept
    EXPECT_EQ(card.size(), QSize(71, 96));
}

TEST(TransparentPicturePicture, NoPictureKeepsTheSizeAndShowsNothing) {
    TransparentPicture card(nullptr, &Std());
    card.SetPicture(Solid(71, 96, Qt::white));
    card.SetPicture(QPixmap());
    EXPECT_TRUE(card.Picture().isNull());
    EXPECT_EQ(card.size(), QSize(71, 96));
    card.SetPicture(Solid(33, 13, Qt::white));
    EXPECT_EQ(card.size(), QSize(33, 13));
}

// A window holding an TransparentPicture whose left half is the mask colour, with a
// picture button lying on that see-through half.
struct MaskWindow : QWidget {
    TransparentPicture* picture;
    PictureButton* button;
    int windowPresses = 0;
    int pictureDowns = 0;
    int buttonClicks = 0;
    QPoint lastWindowPress;

    MaskWindow() {
        resize(120, 80);
        picture = new TransparentPicture(this, &Std());
        picture->SetMaskColor(0x00FF0000);                        // pure blue
        SetTwipsGeometry(picture, QRectF(150, 150, 0, 0), Std()); // at (10, 10) pixels
        picture->SetPicture(HalfMasked(80, 40, QColor(0, 0, 255), QColor(200, 30, 30)));
        button = new PictureButton(picture, &Std());
        button->SetPicture(Solid(10, 10, Qt::yellow));
        SetTwipsGeometry(button, QRectF(75, 300, 150, 150), Std()); // (5, 20) in the picture
        connect(picture, &TransparentPicture::MouseDown, this, [this] { ++pictureDowns; });
        connect(button, &PictureButton::Click, this, [this] { ++buttonClicks; });
    }
    void mousePressEvent(QMouseEvent* e) override {
        ++windowPresses;
        lastWindowPress = e->position().toPoint();
    }
};

TEST(TransparentPictureMask, APressOnAMaskPixelReachesTheWindowBehind) {
    MaskWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    // Through the window system, so the mouse goes where the shapes say.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(30, 15)); // mask half
    EXPECT_EQ(w.windowPresses, 1);
    EXPECT_EQ(w.lastWindowPress, QPoint(30, 15));
    EXPECT_EQ(w.pictureDowns, 0);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(70, 15)); // painted half
    EXPECT_EQ(w.pictureDowns, 1);
    EXPECT_EQ(w.windowPresses, 1);
}

TEST(TransparentPictureMask, AChildOnTheSeeThroughPartStillTakesTheMouse) {
    MaskWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(18, 33)); // on the button
    EXPECT_EQ(w.buttonClicks, 1);
    EXPECT_EQ(w.windowPresses, 0);
    // Hidden, the child no longer covers the see-through part.
    w.button->hide();
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(18, 33));
    EXPECT_EQ(w.windowPresses, 1);
}

TEST(TransparentPictureMask, MaskPixelsAreNotPainted) {
    MaskWindow w;
    w.setStyleSheet(QStringLiteral("background: rgb(0, 200, 0)"));
    w.setAutoFillBackground(true);
    w.button->hide();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(30, 15)), QColor(0, 200, 0));   // window shows through
    EXPECT_EQ(QColor(shot.pixel(70, 15)), QColor(200, 30, 30)); // picture
}

TEST(TransparentPictureContainer, ChildrenArePlacedInTwipsRelativeToIt) {
    MaskWindow w;
    EXPECT_EQ(w.button->pos(), QPoint(5, 20));
    EXPECT_EQ(w.button->parentWidget(), w.picture);
    w.picture->hide();
    EXPECT_FALSE(w.button->isVisible());
}

struct MouseCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    int code;
    Qt::KeyboardModifiers shifts;
};

class TransparentPictureMouseEvents : public ::testing::TestWithParam<MouseCase> {};

TEST_P(TransparentPictureMouseEvents, ArePassedOnWithTheValuesReceived) {
    const MouseCase& c = GetParam();
    TransparentPicture picture(nullptr, &Std());
    picture.SetPicture(Solid(40, 40, Qt::red));
    std::vector<std::tuple<int, Qt::KeyboardModifiers, double, double>> downs, ups;
    int clicks = 0;
    QObject::connect(&picture, &TransparentPicture::MouseDown,
                     [&](int b, Qt::KeyboardModifiers s, double x, double y) {
                         downs.emplace_back(b, s, x, y);
                     });
    QObject::connect(
        &picture, &TransparentPicture::MouseUp,
        [&](int b, Qt::KeyboardModifiers s, double x, double y) { ups.emplace_back(b, s, x, y); });
    QObject::connect(&picture, &TransparentPicture::Click, [&] { ++clicks; });
    Press(&picture, QPoint(3, 4), c.button, c.mods);
    Release(&picture, QPoint(7, 9), c.button, c.mods);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_tuple(c.code, c.shifts, 45.0, 60.0));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], std::make_tuple(c.code, c.shifts, 105.0, 135.0));
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TransparentPictureMouseEvents,
    ::testing::Values(
        MouseCase{"Left", Qt::LeftButton, {}, 1, {}},
        MouseCase{"Right", Qt::RightButton, {}, 2, {}},
        MouseCase{"Middle", Qt::MiddleButton, {}, 4, {}},
        MouseCase{"ShiftLeft", Qt::LeftButton, Qt::ShiftModifier, 1, Qt::ShiftModifier},
        MouseCase{"CtrlAltRight", Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, 2,
                  Qt::ControlModifier | Qt::AltModifier},
        // The keypad and Meta are not passed on as shifts.
        MouseCase{"MetaKeypadLeft", Qt::LeftButton, Qt::MetaModifier | Qt::KeypadModifier, 1, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TransparentPictureMouseEvents, AReleaseOffThePictureIsNoClick) {
    TransparentPicture picture(nullptr, &Std());
    picture.SetPicture(Solid(40, 40, Qt::red));
    int clicks = 0;
    QObject::connect(&picture, &TransparentPicture::Click, [&] { ++clicks; });
    Press(&picture, QPoint(3, 4));
    Release(&picture, QPoint(50, 4));
    EXPECT_EQ(clicks, 0);
    Press(&picture, QPoint(3, 4));
    Release(&picture, QPoint(5, 4));
    DoubleClickPress(&picture, QPoint(5, 4));
    Release(&picture, QPoint(5, 4));
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace kestrel::ui
