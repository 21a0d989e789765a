// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog through its real controls: what it opens with, what OK,
// Cancel and the close button write, the rows' pictures and labels following
// clicks, keys and the focus, and the card back chosen through the chooser.
#include "dialogs/OptionsDialog.h"

#include "dialogs/CardBackDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/GameDialog.h"
#include "settings/GameChoice.h"
#include "settings/SettingsFile.h"
#include "tests/dialogs/DialogFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWindow>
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
constexpr std::array<Row, 8> kRows = {{{"speedValue1", "speedLabel1"},
                                       {"speedValue2", "speedLabel2"},
                                       {"speedValue3", "speedLabel3"},
                                       {"dealSoundsValue", "dealSoundsLabel"},
                                       {"coinSoundsValue", "coinSoundsLabel"},
                                       {"keyLabelsValue", "keyLabelsLabel"},
                                       {"blinkWinsValue", "blinkWinsLabel"},
                                       {"statsOnExitValue", "statsOnExitLabel"}}};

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
        if (!SamePicture(d.Ctl<ui::Image>(QStringLiteral("speedMark%1").arg(n))->Picture(), want))
            return false;
    }
    return true;
}

int SelectedSpeed(const OptionsDialog& d) {
    int selected = 0;
    for (int n = 1; n <= 3; ++n) {
        if (d.Ctl<ui::OptionButton>(QStringLiteral("speedValue%1").arg(n))->isChecked()) {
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
        UntilModalClosed();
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
    settings.cardSpeed = s.cardSpeed;
    settings.keyLabels = s.cardLabels;
    settings.blinkWins = s.flashLED;
    settings.statsOnExit = s.statsOnExit;
    settings.dealSounds = s.flip;
    settings.coinSounds = s.coinPayoff;
    settings.cardBack = s.cardBack;
    const GameSettings before = settings;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(FocusName(), "okButton");
        EXPECT_TRUE(AmberLabels(d).empty());
        EXPECT_EQ(SelectedSpeed(d), s.cardSpeed + 1);
        EXPECT_TRUE(ShowsSpeed(d, s.cardSpeed + 1));
        EXPECT_TRUE(ShowsCheck(d, "keyLabelsMark", s.cardLabels));
        EXPECT_TRUE(ShowsCheck(d, "blinkWinsMark", s.flashLED));
        EXPECT_TRUE(ShowsCheck(d, "statsOnExitMark", s.statsOnExit));
        EXPECT_TRUE(ShowsCheck(d, "dealSoundsMark", s.flip));
        EXPECT_TRUE(ShowsCheck(d, "coinSoundsMark", s.coinPayoff));
        EXPECT_TRUE(SamePicture(d.Ctl<ui::TransparentPicture>("cardBackSample")->Picture(),
                                MyCards::Instance().CardBack(s.cardBack)));
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
        EXPECT_TRUE(d.IsClosed());
    });
    EXPECT_EQ(settings, before);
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
    settings.cardSpeed = 0;
    Open([&](OptionsDialog& d) {
        ClickOn(d.Ctl<ui::Label>("statsOnExitLabel"));
        ClickOn(d.Ctl<ui::Label>("dealSoundsLabel"));
        ClickOn(d.Ctl<ui::Label>("speedLabel3"));
        EXPECT_TRUE(d.Ctl<ui::CheckBox>("statsOnExitValue")->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "statsOnExitMark", true));
        if (std::string(GetParam().control) == "Escape")
            KeyToFocus(Qt::Key_Escape);
        else
            ClickOn(d.findChild<QWidget*>(GetParam().control));
        EXPECT_TRUE(d.IsClosed());
    });
    const bool applied = GetParam().applies;
    EXPECT_EQ(settings.statsOnExit, applied);
    EXPECT_EQ(settings.dealSounds, applied);
    EXPECT_EQ(settings.cardSpeed, applied ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosingWays,
                         ::testing::Values(ClosingCase{"Ok", "okButton", true},
                                           ClosingCase{"Cancel", "cancelButton", false},
                                           ClosingCase{"CloseButton", "closeButton", false},
                                           ClosingCase{"EscapeKey", "Escape", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Rows, labels and focus ------------------------------------------------------

TEST_F(OptionsDialogTest, ClickingALabelFlipsItsRowAndPutsTheFocusThere) {
    Open([&](OptionsDialog& d) {
        auto* box = d.Ctl<ui::CheckBox>("coinSoundsValue");
        ClickOn(d.Ctl<ui::Label>("coinSoundsLabel"));
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "coinSoundsMark", true));
        EXPECT_EQ(FocusName(), "coinSoundsValue");
        EXPECT_EQ(AmberLabels(d), Expected("coinSoundsLabel"));
        ClickOn(d.Ctl<ui::Label>("coinSoundsLabel"));
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "coinSoundsMark", false));
        EXPECT_EQ(FocusName(), "coinSoundsValue");
        EXPECT_EQ(AmberLabels(d), Expected("coinSoundsLabel"));
        // The picture beside the label does the same, and the amber follows.
        ClickOn(d.Ctl<ui::Image>("blinkWinsMark"));
        EXPECT_TRUE(d.Ctl<ui::CheckBox>("blinkWinsValue")->isChecked());
        EXPECT_TRUE(ShowsCheck(d, "blinkWinsMark", true));
        EXPECT_EQ(AmberLabels(d), Expected("blinkWinsLabel"));
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_FALSE(settings.coinSounds);
    EXPECT_TRUE(settings.blinkWins);
}

TEST_F(OptionsDialogTest, TabbingVisitsTheStopsInOrderWithOnlyTheFocusedRowAmber) {
    settings.cardSpeed = 1;
    Open([&](OptionsDialog& d) {
        const std::vector<QString> order = {
            "cancelButton", "speedValue2",    "dealSoundsValue", "coinSoundsValue",
            "changeButton", "keyLabelsValue", "blinkWinsValue",  "statsOnExitValue",
            "gameButton",   "okButton",       "cancelButton"};
        ASSERT_EQ(FocusName(), "okButton");
        for (const QString& stop : order) {
            KeyToFocus(Qt::Key_Tab);
            EXPECT_EQ(FocusName(), stop);
            EXPECT_EQ(AmberLabels(d), Expected(FocusedRowLabel())) << stop.toStdString();
        }
        // And back.
        KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(), "gameButton");
        EXPECT_TRUE(AmberLabels(d).empty());
        KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(), "statsOnExitValue");
        EXPECT_EQ(AmberLabels(d), Expected("statsOnExitLabel"));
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
    settings.cardSpeed = 2;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(SelectedSpeed(d), 3);
        EXPECT_TRUE(ShowsSpeed(d, 3));
        ClickOn(d.Ctl<ui::Label>("speedLabel1"));
        EXPECT_EQ(SelectedSpeed(d), 1);
        EXPECT_TRUE(ShowsSpeed(d, 1));
        EXPECT_EQ(FocusName(), "speedValue1");
        EXPECT_EQ(AmberLabels(d), Expected("speedLabel1"));
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings.cardSpeed, 0);
}

TEST_F(OptionsDialogTest, AnUnknownSpeedShowsNoSelectionAndOkKeepsIt) {
    settings.cardSpeed = 7;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(SelectedSpeed(d), 0);
        EXPECT_TRUE(ShowsSpeed(d, 0));
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings.cardSpeed, 7);
}

TEST_F(OptionsDialogTest, TabbingIntoASpeedGroupWithNoSelectionSelectsTheOptionReached) {
    settings.cardSpeed = 7;
    Open([&](OptionsDialog& d) {
        KeyToFocus(Qt::Key_Tab);
        KeyToFocus(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "speedValue1");
        EXPECT_EQ(SelectedSpeed(d), 1);
        EXPECT_TRUE(ShowsSpeed(d, 1));
        EXPECT_EQ(AmberLabels(d), Expected("speedLabel1"));
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings.cardSpeed, 0);
}

TEST_F(OptionsDialogTest, ArrowKeysMoveRoundTheSpeedGroup) {
    settings.cardSpeed = 1;
    Open([&](OptionsDialog& d) {
        KeyToFocus(Qt::Key_Tab);
        KeyToFocus(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "speedValue2");
        const std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Down, 3},
                                                            {Qt::Key_Down, 1},
                                                            {Qt::Key_Up, 3},
                                                            {Qt::Key_Left, 2},
                                                            {Qt::Key_Right, 3}};
        for (const auto& [key, selected] : steps) {
            KeyToFocus(key);
            EXPECT_EQ(SelectedSpeed(d), selected);
            EXPECT_TRUE(ShowsSpeed(d, selected));
            EXPECT_EQ(FocusName(), QStringLiteral("speedValue%1").arg(selected));
            EXPECT_EQ(AmberLabels(d), Expected(QStringLiteral("speedLabel%1").arg(selected)));
        }
        // On a check box an arrow passes the focus on and changes no value.
        KeyToFocus(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "dealSoundsValue");
        KeyToFocus(Qt::Key_Down);
        EXPECT_EQ(FocusName(), "coinSoundsValue");
        EXPECT_FALSE(d.Ctl<ui::CheckBox>("dealSoundsValue")->isChecked());
        EXPECT_FALSE(d.Ctl<ui::CheckBox>("coinSoundsValue")->isChecked());
        EXPECT_EQ(AmberLabels(d), Expected("coinSoundsLabel"));
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings.cardSpeed, 2);
    EXPECT_FALSE(settings.dealSounds);
    EXPECT_FALSE(settings.coinSounds);
}

TEST_F(OptionsDialogTest, SpaceOnAFocusedCheckBoxFlipsItAndItsPicture) {
    Open([&](OptionsDialog& d) {
        for (int i = 0; i < 3; ++i)
            KeyToFocus(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "dealSoundsValue");
        auto* box = d.Ctl<ui::CheckBox>("dealSoundsValue");
        for (bool expected : {true, false, true}) {
            KeyToFocus(Qt::Key_Space);
            EXPECT_EQ(box->isChecked(), expected);
            EXPECT_TRUE(ShowsCheck(d, "dealSoundsMark", expected));
            EXPECT_EQ(AmberLabels(d), Expected("dealSoundsLabel"));
        }
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_TRUE(settings.dealSounds);
}

// ---- Card back through the chooser ---------------------------------------------------

TEST_F(OptionsDialogTest, ACardBackConfirmedInTheChooserStaysWhenOptionsIsCancelled) {
    settings.cardBack = 0;
    Open([&](OptionsDialog& d) {
        auto* sample = d.Ctl<ui::TransparentPicture>("cardBackSample");
        EXPECT_TRUE(SamePicture(sample->Picture(), MyCards::Instance().CardBack(0)));
        bool chose = false;
        WhenOpen<CardBackDialog>([&](CardBackDialog& chooser) {
            chose = true;
            ClickOn(chooser.Ctl<ui::TransparentPicture>("cardBackDesign", 1));
            EXPECT_EQ(settings.cardBack, 0); // nothing stored before OK
            ClickOn(chooser.Ctl<ui::PictureButton>("okButton"));
            EXPECT_TRUE(chooser.IsClosed());
        });
        ClickOn(d.Ctl<ui::PictureButton>("changeButton"));
        UntilOnTopAgain(&d);
        EXPECT_TRUE(chose);
        EXPECT_EQ(settings.cardBack, 1);
        EXPECT_TRUE(SamePicture(sample->Picture(), MyCards::Instance().CardBack(1)));
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
    EXPECT_EQ(settings.cardBack, 1);
}

class ChooserDiscards : public OptionsDialogTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(ChooserDiscards, TheChoiceAndTheOptionsSampleStayAsTheyWere) {
    settings.cardBack = 0;
    Open([&](OptionsDialog& d) {
        WhenOpen<CardBackDialog>([&](CardBackDialog& chooser) {
            ClickOn(chooser.Ctl<ui::TransparentPicture>("cardBackDesign", 1));
            ClickOn(chooser.findChild<QWidget*>(GetParam()));
            EXPECT_TRUE(chooser.IsClosed());
        });
        ClickOn(d.Ctl<ui::PictureButton>("changeButton"));
        UntilOnTopAgain(&d);
        EXPECT_TRUE(SamePicture(d.Ctl<ui::TransparentPicture>("cardBackSample")->Picture(),
                                MyCards::Instance().CardBack(0)));
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings.cardBack, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChooserDiscards, ::testing::Values("cancelButton", "closeButton"),
                         [](const auto& p) { return std::string(p.param); });

// ---- The game and its pay table through the game dialog ---------------------------

// With the settings a player starts with, the Game button is all
// that is new: it covers free ground (no other control), and shown or
// hidden it changes no pixel outside its own place.
TEST_F(OptionsDialogTest, WithDefaultSettingsTheGameButtonIsTheOnlyChangeToTheLook) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SettingsFile(QDir(folder.path()).filePath("Kestrel.ini").toStdString()).ReadInto(settings);
    Open([&](OptionsDialog& d) {
        auto* game = d.Ctl<ui::PictureButton>("gameButton");
        ASSERT_NE(game, nullptr);
        const QRect place(game->mapTo(&d, QPoint(0, 0)), game->size());
        EXPECT_TRUE(d.rect().contains(place));
        EXPECT_TRUE(SamePicture(game->Picture(), kestrel::Picture("buttons/game_normal")));
        for (const auto& control : d.Controls()) {
            QWidget* w = control->Widget();
            if (!w || w == game || !w->isVisible() || control->Name() == ui::kSkinName)
                continue;
            const QRect other(w->mapTo(&d, QPoint(0, 0)), w->size());
            EXPECT_FALSE(other.intersects(place)) << control->Name().toStdString();
        }
        const QImage shown = d.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        game->hide();
        const QImage hidden = d.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        game->show();
        ASSERT_EQ(shown.size(), hidden.size());
        int outside = 0, inside = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == hidden.pixel(x, y))
                    continue;
                ++(place.contains(x, y) ? inside : outside);
            }
        EXPECT_EQ(outside, 0) << "pixels changed outside the button";
        EXPECT_GT(inside, place.width() * place.height() / 2) << "the button is not drawn";
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

struct GameClosing {
    const char* name;
    const char* control; // of the options dialog; "Escape" for the key
    bool applies;
};

void PrintTo(const GameClosing& c, std::ostream* os) {
    *os << c.name;
}

class GameThroughOptions : public OptionsDialogTest,
                           public ::testing::WithParamInterface<GameClosing> {};

TEST_P(GameThroughOptions, TheGameDialogsChoiceReachesTheSettingsOnlyWithOptionsOk) {
    *settings.pays.Of("bonus-poker") = "1,2,3,4,5,8,25,40,80,50,4000";
    const GameSettings before = settings;
    Open([&](OptionsDialog& d) {
        bool chose = false;
        WhenOpen<GameDialog>([&](GameDialog& g) {
            chose = true;
            EXPECT_EQ(g.ShownGame(), DefaultGame());
            g.Ctl<ui::ComboBox>("gameList")->setCurrentIndex(4); // Deuces Wild
            auto* box = g.Ctl<ui::TextBox>("payValue", 1);
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            QTest::keyClicks(box, "2");
            ClickOn(g.Ctl<ui::CheckBox>("warnWeakerDraw"));
            ClickOn(g.Ctl<ui::PictureButton>("okButton"));
            EXPECT_TRUE(g.IsClosed());
        });
        ClickOn(d.Ctl<ui::PictureButton>("gameButton"));
        UntilOnTopAgain(&d);
        EXPECT_TRUE(chose);
        EXPECT_EQ(settings, before); // not before the options dialog's OK
        // Opened again, the game dialog shows the choice not yet written.
        WhenOpen<GameDialog>([&](GameDialog& g) {
            EXPECT_EQ(g.ShownGame().key, "deuces-wild");
            EXPECT_EQ(g.Ctl<ui::TextBox>("payValue", 1)->text(), "2");
            EXPECT_TRUE(g.Ctl<ui::CheckBox>("warnWeakerDraw")->isChecked());
            KeyToFocus(Qt::Key_Escape);
        });
        ClickOn(d.Ctl<ui::PictureButton>("gameButton"));
        UntilOnTopAgain(&d);
        // The keyboard is back where it was.
        ASSERT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }));
        EXPECT_EQ(FocusName(), "gameButton");
        if (std::string(GetParam().control) == "Escape")
            KeyToFocus(Qt::Key_Escape);
        else
            ClickOn(d.findChild<QWidget*>(GetParam().control));
        EXPECT_TRUE(d.IsClosed());
    });
    if (GetParam().applies) {
        EXPECT_EQ(settings.game, "deuces-wild");
        EXPECT_EQ(*settings.pays.Of("deuces-wild"), "2,2,2,3,5,9,15,25,200,800");
    } else {
        EXPECT_EQ(settings.game, "");
        EXPECT_EQ(*settings.pays.Of("deuces-wild"), "");
    }
    EXPECT_EQ(settings.warnWeakerDraw, GetParam().applies);
    EXPECT_EQ(*settings.pays.Of("bonus-poker"), *before.pays.Of("bonus-poker"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameThroughOptions,
                         ::testing::Values(GameClosing{"Ok", "okButton", true},
                                           GameClosing{"Cancel", "cancelButton", false},
                                           GameClosing{"CloseButton", "closeButton", false},
                                           GameClosing{"EscapeKey", "Escape", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Enter in a pay box is the game dialog's OK: the dialog closes as the key
// goes down, and the options dialog's Game button, which has the focus
// again when the key comes up, is not pressed by that release. The keys go
// as the window system sends them, to the window with the focus.
struct EnterCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterInTheGameDialog : public OptionsDialogTest,
                             public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterInTheGameDialog, StoresItsChoiceAndOpensItNoSecondTime) {
    const EnterCase& c = GetParam();
    Open([&](OptionsDialog& d) {
        WhenOpen<GameDialog>([&](GameDialog& g) {
            auto* box = g.Ctl<ui::TextBox>("payValue", 1);
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            QTest::keyClicks(box, "2");
            ASSERT_EQ(QGuiApplication::focusWindow(), g.windowHandle());
            // (A key sent to the window runs the event loop, which may
            // already delete the closed dialog.)
            QPointer<GameDialog> dialog(&g);
            QTest::keyPress(g.windowHandle(), c.key, c.mods);
            EXPECT_TRUE(!dialog || dialog->IsClosed());
        });
        ClickOn(d.Ctl<ui::PictureButton>("gameButton"));
        UntilOnTopAgain(&d);
        // The window manager gives the options dialog the focus back.
        d.activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([&d] { return QGuiApplication::focusWindow() == d.windowHandle(); }));
        ASSERT_EQ(FocusName(), "gameButton");
        QTest::keyRelease(QGuiApplication::focusWindow(), c.key, c.mods);
        QApplication::processEvents();
        auto* again = qobject_cast<GameDialog*>(QApplication::activeModalWidget());
        EXPECT_EQ(again, nullptr) << "the release opened the game dialog again";
        if (again)
            again->Close();
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(*settings.pays.Of("kestrel"), "2,2,3,4,5,8,25,50,100");
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterInTheGameDialog,
                         ::testing::Values(EnterCase{"Enter", Qt::Key_Return, {}},
                                           EnterCase{"KeypadEnter", Qt::Key_Enter,
                                                     Qt::KeypadModifier}),
                         [](const auto& p) { return std::string(p.param.name); });

// A player who looks at the game dialog and changes nothing keeps the
// settings file byte for byte, however both dialogs are left.
struct LookingCase {
    const char* name;
    const char* gameControl;    // of the game dialog; "Escape" for the key
    const char* optionsControl; // of the options dialog
    bool retype;                // the pays typed again as they stood
};

void PrintTo(const LookingCase& c, std::ostream* os) {
    *os << c.name;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OnlyLooking : public OptionsDialogTest, public ::testing::WithParamInterface<LookingCase> {
  protected:
    void Look() {
        Open([&](OptionsDialog& d) {
            WhenOpen<GameDialog>([&](GameDialog& g) {
                if (GetParam().retype) {
                    for (int c = 1; c < g.ShownGame().CategoryCount(); ++c) {
                        auto* box = g.Ctl<ui::TextBox>("payValue", c);
                        const QString was = box->text();
                        box->setFocus(Qt::OtherFocusReason);
                        box->selectAll();
                        QTest::keyClick(box, Qt::Key_Delete);
                        QTest::keyClicks(box, was);
                    }
                }
                if (std::string(GetParam().gameControl) == "Escape")
                    KeyToFocus(Qt::Key_Escape);
                else
                    ClickOn(g.findChild<QWidget*>(GetParam().gameControl));
            });
            ClickOn(d.Ctl<ui::PictureButton>("gameButton"));
            UntilOnTopAgain(&d);
            ClickOn(d.findChild<QWidget*>(GetParam().optionsControl));
        });
    }
};

TEST_P(OnlyLooking, KeepsAHandWrittenSettingsFileByteForByte) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath("Kestrel.ini");
    const QByteArray written = "; mine\r\n[SETTINGS]\r\nAudio=False\r\nGame = bonus-poker \r\n"
                               "Pays-bonus-poker= 1, 2,3,4,5,8,25,40,80,50,800\r\n"
                               "Pays-deuces-wild=1,2,2,3,5,9,15,25,200,900\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written);
    }
    const SettingsFile store(path.toStdString());
    store.ReadInto(settings);
    const GameSettings atLoad = InPlayRange(settings);
    Look();
    EXPECT_TRUE(store.SaveChanges(settings, atLoad));
    EXPECT_EQ(FileBytes(path), written);
}

TEST_P(OnlyLooking, WritesNoSettingsFileWhereThereWasNone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath("Kestrel.ini");
    const SettingsFile store(path.toStdString());
    store.ReadInto(settings);
    const GameSettings atLoad = InPlayRange(settings);
    Look();
    EXPECT_TRUE(store.SaveChanges(settings, atLoad));
    EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OnlyLooking,
    ::testing::Values(LookingCase{"CancelThenCancel", "cancelButton", "cancelButton", false},
                      LookingCase{"EscapeThenOk", "Escape", "okButton", false},
                      LookingCase{"CloseButtonThenOk", "closeButton", "okButton", true},
                      LookingCase{"OkThenOk", "okButton", "okButton", false},
                      LookingCase{"RetypedOkThenOk", "okButton", "okButton", true},
                      LookingCase{"RetypedOkThenCancel", "okButton", "cancelButton", true}),
    [](const auto& p) { return std::string(p.param.name); });

// Choosing a game whose table is stored already, in whatever spelling, or
// spelled out as the game's own, stores the game and leaves the line of its
// table as it is written: Default and OK on a table that already reads as
// the game's own write no empty line.
struct StoredTableCase {
    const char* name;
    const char* paysLine;
    bool pressDefault;
};

void PrintTo(const StoredTableCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoosingAGameWithItsTableStored : public OptionsDialogTest,
                                        public ::testing::WithParamInterface<StoredTableCase> {};

TEST_P(ChoosingAGameWithItsTableStored, WritesOnlyTheGame) {
    const StoredTableCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath("Kestrel.ini");
    const QByteArray written = QByteArray("[SETTINGS]\r\nAudio=False\r\n") + c.paysLine + "\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written);
    }
    const SettingsFile store(path.toStdString());
    store.ReadInto(settings);
    const GameSettings atLoad = InPlayRange(settings);
    Open([&](OptionsDialog& d) {
        WhenOpen<GameDialog>([&](GameDialog& g) {
            g.Ctl<ui::ComboBox>("gameList")->setCurrentIndex(4);
            ASSERT_EQ(g.ShownGame().key, "deuces-wild");
            if (c.pressDefault)
                ClickOn(g.Ctl<ui::PictureButton>("defaultButton"));
            ClickOn(g.Ctl<ui::PictureButton>("okButton"));
        });
        ClickOn(d.Ctl<ui::PictureButton>("gameButton"));
        UntilOnTopAgain(&d);
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings.game, "deuces-wild");
    EXPECT_TRUE(store.SaveChanges(settings, atLoad));
    EXPECT_EQ(QString::fromLatin1(FileBytes(path)),
              QString::fromLatin1(written + "Game=deuces-wild\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ChoosingAGameWithItsTableStored,
    ::testing::Values(StoredTableCase{"ItsOwnSpelledOut",
                                      "Pays-deuces-wild=1,2,2,3,5,9,15,25,200,800", false},
                      StoredTableCase{"ItsOwnSpelledOutThenDefault",
                                      "Pays-deuces-wild=1,2,2,3,5,9,15,25,200,800", true},
                      StoredTableCase{"AnEditedOneWithBlanks",
                                      "Pays-deuces-wild= 1, 2,2,3,5,9,15,25,200,900", false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Caption strip, focus hook, help --------------------------------------------------

TEST_F(OptionsDialogTest, EachOpenDialogHoldsTheHookWhileItsOwnersLookInactive) {
    int steps = 0;
    Open([&](OptionsDialog& d) {
        EXPECT_EQ(d.Ctl<ui::Label>("captionText")->Caption(), "Brindle Options");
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
            ClickOn(chooser.Ctl<ui::PictureButton>("cancelButton"));
        });
        ClickOn(d.Ctl<ui::PictureButton>("changeButton"));
        UntilOnTopAgain(&d);
        ++steps;
        EXPECT_EQ(hook.Hooked(), &d);
        EXPECT_TRUE(d.CaptionActive());
        EXPECT_FALSE(owner.CaptionActive());
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(hook.Hooked(), &owner);
    EXPECT_TRUE(owner.CaptionActive());
}

} // namespace
} // namespace kestrel::dialogs
