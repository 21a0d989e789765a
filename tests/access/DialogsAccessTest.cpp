// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs and the splash as assistive technology reads them: each option
// once, by its row's words, the card-back choices with the one chosen
// checked, the game dialog's every control by name with a wrong pay told in
// its box's description, the pay table and the statistics in words, and
// every window by its title.

#include "app/SplashWindow.h"
#include "dialogs/CardBackDialog.h"
#include "dialogs/GameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"
#include "tests/access/AccessTesting.h"
#include "tests/dialogs/DialogFixture.h"

#include <QTimer>
#include <functional>
#include <memory>

namespace kestrel::access::test {
namespace {

using dialogs::CardBackDialog;
using dialogs::GameDialog;
using dialogs::OptionsDialog;
using dialogs::StatisticsWindow;
using dialogs::test::DialogTest;

// A dialog loaded and shown (not modally) over the test's owner window.
template <class D, class... Args> std::unique_ptr<D> Opened(Args&&... args) {
    auto dialog = std::make_unique<D>(std::forward<Args>(args)...);
    EXPECT_TRUE(dialog->Open());
    dialog->show();
    return dialog;
}

// ---- options ---------------------------------------------------------------------

struct OptionRow {
    std::string name;
    const char* value; // the value control
    const char* label; // the picture and the label that show it
    const char* mark;
    QString words;
    QAccessible::Role role;
    bool GameSettings::*setting; // null for the speed options
};

void PrintTo(const OptionRow& r, std::ostream* os) {
    *os << r.name;
}

class OptionRows : public DialogTest, public ::testing::WithParamInterface<OptionRow> {};

TEST_P(OptionRows, ReadOnceByTheRowsWordsWithTheirValue) {
    const OptionRow& r = GetParam();
    if (r.setting)
        settings.*r.setting = true;
    settings.cardSpeed = 1; // Medium
    auto dialog = Opened<OptionsDialog>(deps);
    QWidget* value = dialog->Ctl<QWidget>(r.value);
    ASSERT_NE(value, nullptr);

    const std::vector<QAccessibleInterface*> named = Named(dialog.get(), r.words);
    ASSERT_EQ(named.size(), 1u) << "read once, and by the value control";
    EXPECT_EQ(named[0]->object(), value);
    EXPECT_EQ(named[0]->role(), r.role);
    const bool medium = r.words == "Medium";
    EXPECT_EQ(named[0]->state().checked, r.setting ? true : medium);
    for (const char* part : {r.label, r.mark})
        EXPECT_FALSE(InTree(dialog.get(), dialog->Ctl<QWidget>(part))) << part;
    if (!r.setting) {
        QAccessibleInterface* group = named[0]->parent();
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name), "Card Speed");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionRows,
    ::testing::Values(
        OptionRow{"KeyLabels", "keyLabelsValue", "keyLabelsLabel", "keyLabelsMark",
                  "Show Card Key Labels", QAccessible::CheckBox, &GameSettings::keyLabels},
        OptionRow{"BlinkWins", "blinkWinsValue", "blinkWinsLabel", "blinkWinsMark",
                  "Flash Winner Display", QAccessible::CheckBox, &GameSettings::blinkWins},
        OptionRow{"StatsOnExit", "statsOnExitValue", "statsOnExitLabel", "statsOnExitMark",
                  "Stats On Exit", QAccessible::CheckBox, &GameSettings::statsOnExit},
        OptionRow{"DealSounds", "dealSoundsValue", "dealSoundsLabel", "dealSoundsMark",
                  "Shuffle & Card Flips", QAccessible::CheckBox, &GameSettings::dealSounds},
        OptionRow{"CoinSounds", "coinSoundsValue", "coinSoundsLabel", "coinSoundsMark",
                  "Coin Payoff", QAccessible::CheckBox, &GameSettings::coinSounds},
        OptionRow{"Slow", "speedValue1", "speedLabel1", "speedMark1", "Slow",
                  QAccessible::RadioButton, nullptr},
        OptionRow{"Medium", "speedValue2", "speedLabel2", "speedMark2", "Medium",
                  QAccessible::RadioButton, nullptr},
        OptionRow{"Fast", "speedValue3", "speedLabel3", "speedMark3", "Fast",
                  QAccessible::RadioButton, nullptr}),
    [](const auto& p) { return p.param.name; });

TEST_F(DialogTest, OptionsNameTheirButtonsAndTheCardBackInUse) {
    settings.cardBack = 1;
    auto dialog = Opened<OptionsDialog>(deps);
    for (const char* words : {"OK", "Cancel", "Change", "Game", "Help", "Minimize", "Close"}) {
        const std::vector<QAccessibleInterface*> named = Named(dialog.get(), words);
        ASSERT_EQ(named.size(), 1u) << words;
        EXPECT_EQ(named[0]->role(), QAccessible::Button) << words;
    }
    auto* sample = dialog->Ctl<QWidget>("cardBackSample");
    EXPECT_EQ(Name(sample), "Card back 2 (red)");
    EventLog::Clear();
    dialog->ShowCardSample(0);
    EXPECT_EQ(Name(sample), "Card back 1 (blue)");
    EXPECT_EQ(EventLog::Count(sample, QAccessible::NameChanged), 1);
}

// ---- card backs ------------------------------------------------------------------

TEST_F(DialogTest, CardBackChoicesAreNamedAndTheChosenOneIsChecked) {
    settings.cardBack = 0;
    auto dialog = Opened<CardBackDialog>(deps, nullptr);
    QWidget* blue = dialog->Ctl<QWidget>("cardBackDesign", 0);
    QWidget* red = dialog->Ctl<QWidget>("cardBackDesign", 1);
    QWidget* sample = dialog->Ctl<QWidget>("cardBackSample");
    EXPECT_EQ(Name(blue), "Card back 1 (blue)");
    EXPECT_EQ(Name(red), "Card back 2 (red)");
    for (QWidget* choice : {blue, red}) {
        EXPECT_EQ(Accessible(choice)->role(), QAccessible::RadioButton);
        EXPECT_TRUE(Offers(Accessible(choice), QAccessibleActionInterface::pressAction()));
    }
    EXPECT_TRUE(Accessible(blue)->state().checked);
    EXPECT_FALSE(Accessible(red)->state().checked);
    EXPECT_EQ(Name(sample), "Card back 1 (blue)");

    EventLog::Clear();
    PressThroughAccessibility(red);
    EXPECT_EQ(dialog->SampleTag(), "1");
    EXPECT_FALSE(Accessible(blue)->state().checked);
    EXPECT_TRUE(Accessible(red)->state().checked);
    EXPECT_EQ(Name(sample), "Card back 2 (red)");
    EXPECT_EQ(EventLog::Count(blue, QAccessible::StateChanged), 1);
    EXPECT_EQ(EventLog::Count(red, QAccessible::StateChanged), 1);
    EXPECT_EQ(EventLog::Count(sample, QAccessible::NameChanged), 1);
}

// ---- game and pay table -------------------------------------------------------

TEST_F(DialogTest, EveryStopOfTheGameDialogIsInTheTreeWithAName) {
    GameSettings choice;
    choice.game = "double-double-bonus";
    auto dialog = Opened<GameDialog>(deps, choice);
    ASSERT_FALSE(dialog->TabStops().empty());
    QStringList names;
    for (QWidget* stop : dialog->TabStops()) {
        if (!stop->isVisible())
            continue;
        EXPECT_TRUE(InTree(dialog.get(), stop)) << stop->objectName().toStdString();
        EXPECT_FALSE(Name(stop).isEmpty()) << stop->objectName().toStdString();
        names.append(Name(stop));
    }
    EXPECT_EQ(names.size(), 1 + 1 + 1 + 13 + 3);
    // The table list reads as the table chosen, labelled by its label.
    QWidget* tables = dialog->Ctl<QWidget>("tableList");
    EXPECT_EQ(Accessible(tables)->role(), QAccessible::ComboBox);
    EXPECT_EQ(names.at(1), "9/6");
    QStringList tableLabels;
    for (const auto& [label, relation] : Accessible(tables)->relations(QAccessible::Label))
        tableLabels.append(label->text(QAccessible::Name));
    EXPECT_EQ(tableLabels, QStringList{"Pay Table"});
    EXPECT_TRUE(names.contains("Warn Before A Weaker Draw"));
    EXPECT_TRUE(names.contains("Four aces with a 2 to 4, pays a coin"));
    EXPECT_TRUE(names.contains("Default"));
    // The list reads as the game chosen, labelled by its label's words.
    QWidget* list = dialog->Ctl<QWidget>("gameList");
    EXPECT_EQ(Accessible(list)->role(), QAccessible::ComboBox);
    EXPECT_EQ(names.front(), "Double Double Bonus");
    QStringList labels;
    for (const auto& [label, relation] : Accessible(list)->relations(QAccessible::Label))
        labels.append(label->text(QAccessible::Name));
    EXPECT_EQ(labels, QStringList{"Game"});
    EXPECT_EQ(Accessible(dialog->Ctl<QWidget>("payValue", 1))->role(), QAccessible::EditableText);
    // The labels beside the boxes are read as the boxes' name and description.
    for (int c = 1; c <= dialogs::kPayRows; ++c) {
        EXPECT_FALSE(InTree(dialog.get(), dialog->Ctl<QWidget>("payName", c))) << c;
        EXPECT_FALSE(InTree(dialog.get(), dialog->Ctl<QWidget>("payMessage", c))) << c;
    }
    EXPECT_TRUE(InTree(dialog.get(), dialog->Ctl<QWidget>("returnText")));
}

TEST_F(DialogTest, AWrongPayIsToldInTheDescriptionOfItsBox) {
    GameSettings choice;
    auto dialog = Opened<GameDialog>(deps, choice);
    auto* box = dialog->Ctl<ui::TextBox>("payValue", 3);
    const QString fine = Description(box);
    EXPECT_EQ(fine, "A pay is a whole number from 0 to 100000");
    EventLog::Clear();
    box->setText("2.5");
    EXPECT_EQ(Description(box), "Not a whole number: a pay is a whole number from 0 to 100000");
    EXPECT_EQ(EventLog::Count(box, QAccessible::DescriptionChanged), 1);
    box->setText("100001");
    EXPECT_EQ(Description(box), "More than 100000: a pay is a whole number from 0 to 100000");
    box->setText("3");
    EXPECT_EQ(Description(box), fine);
    EXPECT_EQ(EventLog::Count(box, QAccessible::DescriptionChanged), 3);
    // The other boxes were not told anything.
    EXPECT_EQ(EventLog::Count(dialog->Ctl<QWidget>("payValue", 2), QAccessible::DescriptionChanged),
              0);
}

TEST_F(DialogTest, TheReturnReadOutIsNamedWithItsFiguresWhenTheyArrive) {
    GameSettings choice;
    choice.game = "jacks-or-better";
    auto dialog = Opened<GameDialog>(deps, choice);
    auto* readOut = dialog->Ctl<QWidget>("returnText");
    EventLog::Clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Name(readOut) == "Return 99.5439 %  (variance 19.51)"; }, 300000));
    EXPECT_GE(EventLog::Count(readOut, QAccessible::NameChanged), 1);
}

// ---- pay table and statistics -----------------------------------------------------

TEST_F(DialogTest, ThePayTablePictureIsDescribedLineByLine) {
    auto window = Opened<StatisticsWindow>(deps, StatisticsWindow::Page::PayTable);
    QWidget* payTable = window->Ctl<QWidget>("payTable");
    ASSERT_TRUE(InTree(window.get(), payTable));
    EXPECT_EQ(Name(payTable), "Pay table");
    EXPECT_EQ(Description(payTable),
              "High pair 1 to 1, Two pair 2 to 1, Three of a kind 3 to 1, Straight 4 to 1, "
              "Flush 5 to 1, Full house 8 to 1, Four of a kind 25 to 1, Straight flush 50 to 1, "
              "Royal flush 100 to 1");
    EXPECT_EQ(Name(window.get()), "Brindle - Payoffs");
}

// A game that always takes the bet says its pays "for 1", and the royal
// flush's full-bet pay, as its page does.
TEST(PayTableWords, SayForOneWhereTheBetIsAlwaysTaken) {
    const Game& jacks = *FindGame("jacks-or-better");
    const QString words = dialogs::PayTableWords(jacks, jacks.defaultPays);
    EXPECT_TRUE(words.startsWith(QStringLiteral("Jacks or better 1 for 1, Two pair 2 for 1, ")))
        << words.toStdString();
    EXPECT_TRUE(words.endsWith(QStringLiteral("Royal flush 250 for 1 (800 for 1 at 5 coins)")))
        << words.toStdString();
}

struct FigureCase {
    std::string name;
    RunStatistics run;
    QStringList figures;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

class StatisticsFigures : public DialogTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(StatisticsFigures, ReadWithTheirCaptions) {
    auto window =
        Opened<StatisticsWindow>(deps, StatisticsWindow::Page::Statistics, GetParam().run);
    EXPECT_EQ(Name(window.get()), "Brindle - Statistics");
    QStringList read;
    for (const char* value :
         {"handsPlayedValue", "handsWonValue", "percentValue", "startValue", "winningsValue"}) {
        QWidget* label = window->Ctl<QWidget>(value);
        EXPECT_TRUE(InTree(window.get(), label)) << value;
        read.append(Name(label));
    }
    EXPECT_EQ(read, GetParam().figures);
    for (const char* caption : {"handsPlayedCaption", "winningsCaption"})
        EXPECT_FALSE(InTree(window.get(), window->Ctl<QWidget>(caption))) << caption;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StatisticsFigures,
    ::testing::Values(FigureCase{"Losing",
                                 {12, 5, -7},
                                 {"Hands Played: 12", "Hands Won: 5", "Winning Percentage: 42 %",
                                  "Starting Score: 0", "Losses: 7"}},
                      FigureCase{"Winning",
                                 {1, 1, 2500},
                                 {"Hands Played: 1", "Hands Won: 1", "Winning Percentage: 100 %",
                                  "Starting Score: 0", "Winnings: 2,500"}}),
    [](const auto& p) { return p.param.name; });

// ---- windows ----------------------------------------------------------------------

// Read while the modal dialog of type D is open, then closed. (Only Qt's own
// modal state is asked: other windows on the test desktop may hold the focus.)
// A modal window is shown and the call returns at once: runs the event loop
// until no modal window is left open.
void UntilModalClosed() {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000))
        ADD_FAILURE() << "a modal window is still open";
}

template <class D> void WhileModal(std::function<void(D&)> read) {
    QTimer::singleShot(0, qApp, [read = std::move(read)] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog)
            read(*dialog);
        else
            ADD_FAILURE() << "the dialog is not open";
        if (auto* form = qobject_cast<ui::Form*>(QApplication::activeModalWidget()))
            form->Close();
    });
}

TEST_F(DialogTest, ADialogShownModallyIsADialogNamedByItsTitle) {
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
    WhileModal<OptionsDialog>([&](OptionsDialog& d) {
        name = Name(&d);
        role = Accessible(&d)->role();
    });
    owner.ShowModalDialog(std::make_unique<OptionsDialog>(deps));
    UntilModalClosed();
    EXPECT_EQ(name, "Brindle Options");
    EXPECT_EQ(role, QAccessible::Dialog);

    WhileModal<CardBackDialog>([&](CardBackDialog& d) { name = Name(&d); });
    owner.ShowModalDialog(std::make_unique<CardBackDialog>(deps, nullptr));
    UntilModalClosed();
    EXPECT_EQ(name, "Brindle - Select Card Back");

    GameSettings choice;
    WhileModal<GameDialog>([&](GameDialog& d) {
        name = Name(&d);
        role = Accessible(&d)->role();
    });
    owner.ShowModalDialog(std::make_unique<GameDialog>(deps, choice));
    UntilModalClosed();
    EXPECT_EQ(name, "Brindle - Game and Pay Table");
    EXPECT_EQ(role, QAccessible::Dialog);
}

TEST(SplashAccess, NamesItsArtworkAndButtons) {
    std::string settingsPath;
    InstanceHandle mark = kNoInstance;
    Clock clock;
    InstanceGuardCalls guard;
    SplashWindow splash(ui::ScreenMetrics::Standard(), kestrel::Picture, settingsPath, mark, clock,
                        guard);
    EXPECT_EQ(Name(&splash), "Kestrel");
    for (const char* words : {"Play", "Exit", "Close"}) {
        const std::vector<QAccessibleInterface*> named = Named(&splash, words);
        ASSERT_EQ(named.size(), 1u) << words;
        EXPECT_EQ(named[0]->role(), QAccessible::Button) << words;
    }
    QWidget* artwork = splash.Ctl<QWidget>("artwork");
    EXPECT_EQ(Accessible(artwork)->role(), QAccessible::Graphic);
    EXPECT_EQ(Name(artwork), "Kestrel draw poker");
    EXPECT_TRUE(Description(artwork).contains("Jacks or better to win."));
    QWidget* loading = splash.Ctl<QWidget>("loadingStrip");
    EXPECT_EQ(Accessible(loading)->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(loading), "Loading the table, please wait...");
}

} // namespace
} // namespace kestrel::access::test
