// SPDX-License-Identifier: GPL-3.0-or-later
// The table playing the game the settings choose: today's machine unless
// told, another game with its deck, its pays at the bet, its captions and
// its name in the caption strip.
#include "assets/Pictures.h"
#include "assets/art/CaptionNames.h"
#include "tests/QStringPrint.h"
#include "tests/table/TableHarness.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

QString Spoken(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

bool SamePixels(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32) ==
                              b.toImage().convertToFormat(QImage::Format_ARGB32);
}

const std::vector<int> kRoyal = {CardOf(1, S), CardOf(13, S), CardOf(12, S), CardOf(11, S),
                                 CardOf(10, S)};

TEST(TableGames, TodaysMachineUnlessTheSettingsChooseAnother) {
    TableHarness h;
    h.Open();
    h.settings.sound = false;
    EXPECT_EQ(h.machine.CurrentGame(), DefaultGame());
    EXPECT_EQ(h.Ctl<ui::Label>("playerText")->Caption(), "Player");
    h.SetBet(5);
    h.Deal(kRoyal);
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.machine.Balance(), 100 * 5);
    // The caption its design holds.
    EXPECT_EQ(Spoken(h.Widget("resultCaption")), "Royal flush");
    EXPECT_TRUE(SamePixels(h.Ctl<ui::Image>("resultCaption")->Picture(),
                           h.Ctl<ui::Image>("captionPicture", RoyalFlush)->Picture()));
}

struct GameCase {
    const char* name;
    const char* ini;
    const char* title;
    int bet;
    int32_t payoff;      // named in the win line
    int32_t balance;     // after the hand: the bet is taken in these games
    const char* caption; // as the generator names the picture
    const char* spoken;
};

void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.name;
}

class TableInAnotherGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(TableInAnotherGame, PaysItsTableAtTheBetAndShowsItsCaptionAndName) {
    const GameCase& c = GetParam();
    TableHarness h(1, QString::fromLatin1(c.ini));
    h.Open();
    h.settings.sound = false;
    EXPECT_EQ(h.Ctl<ui::Label>("playerText")->Caption(), c.title);
    // A long name stays clear of the help button beside it.
    const ui::Control& name = h.Control("playerText");
    EXPECT_LT(name.Left() + name.Width(), h.Control("helpButton").Left());
    h.SetBet(c.bet);
    h.Deal(kRoyal);
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.machine.Balance(), c.balance);
    EXPECT_EQ(h.table->WinLoseText(), QStringLiteral("YOU WIN!  Payoff is %1").arg(c.payoff));
    EXPECT_EQ(Spoken(h.Widget("resultCaption")), c.spoken);
    EXPECT_TRUE(SamePixels(h.Ctl<ui::Image>("resultCaption")->Picture(),
                           kestrel::Picture(CaptionPictureName(c.caption))));
}

INSTANTIATE_TEST_SUITE_P(
    Games, TableInAnotherGame,
    ::testing::Values(
        GameCase{"JacksAtFive", "[SETTINGS]\nGame=jacks-or-better\n", "Jacks or Better", 5, 800 * 5,
                 800 * 5 - 5, "ROYAL FLUSH", "Royal flush"},
        GameCase{"JacksBelowFive", "[SETTINGS]\nGame=jacks-or-better\n", "Jacks or Better", 4,
                 250 * 4, 250 * 4 - 4, "ROYAL FLUSH", "Royal flush"},
        GameCase{"EditedTable",
                 "[SETTINGS]\nGame=jacks-or-better\nPays-jacks-or-better=1,2,3,4,5,8,25,50,4000\n",
                 "Jacks or Better", 5, 4000 * 5, 4000 * 5 - 5, "ROYAL FLUSH", "Royal flush"},
        GameCase{"LongestName", "[SETTINGS]\nGame=double-double-bonus\n", "Double Double Bonus", 5,
                 800 * 5, 800 * 5 - 5, "ROYAL FLUSH", "Royal flush"},
        GameCase{"DeucesNaturalRoyal", "[SETTINGS]\nGame=deuces-wild\n", "Deuces Wild", 5, 800 * 5,
                 800 * 5 - 5, "NATURAL ROYAL FLUSH", "Natural royal flush"}),
    CaseName());

// Another game chosen while a hand is held: the hand is played and paid as
// the game it was dealt in, and the caption strip goes on naming that game
// until the next deal, from which the new game is played and named. Between
// hands the change shows at once.
struct ChangeCase {
    const char* name;
    const char* ini;    // the game the run starts with
    const char* chosen; // the game chosen during the hand
    const char* before; // the name in the caption strip until the next deal
    const char* after;  // and from it
    int32_t balance;    // after the royal flush of the hand held, at bet 5
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class GameChosenDuringAHand : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(GameChosenDuringAHand, IsNamedFromTheNextDealAsItIsPlayed) {
    const ChangeCase& c = GetParam();
    TableHarness h(1, QString::fromLatin1(c.ini));
    h.Open();
    h.settings.sound = false;
    h.SetBet(5);
    h.Deal(kRoyal);
    // The options dialog closes with another game chosen.
    h.settings.game = c.chosen;
    h.table->OptionsClosed();
    EXPECT_EQ(h.Ctl<ui::Label>("playerText")->Caption(), c.before);
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.machine.Balance(), c.balance);
    EXPECT_EQ(h.Ctl<ui::Label>("playerText")->Caption(), c.before);

    h.Deal(kRoyal);
    EXPECT_EQ(h.Ctl<ui::Label>("playerText")->Caption(), c.after);
    // Where a table that starts in the new game puts its name.
    TableHarness fresh(1, QStringLiteral("[SETTINGS]\nGame=%1\n").arg(c.chosen));
    fresh.Open();
    EXPECT_EQ(fresh.Ctl<ui::Label>("playerText")->Caption(), c.after);
    EXPECT_EQ(h.Control("playerText").Left(), fresh.Control("playerText").Left());
    EXPECT_EQ(h.Control("playerText").Width(), fresh.Control("playerText").Width());
}

INSTANTIATE_TEST_SUITE_P(Games, GameChosenDuringAHand,
                         ::testing::Values(ChangeCase{"KestrelToDeucesWild", "", "deuces-wild",
                                                      "Player", "Deuces Wild", 100 * 5},
                                           ChangeCase{"JacksOrBetterToKestrel",
                                                      "[SETTINGS]\nGame=jacks-or-better\n", "",
                                                      "Jacks or Better", "Player", 800 * 5 - 5}),
                         CaseName());

TEST(TableGames, AGameChosenBetweenHandsIsNamedAtOnce) {
    TableHarness h;
    h.Open();
    h.settings.game = "bonus-poker";
    h.table->OptionsClosed();
    EXPECT_EQ(h.machine.CurrentGame().key, "bonus-poker");
    EXPECT_EQ(h.Ctl<ui::Label>("playerText")->Caption(), "Bonus Poker");
}

} // namespace
} // namespace kestrel::test
