// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level keys: a window that intercepts keys sees the keys of the
// control with the focus first, once each, and can keep a key from the
// control.
#include "tests/ui/TestPictures.h"
#include "ui/Form.h"
#include "ui/PictureButton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using namespace test;

class KeyWatchingForm : public Form {
  public:
    KeyWatchingForm() : Form(ScreenMetrics::Standard()) {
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
        SetInterceptKeys(true);
    }
    using Seen = std::pair<int, Qt::KeyboardModifiers>; // Qt's key, the shifts held
    std::vector<Seen> downs, ups;
    std::vector<QString> typed;
    int swallow = 0; // a key the window keeps from the control

  protected:
    bool InterceptKeyPress(const QKeyEvent& key) override {
        downs.push_back({key.key(), key.modifiers()});
        if (!key.text().isEmpty())
            typed.push_back(key.text());
        return key.key() == swallow;
    }
    void InterceptKeyRelease(const QKeyEvent& key) override {
        ups.push_back({key.key(), key.modifiers()});
    }
};

// Notes the key presses that reach a control.
class KeyPressRecorder : public QObject {
  public:
    std::vector<int> keys;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

struct WindowKeysFirst : ::testing::Test {
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 30000));
        deal = form.Ctl<PictureButton>("dealButton");
        deal->setFocus();
        deal->installEventFilter(&buttonDowns);
    }
    KeyWatchingForm form;
    PictureButton* deal = nullptr;
    KeyPressRecorder buttonDowns;
};

constexpr Qt::KeyboardModifiers kNone;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

TEST_F(WindowKeysFirst, TheWindowSeesEachKeyOnceBeforeTheControl) {
    QTest::keyClick(deal, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(deal, Qt::Key_3, {});
    EXPECT_EQ(form.downs, (std::vector<KeyWatchingForm::Seen>{
                              {Qt::Key_Control, kCtrl}, {Qt::Key_Up, kCtrl}, {Qt::Key_3, kNone}}));
    EXPECT_EQ(form.typed, std::vector<QString>{QStringLiteral("3")});
    EXPECT_EQ(form.ups, (std::vector<KeyWatchingForm::Seen>{
                            {Qt::Key_Up, kCtrl}, {Qt::Key_Control, kNone}, {Qt::Key_3, kNone}}));
    // The control still got its keys.
    EXPECT_EQ(buttonDowns.keys, (std::vector<int>{Qt::Key_Control, Qt::Key_Up, Qt::Key_3}));
}

TEST_F(WindowKeysFirst, AKeyTheWindowKeepsDoesNotReachTheControl) {
    form.swallow = Qt::Key_F12;
    QTest::keyClick(deal, Qt::Key_F12);
    EXPECT_EQ(form.downs.size(), 1u);
    EXPECT_TRUE(buttonDowns.keys.empty());
}

TEST_F(WindowKeysFirst, KeyRepeatGivesOneKeyUp) {
    QTest::keyPress(deal, Qt::Key_F12);
    QTest::simulateEvent(deal, false, Qt::Key_F12, {}, QString(), true);
    QTest::simulateEvent(deal, true, Qt::Key_F12, {}, QString(), true);
    QTest::keyRelease(deal, Qt::Key_F12);
    EXPECT_EQ(form.downs.size(), 2u);
    EXPECT_EQ(form.ups.size(), 1u);
}

TEST_F(WindowKeysFirst, TabStillMovesTheFocus) {
    QTest::keyClick(deal, Qt::Key_Tab);
    EXPECT_TRUE(form.Ctl<PictureButton>("betUpButton")->hasFocus());
    EXPECT_TRUE(form.downs.empty());
}

} // namespace
} // namespace kestrel::ui
