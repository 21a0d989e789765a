// The options dialog through its real controls: what it opens with, what OK,
// Cancel and the close button write, the rows' pictures and labels following
// clicks, keys and the focus, and the card back chosen through the chooser.
#include "dialogs/OptionsDialog.h"

#include "dialogs/CardBackDialog.h"
#include "tests/dialogs/DialogFixture.h"
#include "dialogs/Dialogs.h"

#include <array>
#include <vector>

namespace kestrel::dialogs {
namespace {

using namespace test;

// Every row: its value control and its label.
struct Row {
    const char* control;
    const char* label;
};
constexpr std::array<Row, 8> kRows = {{{"oSpeed1", "lblSpeed1"},
                                       {"oSpeed2", "lblSpeed2"},
                                       {"oSpeed3", "lblSpeed3"},
                                       {"cSound1", "lblSound1"},
                                       {"cSound2", "lblSound2"},
                                       {"cLabels", "lblLabels"},
                                       {"cFlash", "lblFlash"},
                                       {"cStats", "lblStats"}}};

// The labels shown amber; every other row label must be navy.
std::vector<QString> AmberLabels(const OptionsDialog& d) {
    std::vector<QString> amber;
    for (const Row& row : kRows) {
        const uint32_t colour = d.Ctl<ui::Label>(row.label)->ForeColor();
        if (colour == kFocusLabelColour)
            amber.push_back(row.label);
        else
            EXPECT_EQ(colour, kLabelColour) << row.label;
    }
    return amber;
}

// The label of the row whose value control has the focus ("" for none).
QString FocusedRowLabel() {
    QWidget* focus = QApplication::focusWidget();
    for (const Row& row : kRows) {
        if (focus && focus->objectName() == QLatin1String(row.control))
            return row.label;
    }
    return {};
}

std::vector<QString> Expected(const QString& label) {
    return label.isEmpty() ? std::vector<QString>{} : std::vector<QString>{label};
}

bool ShowsCheck(const OptionsDialog& d, const char* image, bool ticked) {
    return SamePicture(d.Ctl<ui::Image>(image)->Picture(),
                       kestrel::Picture(ticked ? "dialogs/check_1" : "dialogs/check_0"));
}

// The speed pictures show `selected` (1..3) as the dotted one; 0: none.
bool ShowsSpeed(const OptionsDialog& d, int selected) {
    for (int n = 1; n <= 3; ++n) {
        const QPixmap want =
            kestrel::Picture(n == selected ? "dialogs/option_1" : "dialogs/option_0");
        if (!SamePicture(d.Ctl<ui::Image>(QStringLiteral("optSpeed%1").arg(n))->Picture(), want))
            return false;
    }
    return true;
}

int SelectedSpeed(const OptionsDialog& d) {
    int selected = 0;
    for (int n = 1; n <= 3; ++n) {
        if (d.Ctl<ui::OptionButton>(QStringLiteral("oSpeed%1").arg(n))->isChecked()) {
            EXPECT_EQ(selected, 0) << "two speeds selected";
            selected = n;
        }
    }
    return selected;
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

class OptionsDialogTest : public DialogTest {
  protected:
    // Opens the options dialog over the table and runs `inside` while it is open.
    void Open(std::function<void(OptionsDialog&)> inside) {
        bool ran = false;
        WhenOpen<OptionsDialog>([&](OptionsDialog& d) {
            ran = true;
            inside(d);
        });
        ShowOptions(owner, deps);
        EXPECT_TRUE(ran);
    }
};

// ---- OK without changes ------------------------------------------------------

struct Settings {
    const char* name;
    int16_t cardSpeed;
    bool cardLabels, flashLED, statsOnExit, flip, coinPayoff;
    int16_t cardBack;
};

void PrintTo(const Settings& s, std::ostream* os) {
    *os << s.name;
}

class OkKeepsSettings : public OptionsDialogTest, public ::testing::WithParamInterface<Settings> {};

TEST_P(OkKeepsSettings, OpensWithTheValuesAndOkWritesThemBackUnchanged) {
    const Settings& s = GetParam();
    vars.CardSpeed = s.cardSpeed;
    vars.CardLabels = s.cardLabels;
    vars.FlashLED = s.flashLED;
    vars.StatsOnExit = s.statsOnExit;
    vars.Flip = s.flip;
    vars.CoinPayoff = s.coinPayoff;
    vars.CardBack = s.cardBack;
    vars.Credits = -40;
    vars.HandsPlayed = 9;
    const PlayerVariables before = vars;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(FocusName(), "cmdOK");
        EXPECT_TRUE(AmberLabels(d).empty());
        EXPECT_EQ(SelectedSpeed(d), s.cardSpeed + 1);
        EXPECT_TRUE(ShowsSpeed(d, s.cardSpeed + 1));
        EXPECT_TRUE(ShowsCheck(d, "ckLabels", s.cardLabels));
        EXPECT_TRUE(ShowsCheck(d, "ckFlash", s.flashLED));
        EXPECT_TRUE(ShowsCheck(d, "ckStats", s.statsOnExit));
        EXPECT_TRUE(ShowsCheck(d, "ckSound1", s.flip));
        EXPECT_TRUE(ShowsCheck(d, "ckSound2", s.coinPayoff));
        EXPECT_TRUE(SamePicture(d.Ctl<ui::ImgTrans>("CardSample")->Picture(),
                                MyCards::Instance().CardBack(s.cardBack)));
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
        EXPECT_TRUE(d.IsUnloaded());
    });
    EXPECT_EQ(vars.CardSpeed, before.CardSpeed);
    EXPECT_EQ(vars.CardLabels, before.CardLabels);
    EXPECT_EQ(vars.FlashLED, before.FlashLED);
    EXPECT_EQ(vars.StatsOnExit, before.StatsOnExit);
    EXPECT_EQ(vars.Flip, before.Flip);
    EXPECT_EQ(vars.CoinPayoff, before.CoinPayoff);
    EXPECT_EQ(vars.CardBack, before.CardBack);
    EXPECT_EQ(vars.Credits, before.Credits);
    EXPECT_EQ(vars.HandsPlayed, before.HandsPlayed);
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, OkKeepsSettings,
    ::testing::Values(Settings{"AllOffSlow", 0, false, false, false, false, false, 0},
                      Settings{"AllOnFast", 2, true, true, true, true, true, 1},
                      Settings{"MixedMedium", 1, true, false, true, false, true, 0},
                      Settings{"OtherMixSlow", 0, false, true, false, true, false, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Closing ------------------------------------------------------------------

struct ClosingCase {
    const char* name;
    const char* control;
    bool applies;
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosingWays : public OptionsDialogTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingWays, OnlyOkWritesTheEdits) {
    vars.CardSpeed = 0;
    Open([&](OptionsDialog& d) {
        ClickOn(d.Ctl<ui::Label>("lblStats"));
        ClickOn(d.Ctl<ui::Label>("lblSound1"));
        ClickOn(d.Ctl<ui::Label>("lblSpeed3"));
        EXPECT_TRUE(d.Ctl<ui::CheckBox>("cStats")->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "ckStats", true));
        if (std::string(GetParam().control) == "Escape")
            KeyToFocus(Qt::Key_Escape);
        else
            ClickOn(d.findChild<QWidget*>(GetParam().control));
        EXPECT_TRUE(d.IsUnloaded());
    });
    const bool applied = GetParam().applies;
    EXPECT_EQ(vars.StatsOnExit, applied);
    EXPECT_EQ(vars.Flip, applied);
    EXPECT_EQ(vars.CardSpeed, applied ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosingWays,
                         ::testing::Values(ClosingCase{"Ok", "cmdOK", true},
                                           ClosingCase{"Cancel", "cmdExit", false},
                                           ClosingCase{"CloseButton", "tbClose", false},
                                           ClosingCase{"EscapeKey", "Escape", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Rows, labels and focus ------------------------------------------------------

TEST_F(OptionsDialogTest, ClickingALabelFlipsItsRowAndPutsTheFocusThere) {
    Open([&](OptionsDialog& d) {
        auto* box = d.Ctl<ui::CheckBox>("cSound2");
        ClickOn(d.Ctl<ui::Label>("lblSound2"));
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "ckSound2", true));
        EXPECT_EQ(FocusName(), "cSound2");
        EXPECT_EQ(AmberLabels(d), Expected("lblSound2"));
        ClickOn(d.Ctl<ui::Label>("lblSound2"));
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "ckSound2", false));
        EXPECT_EQ(FocusName(), "cSound2");
        EXPECT_EQ(AmberLabels(d), Expected("lblSound2"));
        // The picture beside the label does the same, and the amber follows.
        ClickOn(d.Ctl<ui::Image>("ckFlash"));
        EXPECT_TRUE(d.Ctl<ui::CheckBox>("cFlash")->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "ckFlash", true));
        EXPECT_EQ(AmberLabels(d), Expected("lblFlash"));
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
    });
    EXPECT_FALSE(vars.CoinPayoff);
    EXPECT_TRUE(vars.FlashLED);
}

TEST_F(OptionsDialogTest, TabbingVisitsTheStopsInOrderWithOnlyTheFocusedRowAmber) {
    vars.CardSpeed = 1;
    Open([&](OptionsDialog& d) {
        const std::vector<QString> order = {"cmdExit", "oSpeed2", "cSound1", "cSound2", "cmdChange",
                                            "cLabels", "cFlash",  "cStats",  "cmdOK",   "cmdExit"};
        ASSERT_EQ(FocusName(), "cmdOK");
        for (const QString& stop : order) {
            KeyToFocus(Qt::Key_Tab);
            EXPECT_EQ(FocusName(), stop);
            EXPECT_EQ(AmberLabels(d), Expected(FocusedRowLabel())) << stop.toStdString();
        }
        // And back.
        KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(), "cStats");
        EXPECT_EQ(AmberLabels(d), Expected("lblStats"));
    });
}

TEST_F(OptionsDialogTest, TheValueControlsAreOutOfSightButTakeTheFocus) {
    Open([&](OptionsDialog& d) {
        for (const Row& row : kRows) {
            auto* control = d.findChild<QWidget*>(row.control);
            ASSERT_NE(control, nullptr) << row.control;
            const QRect onWindow(control->mapTo(&d, QPoint(0, 0)), control->size());
            EXPECT_FALSE(onWindow.intersects(d.rect())) << row.control;
            EXPECT_TRUE(control->isVisible()) << row.control;
            EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << row.control;
        }
    });
}

// ---- Card speed -------------------------------------------------------------------

TEST_F(OptionsDialogTest, FastOpensSelectedAndTheSlowLabelSelectsSlow) {
    vars.CardSpeed = 2;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(SelectedSpeed(d), 3);
        EXPECT_TRUE(ShowsSpeed(d, 3));
        ClickOn(d.Ctl<ui::Label>("lblSpeed1"));
        EXPECT_EQ(SelectedSpeed(d), 1);
        EXPECT_TRUE(ShowsSpeed(d, 1));
        EXPECT_EQ(FocusName(), "oSpeed1");
        EXPECT_EQ(AmberLabels(d), Expected("lblSpeed1"));
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
    });
    EXPECT_EQ(vars.CardSpeed, 0);
}

TEST_F(OptionsDialogTest, AnUnknownSpeedShowsNoSelectionAndOkKeepsIt) {
    vars.CardSpeed = 7;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(SelectedSpeed(d), 0);
        EXPECT_TRUE(ShowsSpeed(d, 0));
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
    });
    EXPECT_EQ(vars.CardSpeed, 7);
}

TEST_F(OptionsDialogTest, TabbingIntoASpeedGroupWithNoSelectionSelectsTheOptionReached) {
    vars.CardSpeed = 7;
    Open([&](OptionsDialog& d) {
        KeyToFocus(Qt::Key_Tab);
        KeyToFocus(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "oSpeed1");
        EXPECT_EQ(SelectedSpeed(d), 1);
        EXPECT_TRUE(ShowsSpeed(d, 1));
        EXPECT_EQ(AmberLabels(d), Expected("lblSpeed1"));
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
    });
    EXPECT_EQ(vars.CardSpeed, 0);
}

TEST_F(OptionsDialogTest, ArrowKeysMoveRoundTheSpeedGroup) {
    vars.CardSpeed = 1;
    Open([&](OptionsDialog& d) {
        KeyToFocus(Qt::Key_Tab);
        KeyToFocus(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "oSpeed2");
        const std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Down, 3},
                                                            {Qt::Key_Down, 1},
                                                            {Qt::Key_Up, 3},
                                                            {Qt::Key_Left, 2},
                                                            {Qt::Key_Right, 3}};
        for (const auto& [key, selected] : steps) {
            KeyToFocus(key);
            EXPECT_EQ(SelectedSpeed(d), selected);
            EXPECT_TRUE(ShowsSpeed(d, selected));
            EXPECT_EQ(FocusName(), QStringLiteral("oSpeed%1").arg(selected));
            EXPECT_EQ(AmberLabels(d), Expected(QStringLiteral("lblSpeed%1").arg(selected)));
        }
        // On a check box an arrow passes the focus on and changes no value.
        KeyToFocus(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "cSound1");
        KeyToFocus(Qt::Key_Down);
        EXPECT_EQ(FocusName(), "cSound2");
        EXPECT_FALSE(d.Ctl<ui::CheckBox>("cSound1")->isChecked());
        EXPECT_FALSE(d.Ctl<ui::CheckBox>("cSound2")->isChecked());
        EXPECT_EQ(AmberLabels(d), Expected("lblSound2"));
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
    });
    EXPECT_EQ(vars.CardSpeed, 2);
    EXPECT_FALSE(vars.Flip);
    EXPECT_FALSE(vars.CoinPayoff);
}

TEST_F(OptionsDialogTest, SpaceOnAFocusedCheckBoxFlipsItAndItsPicture) {
    Open([&](OptionsDialog& d) {
        for (int i = 0; i < 3; ++i)
            KeyToFocus(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "cSound1");
        auto* box = d.Ctl<ui::CheckBox>("cSound1");
        for (bool expected : {true, false, true}) {
            KeyToFocus(Qt::Key_Space);
            EXPECT_EQ(box->isChecked(), expected);
            EXPECT_TRUE(ShowsCheck(d, "ckSound1", expected));
            EXPECT_EQ(AmberLabels(d), Expected("lblSound1"));
        }
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
    });
    EXPECT_TRUE(vars.Flip);
}

// ---- Card back through the chooser ---------------------------------------------------

TEST_F(OptionsDialogTest, ACardBackConfirmedInTheChooserStaysWhenOptionsIsCancelled) {
    vars.CardBack = 0;
    Open([&](OptionsDialog& d) {
        auto* sample = d.Ctl<ui::ImgTrans>("CardSample");
        EXPECT_TRUE(SamePicture(sample->Picture(), MyCards::Instance().CardBack(0)));
        bool chose = false;
        WhenOpen<CardBackDialog>([&](CardBackDialog& chooser) {
            chose = true;
            ClickOn(chooser.Ctl<ui::ImgTrans>("CardBack", 1));
            EXPECT_EQ(vars.CardBack, 0); // nothing stored before OK
            ClickOn(chooser.Ctl<ui::IButton>("cmdOK"));
            EXPECT_TRUE(chooser.IsUnloaded());
        });
        ClickOn(d.Ctl<ui::IButton>("cmdChange"));
        EXPECT_TRUE(chose);
        EXPECT_EQ(vars.CardBack, 1);
        EXPECT_TRUE(SamePicture(sample->Picture(), MyCards::Instance().CardBack(1)));
        ClickOn(d.Ctl<ui::IButton>("cmdExit"));
    });
    EXPECT_EQ(vars.CardBack, 1);
}

class ChooserDiscards : public OptionsDialogTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(ChooserDiscards, TheChoiceAndTheOptionsSampleStayAsTheyWere) {
    vars.CardBack = 0;
    Open([&](OptionsDialog& d) {
        WhenOpen<CardBackDialog>([&](CardBackDialog& chooser) {
            ClickOn(chooser.Ctl<ui::ImgTrans>("CardBack", 1));
            ClickOn(chooser.findChild<QWidget*>(GetParam()));
            EXPECT_TRUE(chooser.IsUnloaded());
        });
        ClickOn(d.Ctl<ui::IButton>("cmdChange"));
        EXPECT_TRUE(SamePicture(d.Ctl<ui::ImgTrans>("CardSample")->Picture(),
                                MyCards::Instance().CardBack(0)));
        ClickOn(d.Ctl<ui::IButton>("cmdOK"));
    });
    EXPECT_EQ(vars.CardBack, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChooserDiscards, ::testing::Values("cmdExit", "tbClose"),
                         [](const auto& p) { return std::string(p.param); });

// ---- Caption strip, focus hook, help --------------------------------------------------

TEST_F(OptionsDialogTest, EachOpenDialogHoldsTheHookWhileItsOwnersLookInactive) {
    int steps = 0;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(d.Ctl<ui::Label>("FormCaption")->Caption(), "Brindle Options");
        EXPECT_EQ(d.windowTitle(), "Brindle Options");
        EXPECT_EQ(hook.Hooked(), &d);
        EXPECT_TRUE(d.CaptionActive());
        EXPECT_FALSE(owner.CaptionActive());
        WhenOpen<CardBackDialog>([&](CardBackDialog& chooser) {
            ++steps;
            EXPECT_EQ(hook.Hooked(), &chooser);
            EXPECT_TRUE(chooser.CaptionActive());
            EXPECT_FALSE(d.CaptionActive());
            EXPECT_FALSE(owner.CaptionActive());
            ClickOn(chooser.Ctl<ui::IButton>("cmdExit"));
        });
        ClickOn(d.Ctl<ui::IButton>("cmdChange"));
        ++steps;
        EXPECT_EQ(hook.Hooked(), &d);
        EXPECT_TRUE(d.CaptionActive());
        EXPECT_FALSE(owner.CaptionActive());
        ClickOn(d.Ctl<ui::IButton>("cmdExit"));
    });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(hook.Hooked(), &owner);
    EXPECT_TRUE(owner.CaptionActive());
}

} // namespace
} // namespace kestrel::dialogs
