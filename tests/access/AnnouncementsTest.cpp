// SPDX-License-Identifier: GPL-3.0-or-later
// What the game says to a screen reader without the focus moving: the
// announcer (a notification shown again with each piece of news, which a
// screen reader speaks), the table's news at the step of the hand where it
// is shown, and each dialog's content as it opens.

#include "dialogs/CardBackDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/GameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"
#include "tests/access/AccessTesting.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/table/TableHarness.h"
#include "ui/Announcer.h"

#include <QTest>
#include <functional>
#include <memory>

namespace kestrel::access::test {
namespace {

using dialogs::CardBackDialog;
using dialogs::StatisticsWindow;
using dialogs::test::DialogTest;
using kestrel::test::C;
using kestrel::test::CardOf;
using kestrel::test::CaseName;
using kestrel::test::D;
using kestrel::test::H;
using kestrel::test::S;
using kestrel::test::TableHarness;
using kestrel::test::Timeline;

// ---- the announcer ------------------------------------------------------------------

class AnnouncerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
        QObject::connect(&announcer, &ui::Announcer::Announced,
                         [this](const QString& words) { announced.append(words); });
        EventLog::Clear();
    }
    // Lets the announcer's gathering time pass.
    void UntilSaid() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !announcer.Waiting(); }, 30000));
    }

    QWidget window;
    ui::Announcer& announcer = ui::AnnouncerOf(&window);
    QStringList announced;
};

TEST_F(AnnouncerTest, EachAnnouncementShowsANotificationNamedWithItsWordsAgain) {
    EXPECT_EQ(&ui::AnnouncerOf(&window), &announcer) << "one announcer a window";
    QAccessibleInterface* node = Accessible(&announcer);
    EXPECT_EQ(node->role(), QAccessible::Notification);
    EXPECT_TRUE(InTree(&window, &announcer));
    EXPECT_EQ(announcer.size(), QSize(0, 0));
    EXPECT_FALSE(node->state().focusable);

    for (int round = 1; round <= 2; ++round) {
        announcer.Say(QStringLiteral("Credits: 2"));
        EXPECT_EQ(EventLog::Count(&announcer, QAccessible::ObjectShow), round - 1)
            << "shown only once the news is gathered";
        UntilSaid();
        // The same words again are shown again, so they are spoken again.
        EXPECT_EQ(EventLog::Count(&announcer, QAccessible::ObjectShow), round);
        EXPECT_EQ(node->text(QAccessible::Name), "Credits: 2.");
        EXPECT_TRUE(announcer.isVisible());
    }
    EXPECT_EQ(announced, QStringList({"Credits: 2.", "Credits: 2."}));
}

TEST_F(AnnouncerTest, NewsGivenTogetherIsSaidAsOneInTheOrderGiven) {
    announcer.Say(QStringLiteral("Four of spades, Six of diamonds"));
    announcer.Say(QStringLiteral("You lose."));
    announcer.Say(QStringLiteral("  "));
    announcer.Say(QStringLiteral("Credits: -1"));
    UntilSaid();
    EXPECT_EQ(announced, QStringList({"Four of spades, Six of diamonds. You lose. Credits: -1."}));
    EXPECT_EQ(EventLog::Count(&announcer, QAccessible::ObjectShow), 1);

    announcer.Say(QStringLiteral("Bet: 2 coins"));
    announcer.Flush();
    EXPECT_EQ(announced.last(), "Bet: 2 coins.");
    EXPECT_FALSE(announcer.Waiting());
}

TEST_F(AnnouncerTest, ShownTextReadsAsSentences) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Best hold: 1 3\r\nExpected return: 1.5264 coins per coin bet",
         "Best hold: 1 3. Expected return: 1.5264 coins per coin bet."},
        {"Ready for next hand.\nClick DEAL to deal next hand.",
         "Ready for next hand. Click DEAL to deal next hand."},
        {"MAXIMUM TOTAL EXCEEDED!\r\n\r\nTotal will be reset.",
         "MAXIMUM TOTAL EXCEEDED! Total will be reset."},
        {"", ""}};
    for (const auto& [shown, spoken] : cases)
        EXPECT_EQ(ui::SpokenSentences(shown), spoken) << shown.toStdString();
}

// ---- the table ------------------------------------------------------------------------

const std::vector<int> kJacksAndRags{CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H),
                                     CardOf(9, S)};
const std::vector<int> kNothing{CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H),
                                CardOf(13, S)};
const std::vector<int> kLowRags{CardOf(3, S), CardOf(6, D), CardOf(10, C), CardOf(12, H),
                                CardOf(4, S)};
const std::vector<int> kStraight{CardOf(5, S), CardOf(6, D), CardOf(7, C), CardOf(8, H),
                                 CardOf(9, S)};

// The table with its news written into the timeline of its pauses and sounds
// ("say: ..."), so a test sees at which step of a hand each comes.
class TableNews : public ::testing::Test {
  protected:
    void SetUp() override {
        h.OpenWithEverySound(0);
        h.settings.keyLabels = false;
        h.settings.blinkWins = false;
        QObject::connect(
            &h.table->Announcements(), &ui::Announcer::NewsGiven,
            [this](const QString& news) { h.timeline.push_back("say: " + news.toStdString()); });
    }
    Timeline News() const {
        Timeline news;
        for (const std::string& entry : h.timeline) {
            if (entry.starts_with("say: "))
                news.push_back(entry);
        }
        return news;
    }
    TableHarness h;
};

TEST_F(TableNews, ADealSaysTheFiveCardsAsTheLastOneTurns) {
    h.Deal(kJacksAndRags);
    EXPECT_EQ(
        h.timeline,
        (Timeline{"yield", "Deal", "yield", "pause 222", "stop", "pause 190", "Card", "pause 190",
                  "Card", "pause 190", "Card", "pause 190", "Card", "pause 190", "Card",
                  "say: Jack of spades, Jack of diamonds, Two of clubs, Five of hearts, Nine "
                  "of spades.",
                  "yield"}));

    // A hold set between hands carries over, and the next deal says so.
    h.Draw({1, 2, 3, 4, 5});
    h.Clear();
    h.ClickCard(2);
    h.Deal(kNothing);
    EXPECT_EQ(News(), (Timeline{"say: Jack of diamonds held.",
                                "say: Two of spades, Five of diamonds held, Nine of clubs, Jack of "
                                "hearts, King of spades."}));
}

struct DrawNewsCase {
    std::string name;
    int bet;
    std::vector<int> dealt;
    std::vector<int> held;
    std::vector<int> replacements;
    Timeline timeline; // of the holds and the draw
};

void PrintTo(const DrawNewsCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawNews : public TableNews, public ::testing::WithParamInterface<DrawNewsCase> {};

TEST_P(DrawNews, TheCardsAsTheLastTurnsThenTheResultAndTheCredits) {
    const DrawNewsCase& c = GetParam();
    h.SetBet(c.bet);
    h.Deal(c.dealt);
    h.Clear();
    h.Draw(c.held, c.replacements);
    EXPECT_EQ(h.timeline, c.timeline);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, DrawNews,
    ::testing::Values(
        DrawNewsCase{"HighPair",
                     2,
                     kJacksAndRags,
                     {1, 2},
                     {CardOf(3, D), CardOf(7, C), CardOf(13, H)},
                     {"say: Jack of spades held.", "say: Jack of diamonds held.", "yield",
                      "pause 200", "pause 190", "Card", "pause 190", "Card", "pause 190",
                      "Card/waited",
                      "say: Jack of spades, Jack of diamonds, Three of diamonds, Seven of clubs, "
                      "King of hearts.",
                      "pause 100", "yield", "Win/waited", "CoinEnd/waited",
                      "say: High pair. Payoff is 2.", "say: Credits: 2."}},
        DrawNewsCase{"Lose",
                     1,
                     kNothing,
                     {},
                     kLowRags,
                     {"yield", "pause 200", "pause 190", "Card", "pause 190", "Card", "pause 190",
                      "Card", "pause 190", "Card", "pause 190", "Card/waited",
                      "say: Three of spades, Six of diamonds, Ten of clubs, Queen of hearts, Four "
                      "of spades.",
                      "pause 100", "yield", "Lose", "say: You lose.", "say: Credits: -1."}},
        DrawNewsCase{"AllHeld",
                     1,
                     kStraight,
                     {1, 2, 3, 4, 5},
                     {},
                     {"say: Five of spades held.", "say: Six of diamonds held.",
                      "say: Seven of clubs held.", "say: Eight of hearts held.",
                      "say: Nine of spades held.", "yield", "pause 200",
                      "say: Five of spades, Six of diamonds, Seven of clubs, Eight of hearts, Nine "
                      "of spades.",
                      "yield", "Win/waited", "Coin/waited", "Coin/waited", "Coin/waited",
                      "CoinEnd/waited", "say: Straight. Payoff is 4.", "say: Credits: 4."}}),
    CaseName());

struct StepCase {
    std::string name;
    bool dealFirst;
    std::function<void(TableHarness&)> step;
    Timeline news;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class StepNews : public TableNews, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepNews, AreSaidWhenTheyChange) {
    if (GetParam().dealFirst)
        h.Deal(kJacksAndRags);
    h.table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.table.get(), 30000));
    h.Clear();
    GetParam().step(h);
    EXPECT_EQ(News(), GetParam().news);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepNews,
    ::testing::Values(
        StepCase{"BetRaised",
                 false,
                 [](TableHarness& table) {
                     table.Key(Qt::Key_Up, Qt::ControlModifier);
                     table.Key(Qt::Key_Up, Qt::ControlModifier);
                 },
                 {"say: Bet: 2 coins.", "say: Bet: 3 coins."}},
        StepCase{"BetLoweredToOne",
                 false,
                 [](TableHarness& table) {
                     table.SetBet(2);
                     table.table->LowerBet();
                     table.table->LowerBet(); // at one coin already: no change, no news
                 },
                 {"say: Bet: 1 coin."}},
        StepCase{"HoldAndRelease",
                 true,
                 [](TableHarness& table) {
                     table.Key(Qt::Key_4);
                     table.Key(Qt::Key_4);
                 },
                 {"say: Five of hearts held.", "say: Five of hearts not held."}},
        StepCase{"Hint",
                 true,
                 [](TableHarness& table) { table.Key(Qt::Key_H); },
                 {"say: Best hold: 1 2. Expected return: 2.5264 coins per coin bet."}},
        StepCase{"SoundSwitch",
                 false,
                 [](TableHarness& table) { table.Key(Qt::Key_F12); },
                 {"say: Sound off."}}),
    CaseName());

TEST_F(TableNews, AnAnnouncementChangesNoPixelOfTheTable) {
    h.Deal(kJacksAndRags);
    ui::Announcer& announcer = h.table->Announcements();
    announcer.Flush();
    const QImage before = h.table->grab().toImage();
    announcer.Say(QStringLiteral("Jack of spades held"));
    announcer.Flush();
    ASSERT_TRUE(announcer.isVisible());
    EXPECT_EQ(h.table->grab().toImage(), before);
}

// ---- the dialogs -----------------------------------------------------------------------

struct DialogCase {
    std::string name;
    // Opens the dialog over the owner as the program does.
    std::function<void(ui::SkinnedWindow& owner, dialogs::DialogDeps&)> open;
    QString words;
};

void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogContent : public DialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogContent, IsSaidAsTheDialogOpens) {
    settings.cardSpeed = 0;
    settings.dealSounds = true;
    settings.coinSounds = false;
    settings.keyLabels = true;
    settings.blinkWins = false;
    settings.statsOnExit = true;
    settings.cardBack = 1;
    QString said;
    bool shownWhenSaid = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        ui::Announcer& announcer = ui::AnnouncerOf(dialog);
        QObject::connect(&announcer, &ui::Announcer::Announced, [&, dialog](const QString& w) {
            said = w;
            shownWhenSaid = dialog->isVisible();
        });
        // (The game dialog's return is worked out on a worker first.)
        if (!QTest::qWaitFor([&] { return !said.isEmpty(); }, 60000))
            ADD_FAILURE() << "the dialog said nothing";
        if (auto* form = qobject_cast<ui::Form*>(QApplication::activeModalWidget()))
            form->Close();
    });
    GetParam().open(owner, deps);
    dialogs::test::UntilModalClosed();
    EXPECT_EQ(said, GetParam().words);
    EXPECT_TRUE(shownWhenSaid);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogContent,
    ::testing::Values(
        DialogCase{"Options",
                   [](ui::SkinnedWindow& owner, dialogs::DialogDeps& deps) {
                       dialogs::ShowOptions(owner, deps);
                   },
                   "Card Speed: Slow. Shuffle & Card Flips: on. Coin Payoff: off. Show Card Key "
                   "Labels: on. Flash Winner Display: off. Stats On Exit: on. Card Back: Card "
                   "back 2 (red)."},
        DialogCase{"CardBack",
                   [](ui::SkinnedWindow& owner, dialogs::DialogDeps& deps) {
                       owner.ShowModalDialog(std::make_unique<CardBackDialog>(deps, nullptr));
                   },
                   "Card back 2 (red) is chosen. Click on card back image (or press 1 or 2)."},
        DialogCase{"Game",
                   [](ui::SkinnedWindow& owner, dialogs::DialogDeps& deps) {
                       // The choice goes to the player's settings themselves.
                       owner.ShowModalDialog(
                           std::make_unique<dialogs::GameDialog>(deps, deps.Settings));
                   },
                   "Return 141.5953 %  (variance 4.82)."},
        DialogCase{"Statistics",
                   [](ui::SkinnedWindow& owner, dialogs::DialogDeps& deps) {
                       dialogs::ShowStatistics(owner, deps, RunStatistics{12, 5, -7});
                   },
                   "Game Statistics. Hands Played: 12. Hands Won: 5. Winning Percentage: 42 %. "
                   "Starting Score: 0. Losses: 7."},
        DialogCase{"StrategyRecord",
                   [](ui::SkinnedWindow& owner, dialogs::DialogDeps& deps) {
                       dialogs::ShowStatistics(owner, deps, {}, {}, {}, true);
                   },
                   "Strategy Record. Hands Judged: 0. Played Perfectly: 0. Accuracy: 0.0 %. Lost "
                   "to Mistakes: 0.00 coins. Return of Holds: 100.00 %. Luck: 0.00 coins."},
        DialogCase{"Payoffs",
                   [](ui::SkinnedWindow& owner, dialogs::DialogDeps& deps) {
                       dialogs::ShowPayoffs(owner, deps);
                   },
                   "Pay table. High pair 1 to 1, Two pair 2 to 1, Three of a kind 3 to 1, "
                   "Straight 4 to 1, Flush 5 to 1, Full house 8 to 1, Four of a kind 25 to 1, "
                   "Straight flush 50 to 1, Royal flush 100 to 1."}),
    CaseName());

TEST_F(DialogTest, StatisticsSaySwitchedPagesAndTheCardBackADesignChosenAwayFromIt) {
    StatisticsWindow statistics(deps, StatisticsWindow::Page::Statistics, RunStatistics{1, 1, 4});
    ASSERT_TRUE(statistics.Open());
    ui::Announcer& pages = ui::AnnouncerOf(&statistics);
    pages.Flush();
    statistics.SwitchStatisticsPage();
    pages.Flush();
    EXPECT_TRUE(pages.Words().startsWith("Strategy Record. Hands Judged: 0."))
        << pages.Words().toStdString();

    settings.cardBack = 0;
    CardBackDialog chooser(deps, nullptr);
    ASSERT_TRUE(chooser.Open());
    chooser.show();
    ui::Announcer& chosen = ui::AnnouncerOf(&chooser);
    chosen.Flush();
    // With the focus on OK, a design chosen by key is announced ...
    chooser.ChooseDesign(1);
    chosen.Flush();
    EXPECT_EQ(chosen.Words(), "Card back 2 (red) chosen.");
    // ... but not when the focus is on it: going there says it.
    chooser.Ctl<QWidget>(QStringLiteral("cardBackDesign"), 0)->setFocus();
    chooser.ChooseDesign(0);
    EXPECT_FALSE(chosen.Waiting());
}

} // namespace
} // namespace kestrel::access::test
