// SPDX-License-Identifier: GPL-3.0-or-later
// The layout at another screen resolution, the rounded outline and the caption
// removal.
#include "tests/ui/TestPictures.h"
#include "ui/AppFocusHook.h"
#include "ui/Form.h"
#include "ui/SkinRoutines.h"
#include "ui/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using namespace test;

ScreenMetrics At(double twipsPerPixel, int screenWidth = 1024) {
    ScreenMetrics m;
    m.TwipsPerPixelX = m.TwipsPerPixelY = twipsPerPixel;
    m.ScreenWidthPx = screenWidth;
    return m;
}

FormDesign ScalingDesign() {
    FormDesign d{.Name = "frmScale", .Top = 1000, .Width = 7200, .Height = 5400};
    d.Controls = {
        {.Name = "skin",
         .Kind = ControlKind::TransparentPicture,
         .Left = 75,
         .Top = 75,
         .Width = 7050,
         .Height = 5250,
         .MaskColor = 0x00FF0000},
        {.Name = "dealButton",
         .Kind = ControlKind::PictureButton,
         .Left = 1500,
         .Top = 3000,
         .Width = 1500,
         .Height = 600},
        {.Name = "messageText",
         .Kind = ControlKind::Label,
         .Left = 300,
         .Top = 450,
         .Width = 900,
         .Height = 195,
         .Text = "Info"},
        {.Name = "captionIcon",
         .Kind = ControlKind::Image,
         .Left = 105,
         .Top = 60,
         .Width = 240,
         .Height = 240},
        {.Name = "shpBox",
         .Kind = ControlKind::Shape,
         .Left = 600,
         .Top = 600,
         .Width = 1500,
         .Height = 750},
        {.Name = "closeButton",
         .Kind = ControlKind::CaptionButton,
         .Left = 4000,
         .Top = 120,
         .Width = 270,
         .Height = 240,
         .Container = "skin"},
    };
    return d;
}

struct ScaleCase {
    const char* control;
    QRectF expected; // twips after scaling at 12 twips per pixel
};

class ScaleFormControlsAt12 : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFormControlsAt12, MovesEveryControlAndResizesPictureControls) {
    Form form(At(12));
    form.LoadDesign(ScalingDesign(), {});
    ScaleFormControls(form);
    const Control* c = form.Controls().Find(GetParam().control);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->Left(), GetParam().expected.left(), 1e-9);
    EXPECT_NEAR(c->Top(), GetParam().expected.top(), 1e-9);
    EXPECT_NEAR(c->Width(), GetParam().expected.width(), 1e-9);
    EXPECT_NEAR(c->Height(), GetParam().expected.height(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ScaleFormControlsAt12,
    ::testing::Values(ScaleCase{"dealButton", QRectF(1200, 2400, 1200, 480)},
                      ScaleCase{"skin", QRectF(60, 60, 5640, 4200)},
                      ScaleCase{"closeButton", QRectF(3200, 96, 216, 192)},
                      // Labels, plain pictures and shapes move but keep their size.
                      ScaleCase{"messageText", QRectF(240, 360, 900, 195)},
                      ScaleCase{"captionIcon", QRectF(84, 48, 240, 240)},
                      ScaleCase{"shpBox", QRectF(480, 480, 1500, 750)}),
    [](const auto& p) { return std::string(p.param.control); });

TEST(ScaleFormControls, ScalesTheWindowAndMovesItsControls) {
    Form form(At(12));
    form.LoadDesign(ScalingDesign(), {});
    ScaleFormControls(form);
    EXPECT_DOUBLE_EQ(form.Width(), 5760);
    EXPECT_DOUBLE_EQ(form.Height(), 4320);
    EXPECT_DOUBLE_EQ(form.Controls().Find("dealButton")->Left(), 1200);
}

TEST(ScaleSplashControls, ResizesShapesTooAndLeavesTheWindowSize) {
    Form form(At(12));
    form.LoadDesign(ScalingDesign(), {});
    ScaleSplashControls(form);
    const Control* shape = form.Controls().Find("shpBox");
    EXPECT_DOUBLE_EQ(shape->Width(), 1200);
    EXPECT_DOUBLE_EQ(shape->Height(), 600);
    EXPECT_DOUBLE_EQ(form.Controls().Find("dealButton")->Width(), 1200);
    EXPECT_DOUBLE_EQ(form.Width(), 7200);
    EXPECT_DOUBLE_EQ(form.Height(), 5400);
}

struct RoundCase {
    double twipsPerPixel;
    double dealLeftAfter; // dealButton's left once the outline is made
};

class RoundFormAt : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundFormAt, ScalesOnlyOffFifteenAndCutsTheWindowToItsSize) {
    AppFocusHook hook;
    SkinnedWindow window(hook, At(GetParam().twipsPerPixel));
    window.LoadDesign(ScalingDesign(), {});
    window.RoundForm();
    EXPECT_DOUBLE_EQ(window.Controls().Find("dealButton")->Left(), GetParam().dealLeftAfter);
    // 7200 x 5400 twips at 15, and 5760 x 4320 at 12, are 480 x 360 pixels.
    EXPECT_EQ(window.WindowRegion().boundingRect(), QRect(0, 0, 480, 360));
    EXPECT_EQ(window.mask(), window.WindowRegion());
}

INSTANTIATE_TEST_SUITE_P(Resolutions, RoundFormAt,
                         ::testing::Values(RoundCase{15, 1500}, RoundCase{12, 1200}));

TEST(RoundRectRegion, IsTheWholeRectangleWithRoundedCorners) {
    const QRegion r = RoundRectRegion(480, 360, 25, 25);
    EXPECT_EQ(r.boundingRect(), QRect(0, 0, 480, 360));
    // Corners cut, edges whole.
    for (QPoint corner : {QPoint(0, 0), QPoint(479, 0), QPoint(0, 359), QPoint(479, 359),
                          QPoint(2, 2), QPoint(477, 357)})
        EXPECT_FALSE(r.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint edge : {QPoint(240, 0), QPoint(240, 359), QPoint(0, 180), QPoint(479, 180),
                        QPoint(12, 0), QPoint(0, 12), QPoint(6, 6), QPoint(240, 180)})
        EXPECT_TRUE(r.contains(edge)) << edge.x() << "," << edge.y();
    // The four corners are mirror images.
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x) {
            const bool in = r.contains(QPoint(x, y));
            EXPECT_EQ(r.contains(QPoint(479 - x, y)), in);
            EXPECT_EQ(r.contains(QPoint(x, 359 - y)), in);
            EXPECT_EQ(r.contains(QPoint(479 - x, 359 - y)), in);
        }
    }
}

TEST(FrameRegion, IsTheOnePixelEdgeOfTheOutline) {
    const QRegion outline = RoundRectRegion(100, 60, 25, 25);
    const QRegion frame = FrameRegion(outline);
    EXPECT_TRUE(frame.contains(QPoint(50, 0)));
    EXPECT_TRUE(frame.contains(QPoint(0, 30)));
    EXPECT_TRUE(frame.contains(QPoint(99, 30)));
    EXPECT_TRUE(frame.contains(QPoint(50, 59)));
    EXPECT_FALSE(frame.contains(QPoint(50, 1)));
    EXPECT_FALSE(frame.contains(QPoint(50, 30)));
    EXPECT_TRUE((frame - outline).isEmpty());
}

struct TitleCase {
    int screenWidth;
    double twipsPerPixel;
    int compensation;
};

class RemoveTitleBarOn : public ::testing::TestWithParam<TitleCase> {};

TEST_P(RemoveTitleBarOn, MovesTheWindowDownAndShortensItByTheScreenWidthFigure) {
    const TitleCase& c = GetParam();
    Form form(At(c.twipsPerPixel, c.screenWidth));
    form.LoadDesign(ScalingDesign(), {});
    EXPECT_EQ(TitleBarCompensation(form.Metrics()), c.compensation);
    RemoveTitleBar(form);
    EXPECT_DOUBLE_EQ(form.Top(), 1000 + c.compensation);
    EXPECT_DOUBLE_EQ(form.Height(), 5400 - c.compensation);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
}

INSTANTIATE_TEST_SUITE_P(Screens, RemoveTitleBarOn,
                         ::testing::Values(TitleCase{1024, 15, 68}, TitleCase{1280, 15, 85},
                                           // halves go to the even neighbour
                                           TitleCase{1026, 12, 86}, TitleCase{1014, 12, 84}));

} // namespace
} // namespace kestrel::ui
