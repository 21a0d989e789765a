// Window-level keys: with key preview a window sees the keys of the control
// with the focus first, once each, and can keep a key from the control.
#include "tests/ui/TestPictures.h"
#include "ui/Form.h"
#include "ui/PictureButton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using namespace test;

class PreviewForm : public Form {
  public:
    PreviewForm() : Form(ScreenMetrics::Standard()) {
        FormDesign d{.Name = "frmKeys", .Width = 3000, .Height = 1500};
        d.Controls = {{.Name = "dealButton",
                       .Kind = ControlKind::PictureButton,
                       .Left = 150,
                       .Top = 150,
                       .TabIndex = 0,
                       .Picture = "b"},
                      {.Name = "betUpButton",
                       .Kind = ControlKind::PictureButton,
                       .Left = 1500,
                       .Top = 150,
                       .TabIndex = 1,
                       .Picture = "b"}};
        LoadDesign(d, Source({{"b", Solid(40, 20, Qt::gray)}}));
        SetKeyPreview(true);
    }
    std::vector<std::pair<int, int>> downs, ups;
    std::vector<int> presses;
    int swallow = -1; // a key code the window keeps from the control

  protected:
    void PreviewKeyDown(int& keyCode, int shift) override {
        downs.push_back({keyCode, shift});
        if (keyCode == swallow)
            keyCode = 0;
    }
    void PreviewKeyPress(int& keyAscii) override { presses.push_back(keyAscii); }
    void PreviewKeyUp(int& keyCode, int shift) override { ups.push_back({keyCode, shift}); }
};

struct PreviewFixture : ::testing::Test {
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        deal = form.Ctl<PictureButton>("dealButton");
        deal->setFocus();
        QObject::connect(deal, &PictureButton::KeyDown,
                         [this](int k, int) { buttonDowns.push_back(k); });
    }
    PreviewForm form;
    PictureButton* deal = nullptr;
    std::vector<int> buttonDowns;
};

TEST_F(PreviewFixture, TheWindowSeesEachKeyOnceBeforeTheControl) {
    QTest::keyClick(deal, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(deal, Qt::Key_3, {});
    EXPECT_EQ(form.downs, (std::vector<std::pair<int, int>>{{17, 2}, {38, 2}, {51, 0}}));
    EXPECT_EQ(form.presses, std::vector<int>{51});
    EXPECT_EQ(form.ups, (std::vector<std::pair<int, int>>{{38, 2}, {17, 0}, {51, 0}}));
    // The control still got its keys.
    EXPECT_EQ(buttonDowns, (std::vector<int>{17, 38, 51}));
}

TEST_F(PreviewFixture, AKeyTheWindowKeepsDoesNotReachTheControl) {
    form.swallow = 123;
    QTest::keyClick(deal, Qt::Key_F12);
    EXPECT_EQ(form.downs.size(), 1u);
    EXPECT_TRUE(buttonDowns.empty());
}

TEST_F(PreviewFixture, KeyRepeatGivesOneKeyUp) {
    QTest::keyPress(deal, Qt::Key_F12);
    QTest::simulateEvent(deal, false, Qt::Key_F12, {}, QString(), true);
    QTest::simulateEvent(deal, true, Qt::Key_F12, {}, QString(), true);
    QTest::keyRelease(deal, Qt::Key_F12);
    EXPECT_EQ(form.downs.size(), 2u);
    EXPECT_EQ(form.ups.size(), 1u);
}

TEST_F(PreviewFixture, TabStillMovesTheFocus) {
    QTest::keyClick(deal, Qt::Key_Tab);
    EXPECT_TRUE(form.Ctl<PictureButton>("betUpButton")->hasFocus());
    EXPECT_TRUE(form.downs.empty());
}

} // namespace
} // namespace kestrel::ui
