// SPDX-License-Identifier: GPL-3.0-or-later
// The picture buttons on real widgets: pictures shown, clicks, keys and focus.
#include "tests/ui/TestPictures.h"
#include "ui/PictureButton.h"
#include "ui/Units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kestrel::ui {
namespace {

using namespace test;

// A window that notes the key events passed on to it by its controls.
class KeyWindow : public QWidget {
  public:
    std::vector<std::pair<QEvent::Type, int>> keysPassedOn;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        keysPassedOn.push_back({event->type(), event->key()});
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        keysPassedOn.push_back({event->type(), event->key()});
    }
};

// A window with three focusable buttons in a row; the middle one is tested.
// Pictures are 30 x 20 pixels: normal red, pressed green, focus blue.
struct Harness {
    KeyWindow window;
    PictureButton* before;
    PictureButton* button;
    PictureButton* after;
    int clicks = 0, mouseDowns = 0, mouseUps = 0;
    // The key events that reached the tested button, press and release.
    std::vector<std::pair<QEvent::Type, int>> keysReceived;
    std::vector<int> mouseDownButtons;

    Harness() {
        window.resize(200, 60);
        before = Make(10);
        button = Make(60);
        after = Make(110);
        QObject::connect(button, &PictureButton::Click, [this] { ++clicks; });
        QObject::connect(button, &PictureButton::MouseDown,
                         [this](int b, Qt::KeyboardModifiers, double, double) {
                             ++mouseDowns;
                             mouseDownButtons.push_back(b);
                         });
        QObject::connect(button, &PictureButton::MouseUp,
                         [this](int, Qt::KeyboardModifiers, double, double) { ++mouseUps; });
        button->installEventFilter(&keys);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
        button->setFocus();
        QApplication::processEvents();
    }

    // Notes every key event that reaches the button (the modifier keys' own
    // events left out) and lets it through.
    struct KeyRecorder : QObject {
        std::vector<std::pair<QEvent::Type, int>>* seen;
        explicit KeyRecorder(std::vector<std::pair<QEvent::Type, int>>* into) : seen(into) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
                    seen->push_back({event->type(), key});
            }
            return false;
        }
    } keys{&keysReceived};

    int KeysReceived(QEvent::Type type) const {
        return static_cast<int>(std::count_if(keysReceived.begin(), keysReceived.end(),
                                              [type](const auto& k) { return k.first == type; }));
    }

    PictureButton* Make(int x) {
        auto* b = new PictureButton(&window);
        b->SetMaskColor(0x00FFFF00); // cyan, not in the pictures
        b->SetPictureDown(Solid(30, 20, Qt::green));
        b->SetPictureFocus(Solid(30, 20, Qt::blue));
        b->SetPicture(Solid(30, 20, Qt::red));
        SetTwipsGeometry(b, QRectF(x * 15.0, 300, 450, 300), ScreenMetrics::Standard());
        return b;
    }
};

const QPoint kInside(5, 5);
const QPoint kOutside(45, 5);

struct ButtonCase {
    const char* name;
    std::function<void(Harness&)> steps;
    int clicks;
    int mouseDowns;
    int mouseUps;
    int keyPresses; // key events that reached the button
    int keyReleases;
    ButtonFace face;
    bool isDown;
};

class IButtonBehaviour : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(IButtonBehaviour, GivesTheClicksAndEventsOfItsInput) {
    const ButtonCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.button->hasFocus());
    c.steps(h);
    QApplication::processEvents();
    EXPECT_EQ(h.clicks, c.clicks);
    EXPECT_EQ(h.mouseDowns, c.mouseDowns);
    EXPECT_EQ(h.mouseUps, c.mouseUps);
    EXPECT_EQ(h.KeysReceived(QEvent::KeyPress), c.keyPresses);
    EXPECT_EQ(h.KeysReceived(QEvent::KeyRelease), c.keyReleases);
    // Every key that reached the button stayed with it.
    EXPECT_TRUE(h.window.keysPassedOn.empty());
    EXPECT_EQ(h.button->ShownFace(), c.face);
    EXPECT_EQ(h.button->IsDown(), c.isDown);
}

INSTANTIATE_TEST_SUITE_P(
    Input, IButtonBehaviour,
    ::testing::Values(
        ButtonCase{"LeftClick",
                   [](Harness& h) {
                       Press(h.button, kInside);
                       EXPECT_EQ(h.button->ShownFace(), ButtonFace::Down);
                       EXPECT_TRUE(h.button->IsDown());
                       Release(h.button, kInside);
                       EXPECT_TRUE(h.button->ClickArmed());
                   },
                   1, 1, 1, 0, 0, ButtonFace::Focus, false},
        ButtonCase{"PressSlideOffSlideOnRelease",
                   [](Harness& h) {
                       Press(h.button, kInside);
                       MoveHeld(h.button, kOutside);
                       EXPECT_EQ(h.button->ShownFace(), ButtonFace::Focus);
                       EXPECT_FALSE(h.button->IsDown());
                       MoveHeld(h.button, kInside);
                       EXPECT_EQ(h.button->ShownFace(), ButtonFace::Down);
                       EXPECT_TRUE(h.button->IsDown());
                       Release(h.button, kInside);
                   },
                   1, 1, 1, 0, 0, ButtonFace::Focus, false},
        ButtonCase{"ReleaseOutside",
                   [](Harness& h) {
                       Press(h.button, kInside);
                       MoveHeld(h.button, kOutside);
                       Release(h.button, kOutside);
                   },
                   0, 1, 1, 0, 0, ButtonFace::Focus, false},
        ButtonCase{"RightClickNeverClicks",
                   [](Harness& h) {
                       Press(h.button, kInside, Qt::RightButton);
                       EXPECT_NE(h.button->ShownFace(), ButtonFace::Down);
                       Release(h.button, kInside, Qt::RightButton);
                       EXPECT_FALSE(h.button->ClickArmed());
                       EXPECT_EQ(h.mouseDownButtons, std::vector<int>{2});
                   },
                   0, 1, 1, 0, 0, ButtonFace::Focus, false},
        ButtonCase{"LeftClickAfterRightClick",
                   [](Harness& h) {
                       Press(h.button, kInside, Qt::RightButton);
                       Release(h.button, kInside, Qt::RightButton);
                       Press(h.button, kInside);
                       Release(h.button, kInside);
                   },
                   1, 2, 2, 0, 0, ButtonFace::Focus, false},
        ButtonCase{"TwoQuickClicksAreTwoClicks",
                   [](Harness& h) {
                       Press(h.button, kInside);
                       Release(h.button, kInside);
                       DoubleClickPress(h.button, kInside);
                       Release(h.button, kInside);
                   },
                   2, 2, 2, 0, 0, ButtonFace::Focus, false},
        ButtonCase{"EnterClicksOnKeyUp",
                   [](Harness& h) {
                       QTest::keyPress(h.button, Qt::Key_Return);
                       EXPECT_EQ(h.clicks, 0);
                       QTest::keyRelease(h.button, Qt::Key_Return);
                   },
                   1, 0, 0, 1, 1, ButtonFace::Focus, false},
        ButtonCase{"ShiftEnterDoesNotClick",
                   [](Harness& h) { QTest::keyClick(h.button, Qt::Key_Return, Qt::ShiftModifier); },
                   0, 0, 0, 1, 1, ButtonFace::Focus, false},
        ButtonCase{"SpaceShowsPressedThenClicksOnRelease",
                   [](Harness& h) {
                       QTest::keyPress(h.button, Qt::Key_Space);
                       EXPECT_EQ(h.button->ShownFace(), ButtonFace::Down);
                       EXPECT_TRUE(h.button->IsDown());
                       EXPECT_EQ(h.clicks, 0);
                       QTest::keyRelease(h.button, Qt::Key_Space);
                   },
                   1, 0, 0, 1, 1, ButtonFace::Focus, false},
        ButtonCase{"HeldSpaceClicksOnce",
                   [](Harness& h) {
                       QTest::keyPress(h.button, Qt::Key_Space);
                       // Key repeat: more presses, and releases marked as repeats.
                       for (int i = 0; i < 3; ++i) {
                           QTest::simulateEvent(h.button, false, Qt::Key_Space, {}, " ", true);
                           QTest::simulateEvent(h.button, true, Qt::Key_Space, {}, " ", true);
                       }
                       EXPECT_EQ(h.clicks, 0);
                       QTest::keyRelease(h.button, Qt::Key_Space);
                   },
                   1, 0, 0, 4, 4, ButtonFace::Focus, false},
        ButtonCase{"AltSpaceNeitherPressesNorClicks",
                   [](Harness& h) {
                       QTest::keyPress(h.button, Qt::Key_Space, Qt::AltModifier);
                       EXPECT_NE(h.button->ShownFace(), ButtonFace::Down);
                       QTest::keyRelease(h.button, Qt::Key_Space, Qt::AltModifier);
                   },
                   0, 0, 0, 1, 1, ButtonFace::Focus, false},
        // Alt released before Space, where no window manager takes Alt+Space.
        ButtonCase{"AltSpaceReleasedAltFirstDoesNotClick",
                   [](Harness& h) {
                       QTest::keyPress(h.button, Qt::Key_Space, Qt::AltModifier);
                       QTest::keyRelease(h.button, Qt::Key_Space, {});
                       // The next Space is an ordinary one again.
                       QTest::keyClick(h.button, Qt::Key_Space);
                   },
                   1, 0, 0, 2, 2, ButtonFace::Focus, false},
        ButtonCase{"ShiftRightKeepsTheFocus",
                   [](Harness& h) {
                       QTest::keyClick(h.button, Qt::Key_Right, Qt::ShiftModifier);
                       QApplication::processEvents();
                       EXPECT_TRUE(h.button->hasFocus());
                   },
                   0, 0, 0, 1, 1, ButtonFace::Focus, false}),
    [](const auto& p) { return std::string(p.param.name); });

struct FocusCase {
    const char* name;
    Qt::Key key;
    bool forward;
};

class ArrowKeysMoveFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(ArrowKeysMoveFocus, ToTheNextOrPreviousControl) {
    Harness h;
    QTest::keyClick(h.button, GetParam().key);
    QApplication::processEvents();
    EXPECT_TRUE((GetParam().forward ? h.after : h.before)->hasFocus());
    // The arrow moved the focus and went no further.
    EXPECT_TRUE(h.window.keysPassedOn.empty());
    EXPECT_EQ(h.clicks, 0);
    // The button that lost the focus shows its normal picture.
    EXPECT_EQ(h.button->ShownFace(), ButtonFace::Normal);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowKeysMoveFocus,
                         ::testing::Values(FocusCase{"Right", Qt::Key_Right, true},
                                           FocusCase{"Down", Qt::Key_Down, true},
                                           FocusCase{"Left", Qt::Key_Left, false},
                                           FocusCase{"Up", Qt::Key_Up, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(IButtonFocus, TabMovesFocusAndPicturesFollow) {
    Harness h;
    EXPECT_EQ(h.button->ShownFace(), ButtonFace::Focus);
    EXPECT_EQ(h.after->ShownFace(), ButtonFace::Normal);
    QTest::keyClick(h.button, Qt::Key_Tab);
    EXPECT_TRUE(h.after->hasFocus());
    EXPECT_EQ(h.after->ShownFace(), ButtonFace::Focus);
    QTest::keyClick(h.after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(h.button->hasFocus());
}

TEST(IButtonPictures, ReadingPictureGivesTheNormalPictureWhileAnotherShows) {
    Harness h;
    Press(h.button, kInside);
    EXPECT_EQ(h.button->ShownPicture().cacheKey(), h.button->PictureDown().cacheKey());
    EXPECT_NE(h.button->Picture().cacheKey(), h.button->ShownPicture().cacheKey());
    Release(h.button, kInside);
}

TEST(IButtonPictures, TheButtonTakesTheSizeOfThePictureShown) {
    Harness h;
    h.button->SetPictureDown(Solid(40, 24, Qt::green));
    Press(h.button, kInside);
    EXPECT_EQ(h.button->size(), QSize(40, 24));
    Release(h.button, kInside);
    EXPECT_EQ(h.button->size(), QSize(30, 20));
    // No picture: the size stays, the button still takes the mouse.
    h.button->SetPicture(QPixmap());
    h.button->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(h.button->size(), QSize(30, 20));
}

// ---- CaptionButton --------------------------------------------------------------

struct NFHarness {
    QWidget window;
    CaptionButton* button;
    int clicks = 0, mouseDowns = 0, mouseUps = 0;
    NFHarness() {
        window.resize(100, 60);
        button = new CaptionButton(&window);
        button->SetPictureDown(Solid(18, 16, Qt::green));
        button->SetPicture(Solid(18, 16, Qt::red));
        QObject::connect(button, &CaptionButton::Click, [this] { ++clicks; });
        QObject::connect(button, &CaptionButton::MouseDown,
                         [this](int, int, double, double) { ++mouseDowns; });
        QObject::connect(button, &CaptionButton::MouseUp,
                         [this](int, Qt::KeyboardModifiers, double, double) { ++mouseUps; });
        window.show();
    }
};

struct NFCase {
    const char* name;
    std::function<void(NFHarness&)> steps;
    int clicks;
    int mouseDowns;
    int mouseUps;
};

class IButtonNFBehaviour : public ::testing::TestWithParam<NFCase> {};

TEST_P(IButtonNFBehaviour, ReactsToTheLeftButtonOnly) {
    NFHarness h;
    GetParam().steps(h);
    EXPECT_EQ(h.clicks, GetParam().clicks);
    EXPECT_EQ(h.mouseDowns, GetParam().mouseDowns);
    EXPECT_EQ(h.mouseUps, GetParam().mouseUps);
    EXPECT_EQ(h.button->ShownFace(), ButtonFace::Normal);
    EXPECT_FALSE(h.button->IsDown());
}

const QPoint kNFOutside(30, 5);

INSTANTIATE_TEST_SUITE_P(
    Input, IButtonNFBehaviour,
    ::testing::Values(NFCase{"LeftClick",
                             [](NFHarness& h) {
                                 Press(h.button, kInside);
                                 EXPECT_EQ(h.button->ShownFace(), ButtonFace::Down);
                                 Release(h.button, kInside);
                             },
                             1, 1, 1},
                      NFCase{"SlideOffAndBackOn",
                             [](NFHarness& h) {
                                 Press(h.button, kInside);
                                 MoveHeld(h.button, kNFOutside);
                                 EXPECT_EQ(h.button->ShownFace(), ButtonFace::Normal);
                                 MoveHeld(h.button, kInside);
                                 EXPECT_EQ(h.button->ShownFace(), ButtonFace::Down);
                                 Release(h.button, kInside);
                             },
                             1, 1, 1},
                      NFCase{"ReleaseOutside",
                             [](NFHarness& h) {
                                 Press(h.button, kInside);
                                 MoveHeld(h.button, kNFOutside);
                                 Release(h.button, kNFOutside);
                             },
                             0, 1, 1},
                      NFCase{"RightClick",
                             [](NFHarness& h) {
                                 Press(h.button, kInside, Qt::RightButton);
                                 Release(h.button, kInside, Qt::RightButton);
                             },
                             0, 1, 1},
                      NFCase{"TwoQuickClicks",
                             [](NFHarness& h) {
                                 Press(h.button, kInside);
                                 Release(h.button, kInside);
                                 DoubleClickPress(h.button, kInside);
                                 Release(h.button, kInside);
                             },
                             2, 2, 2},
                      NFCase{"KeysDoNothing",
                             [](NFHarness& h) {
                                 QTest::keyClick(h.button, Qt::Key_Space);
                                 QTest::keyClick(h.button, Qt::Key_Return);
                                 EXPECT_FALSE(h.button->hasFocus());
                             },
                             0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- hit test ----------------------------------------------------------------

struct HitCase {
    const char* name;
    double x, y; // twips, on a 450 x 300 twip button
    bool inside;
};

class HitTestEdges : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestEdges, RightEdgeOutBottomEdgeIn) {
    EXPECT_EQ(PictureButtonBase::HitTest(GetParam().x, GetParam().y, 450, 300), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, HitTestEdges,
                         ::testing::Values(HitCase{"TopLeft", 0, 0, true},
                                           HitCase{"JustLeftOfRightEdge", 449.9, 10, true},
                                           HitCase{"RightEdge", 450, 10, false},
                                           HitCase{"BottomEdge", 10, 300, true},
                                           HitCase{"BelowBottomEdge", 10, 300.1, false},
                                           HitCase{"LeftOfLeftEdge", -0.1, 10, false},
                                           HitCase{"AboveTopEdge", 10, -0.1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The same edges with the mouse: moving onto the bottom edge pixel keeps the
// button pressed, moving onto the right edge pixel lifts it.
TEST(HitTestEdges, MouseOnEdgesOfAPressedButton) {
    Harness h;
    Press(h.button, kInside);
    MoveHeld(h.button, QPoint(5, 20)); // Y = 300 twips = height
    EXPECT_TRUE(h.button->IsDown());
    MoveHeld(h.button, QPoint(30, 5)); // X = 450 twips = width
    EXPECT_FALSE(h.button->IsDown());
    Release(h.button, QPoint(30, 5));
    EXPECT_EQ(h.clicks, 0);
}

} // namespace
} // namespace kestrel::ui
