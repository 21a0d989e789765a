// SPDX-License-Identifier: GPL-3.0-or-later
// The card-back chooser: clicks and keys move the choice and the sample, OK
// stores it, Cancel and the close button store nothing.
#include "dialogs/CardBackDialog.h"

#include "tests/dialogs/DialogFixture.h"

#include <QAccessible>
#include <QKeyEvent>
#include <optional>
#include <vector>

namespace kestrel::dialogs {
namespace {

using namespace test;

class CardBackDialogTest : public DialogTest {
  protected:
    // Opens the chooser over the table and runs `inside` while it is open.
    void Open(std::function<void(CardBackDialog&)> inside) {
        bool ran = false;
        WhenOpen<CardBackDialog>([&](CardBackDialog& d) {
            ran = true;
            inside(d);
        });
        owner.ShowModalDialog(std::make_unique<CardBackDialog>(
            deps, [this](int cardBack) { stored.push_back(cardBack); }));
        UntilModalClosed();
        EXPECT_TRUE(ran);
    }
    // The sample shows the design it remembers.
    static void ExpectSample(const CardBackDialog& d, const char* tag) {
        EXPECT_EQ(d.SampleTag(), tag);
        EXPECT_TRUE(SamePicture(d.Ctl<ui::TransparentPicture>("cardBackSample")->Picture(),
                                MyCards::Instance().CardBack(QString(tag).toInt())))
            << tag;
    }
    std::vector<int> stored; // what OK handed to the options dialog
};

TEST_F(CardBackDialogTest, ShowsBothDesignsAndTheCurrentOneAsSample) {
    settings.cardBack = 1;
    Open([&](CardBackDialog& d) {
        EXPECT_EQ(d.Ctl<ui::Label>("captionText")->Caption(), "Brindle - Select Card Back");
        EXPECT_EQ(d.windowTitle(), "Brindle - Select Card Back");
        for (int k = 0; k <= 1; ++k) {
            EXPECT_TRUE(SamePicture(d.Ctl<ui::TransparentPicture>("cardBackDesign", k)->Picture(),
                                    MyCards::Instance().CardBack(k)));
        }
        ExpectSample(d, "1");
        ClickOn(d.Ctl<ui::TransparentPicture>("cardBackDesign", 0));
        ExpectSample(d, "0");
        EXPECT_EQ(settings.cardBack, 1);
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings.cardBack, 0);
    EXPECT_EQ(stored, std::vector<int>{0});
}

// ---- OK without a choice ----------------------------------------------------------

struct KeepCase {
    const char* name;
    int16_t cardBack;
    int16_t stored;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class OkWithoutChoosing : public CardBackDialogTest,
                          public ::testing::WithParamInterface<KeepCase> {};

TEST_P(OkWithoutChoosing, StoresTheDesignItOpenedWith) {
    settings.cardBack = GetParam().cardBack;
    Open([&](CardBackDialog& d) { ClickOn(d.Ctl<ui::PictureButton>("okButton")); });
    EXPECT_EQ(settings.cardBack, GetParam().stored);
    EXPECT_EQ(stored, std::vector<int>{GetParam().stored});
}

// A value with no design of its own (start-up never lets one through) is
// stored as design 0.
INSTANTIATE_TEST_SUITE_P(Designs, OkWithoutChoosing,
                         ::testing::Values(KeepCase{"Zero", 0, 0}, KeepCase{"One", 1, 1},
                                           KeepCase{"UnknownBecomesZero", 7, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Cancel and close -------------------------------------------------------------

class DiscardingWays : public CardBackDialogTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(DiscardingWays, StoreNothing) {
    settings.cardBack = 0;
    Open([&](CardBackDialog& d) {
        ClickOn(d.Ctl<ui::TransparentPicture>("cardBackDesign", 1));
        ExpectSample(d, "1");
        if (std::string(GetParam()) == "Escape")
            KeyToFocus(Qt::Key_Escape);
        else
            ClickOn(d.findChild<QWidget*>(GetParam()));
        EXPECT_TRUE(d.IsClosed());
    });
    EXPECT_EQ(settings.cardBack, 0);
    EXPECT_TRUE(stored.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, DiscardingWays,
                         ::testing::Values("cancelButton", "closeButton", "Escape"),
                         [](const auto& p) { return std::string(p.param); });

// ---- Keys -------------------------------------------------------------------------

struct KeyStep {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* sample; // the remembered design afterwards
};

struct KeyCase {
    const char* name;
    int16_t cardBack;
    std::vector<KeyStep> steps;
};

const Qt::KeyboardModifiers kNone{};
const Qt::KeyboardModifiers kCtrl(Qt::ControlModifier);
const Qt::KeyboardModifiers kCtrlPad(Qt::ControlModifier | Qt::KeypadModifier);

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class ChooserKeys : public CardBackDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ChooserKeys, MoveTheChoiceOnlyInTheirExactModifierState) {
    settings.cardBack = GetParam().cardBack;
    Open([&](CardBackDialog& d) {
        for (const KeyStep& step : GetParam().steps) {
            KeyToFocus(step.key, step.modifiers);
            ExpectSample(d, step.sample);
        }
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
    EXPECT_EQ(settings.cardBack, GetParam().cardBack); // keys alone store nothing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserKeys,
    ::testing::Values(
        KeyCase{"CtrlRightOnceThenCtrlLeft",
                0,
                {{Qt::Key_Right, kCtrl, "1"},
                 {Qt::Key_Right, kCtrl, "1"},
                 {Qt::Key_Left, kCtrl, "0"},
                 {Qt::Key_Left, kCtrl, "0"}}},
        KeyCase{"CtrlDownFromOne", 1, {{Qt::Key_Down, kCtrl, "0"}}},
        KeyCase{"CtrlUpFromZero", 0, {{Qt::Key_Up, kCtrl, "1"}}},
        KeyCase{"CtrlWithTheKeypadArrows",
                0,
                {{Qt::Key_6, kCtrlPad, "1"},
                 {Qt::Key_4, kCtrlPad, "0"},
                 {Qt::Key_8, kCtrlPad, "1"},
                 {Qt::Key_2, kCtrlPad, "0"}}},
        KeyCase{"DigitKeysWithoutModifiers", 0, {{Qt::Key_2, kNone, "1"}, {Qt::Key_1, kNone, "0"}}},
        KeyCase{"DigitKeysWithModifiersDoNothing",
                0,
                {{Qt::Key_2, Qt::ShiftModifier, "0"},
                 {Qt::Key_2, kCtrl, "0"},
                 {Qt::Key_2, Qt::AltModifier, "0"}}},
        KeyCase{"KeypadDigitsWithoutCtrlDoNothing",
                0,
                {{Qt::Key_2, Qt::KeypadModifier, "0"},
                 {Qt::Key_2, kNone, "1"},
                 {Qt::Key_1, Qt::KeypadModifier, "1"}}},
        KeyCase{"OtherModifierStatesDoNothing",
                0,
                {{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "0"},
                 {Qt::Key_Right, Qt::AltModifier, "0"},
                 {Qt::Key_Up, Qt::ShiftModifier, "0"},
                 {Qt::Key_Right, kNone, "0"},
                 {Qt::Key_Right, kCtrl, "1"}}}),
    [](const auto& p) { return std::string(p.param.name); });

// A French keyboard: the plain top-row keys type '&' and 'é', the digits
// need Shift. The keys 1 and 2 choose by their place, and Shift with them
// still does nothing, as on any layout.
TEST_F(CardBackDialogTest, DigitKeysChooseByTheirPlaceOnAnyLayout) {
    settings.cardBack = 0;
    auto physical = [](Qt::Key key, Qt::KeyboardModifiers mods, quint32 scanCode,
                       const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, mods, scanCode, 0, 0, text);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, scanCode, 0, 0, text);
        QApplication::sendEvent(focus, &release);
    };
    Open([&](CardBackDialog& d) {
        physical(Qt::Key_Eacute, {}, 11, QStringLiteral("\u00e9"));
        ExpectSample(d, "1");
        physical(Qt::Key_Ampersand, {}, 10, QStringLiteral("&"));
        ExpectSample(d, "0");
        physical(Qt::Key_2, Qt::ShiftModifier, 11, QStringLiteral("2"));
        ExpectSample(d, "0");
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

TEST_F(CardBackDialogTest, CtrlArrowsChooseWithoutMovingTheFocusOffTheButtons) {
    settings.cardBack = 0;
    Open([&](CardBackDialog& d) {
        auto* ok = d.Ctl<ui::PictureButton>("okButton");
        auto* cancel = d.Ctl<ui::PictureButton>("cancelButton");
        EXPECT_EQ(QApplication::focusWidget(), ok);
        KeyToFocus(Qt::Key_Right, kCtrl);
        ExpectSample(d, "1");
        EXPECT_EQ(QApplication::focusWidget(), ok);
        // A plain arrow moves the focus (once the keystroke it sends has
        // arrived) and chooses nothing.
        KeyToFocus(Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([cancel] { return QApplication::focusWidget() == cancel; }));
        ExpectSample(d, "1");
        KeyToFocus(Qt::Key_Left, kCtrl);
        ExpectSample(d, "0");
        EXPECT_EQ(QApplication::focusWidget(), cancel);
        ClickOn(ok);
    });
    EXPECT_EQ(settings.cardBack, 0);
}

// ---- The four-colour deck ------------------------------------------------------------

// What the chooser ends with: the switch turned (clicks on it) and the way
// it closes; only OK stores the switch, with the card back.
struct DeckCase {
    const char* name;
    bool atOpen;      // the setting as the chooser opens
    int turns;        // clicks on the switch
    const char* exit; // "okButton", "cancelButton", "closeButton" or "Escape"
    bool stored;      // the setting afterwards
};

void PrintTo(const DeckCase& c, std::ostream* os) {
    *os << c.name;
}

class FourColourDeckSwitch : public CardBackDialogTest,
                             public ::testing::WithParamInterface<DeckCase> {};

TEST_P(FourColourDeckSwitch, IsStoredByOkOnly) {
    const DeckCase& c = GetParam();
    settings.fourColourDeck = c.atOpen;
    settings.cardBack = 0;
    Open([&](CardBackDialog& d) {
        auto* box = d.Ctl<ui::CheckBox>("fourColourDeck");
        EXPECT_EQ(box->Value(), c.atOpen ? 1 : 0);
        ClickOn(d.Ctl<ui::TransparentPicture>("cardBackDesign", 1));
        for (int turn = 0; turn < c.turns; ++turn)
            ClickOn(box);
        EXPECT_EQ(box->Value() != 0, c.atOpen != (c.turns % 2 == 1));
        EXPECT_EQ(settings.fourColourDeck, c.atOpen) << "stored before the chooser closed";
        if (std::string(c.exit) == "Escape")
            KeyToFocus(Qt::Key_Escape);
        else
            ClickOn(d.findChild<QWidget*>(c.exit));
        EXPECT_TRUE(d.IsClosed());
    });
    EXPECT_EQ(settings.fourColourDeck, c.stored);
    // The card back goes with it.
    EXPECT_EQ(settings.cardBack, std::string(c.exit) == "okButton" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FourColourDeckSwitch,
    ::testing::Values(DeckCase{"TurnedOnOk", false, 1, "okButton", true},
                      DeckCase{"TurnedOffOk", true, 1, "okButton", false},
                      DeckCase{"TurnedTwiceOk", false, 2, "okButton", false},
                      DeckCase{"UntouchedOnOk", true, 0, "okButton", true},
                      DeckCase{"TurnedOnCancel", false, 1, "cancelButton", false},
                      DeckCase{"TurnedOffCancel", true, 1, "cancelButton", true},
                      DeckCase{"TurnedOnClose", false, 1, "closeButton", false},
                      DeckCase{"TurnedOnEscape", false, 1, "Escape", false}),
    [](const auto& p) { return std::string(p.param.name); });

// The sample beside the switch shows a club and a diamond in the colours the
// switch chooses, and says them.
TEST_F(CardBackDialogTest, TheDeckSampleFollowsTheSwitch) {
    settings.fourColourDeck = true;
    Open([&](CardBackDialog& d) {
        auto* box = d.Ctl<ui::CheckBox>("fourColourDeck");
        auto* sample = d.Ctl<ui::Image>("deckColoursSample");
        const QPixmap four = Picture("dialogs/suits_four_colours");
        const QPixmap two = Picture("dialogs/suits_two_colours");
        ASSERT_FALSE(four.isNull());
        ASSERT_FALSE(two.isNull());
        ASSERT_FALSE(SamePicture(four, two));
        EXPECT_TRUE(SamePicture(sample->Picture(), four));
        EXPECT_EQ(sample->accessibleName(), "Clubs green, diamonds blue");
        ClickOn(box);
        EXPECT_TRUE(SamePicture(sample->Picture(), two));
        EXPECT_EQ(sample->accessibleName(), "Clubs black, diamonds red");
        ClickOn(box);
        EXPECT_TRUE(SamePicture(sample->Picture(), four));
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

// The switch is a stop of the tab order between the designs and OK, and
// Space turns it.
TEST_F(CardBackDialogTest, TheSwitchIsReachedByTabAndTurnedBySpace) {
    settings.fourColourDeck = false;
    Open([&](CardBackDialog& d) {
        auto* box = d.Ctl<ui::CheckBox>("fourColourDeck");
        QAccessibleInterface* said = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(said, nullptr);
        EXPECT_EQ(said->text(QAccessible::Name), "Four-Colour Deck");
        EXPECT_EQ(said->role(), QAccessible::CheckBox);
        ASSERT_EQ(QApplication::focusWidget(), d.Ctl<ui::PictureButton>("okButton"));
        KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }));
        KeyToFocus(Qt::Key_Space);
        EXPECT_EQ(box->Value(), 1);
        KeyToFocus(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor(
            [&d] { return QApplication::focusWidget() == d.Ctl<ui::PictureButton>("okButton"); }));
        KeyToFocus(Qt::Key_Space);
    });
    EXPECT_TRUE(settings.fourColourDeck);
}

} // namespace
} // namespace kestrel::dialogs
