// SPDX-License-Identifier: GPL-3.0-or-later
// Words that depend on the game follow the game and table played: the
// message box's opening line says what wins, and the help's pages on how to
// play, the pay table and playing well speak of the game on the table, with
// its own rule and its exact return; Kestrel's own keep their words.
#include "assets/GameHelpPages.h"
#include "engine/StrategyAnalyzer.h"
#include "platform/ProgramFolder.h"
#include "settings/GameChoice.h"
#include "table/TableDesign.h"
#include "tests/table/TableHarness.h"

#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

struct OpeningCase {
    const char* name;
    const char* ini;
    const char* line;
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class OpeningLine : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningLine, SaysWhatWinsInTheGameAndTablePlayed) {
    TableHarness h(1, QString::fromLatin1(GetParam().ini));
    h.Open();
    EXPECT_EQ(h.table->InfoText(), QString::fromLatin1(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Games, OpeningLine,
    ::testing::Values(OpeningCase{"Kestrel", "",
                                  "Jacks or better to win.\r\nClick DEAL to deal hand."},
                      OpeningCase{"Jacks", "[SETTINGS]\nGame=jacks-or-better\n",
                                  "Jacks or better to win.\r\nClick DEAL to deal hand."},
                      OpeningCase{"Deuces", "[SETTINGS]\nGame=deuces-wild\n",
                                  "Three of a kind to win.\r\nClick DEAL to deal hand."},
                      OpeningCase{"Joker", "[SETTINGS]\nGame=joker-poker\n",
                                  "Kings or better to win.\r\nClick DEAL to deal hand."},
                      // Jacks or better paid nothing: two pair is the lowest win.
                      OpeningCase{"TableWithoutJacks",
                                  "[SETTINGS]\nGame=jacks-or-better\n"
                                  "Pays-jacks-or-better=0,2,3,4,6,9,25,50,800\n",
                                  "Two pair to win.\r\nClick DEAL to deal hand."}),
    CaseName());

// Chosen before the first hand, another game changes the opening line at
// once; after a hand the line is the table's own again.
TEST(OpeningLine, FollowsAGameChosenBeforeTheFirstHand) {
    TableHarness h;
    h.Open();
    h.settings.sound = false;
    StoreChoice(h.settings, *FindGame("deuces-wild"), FindGame("deuces-wild")->defaultPays);
    h.table->OptionsClosed();
    EXPECT_EQ(h.table->InfoText(), "Three of a kind to win.\r\nClick DEAL to deal hand.");
    StoreChoice(h.settings, DefaultGame(), DefaultGame().defaultPays);
    h.table->OptionsClosed();
    EXPECT_EQ(h.table->InfoText(), table::kInfoAtOpen);

    h.Deal({CardOf(2, S), CardOf(3, D), CardOf(7, C), CardOf(8, H), CardOf(10, D)});
    h.Draw({});
    StoreChoice(h.settings, *FindGame("deuces-wild"), FindGame("deuces-wild")->defaultPays);
    h.table->OptionsClosed();
    EXPECT_EQ(h.table->InfoText(), table::kInfoReady);
}

class HelpPages : public ::testing::Test {
  protected:
    // The text of a help topic as the viewer shows it, once the page's
    // words have come (a worked-out page says it is being worked out first).
    QString Shown(int topic) {
        EXPECT_TRUE(viewer.ShowTopic(topic));
        QString text;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                text = viewer.Browser()->toPlainText();
                return !text.contains(QStringLiteral("Working out"));
            },
            60000));
        return text;
    }
    void Choose(TableHarness& h, const char* game) {
        StoreChoice(h.settings, *FindGame(game), FindGame(game)->defaultPays);
        h.table->OptionsClosed();
    }

    HelpViewer viewer;
};

// In Deuces Wild the pages name its table, its rule (the bet is taken, a win
// gives back its figure times the bet) and its exact return; back in
// Kestrel they are the file's own again, word for word.
// Pages name the topics they link; the file holds their numbers, and a name
// that is no topic's stops the page from being written.
TEST(HelpTopicNames, AreWrittenAsTheirNumbers) {
    EXPECT_EQ(help::WithTopicNumbers(QStringLiteral("@topic options Options\nSee [[card-back|a "
                                                    "back]] or [[12|Kestrel]].\n")),
              QStringLiteral("@topic 2 Options\nSee [[3|a back]] or [[12|Kestrel]].\n"));
    // Only a topic line's start or a link names a topic.
    EXPECT_EQ(help::WithTopicNumbers(QStringLiteral("the options topic; @topic options")),
              QStringLiteral("the options topic; @topic options"));
    EXPECT_THROW(help::WithTopicNumbers(QStringLiteral("[[optoins|Options]]")),
                 std::invalid_argument);
}

TEST_F(HelpPages, FollowTheGameChosenAndComeBackForKestrel) {
    TableHarness h(1, {}, ui::ScreenMetrics::Standard(), &viewer);
    h.Open();
    ASSERT_TRUE(viewer.Help(nullptr, ProgramFolder() + QStringLiteral("Kestrel.hlp"),
                            HelpCommand::Contents, 0));
    const QString howToPlay = Shown(help::kHowToPlayTopic);
    const QString payTable = Shown(help::kPayTableTopic);
    const QString playingWell = Shown(help::kPlayingWellTopic);
    EXPECT_TRUE(payTable.contains(QStringLiteral("Royal flush: 100")));
    EXPECT_TRUE(playingWell.contains(QStringLiteral("141.595289 %")));

    Choose(h, "deuces-wild");
    const QString deucesRules = Shown(help::kHowToPlayTopic);
    EXPECT_TRUE(deucesRules.contains(QStringLiteral("Your bet is taken when you draw")));
    EXPECT_TRUE(deucesRules.contains(QStringLiteral("full house at 3 coins gives back 3 x 3 = 9")));
    EXPECT_TRUE(deucesRules.contains(QStringLiteral("The lowest winning hand is three of a kind")));
    const QString deucesTable = Shown(help::kPayTableTopic);
    EXPECT_TRUE(deucesTable.contains(QStringLiteral("Four deuces: 200")));
    EXPECT_TRUE(deucesTable.contains(QStringLiteral("\"for 1\"")));
    EXPECT_FALSE(deucesTable.contains(QStringLiteral("Royal flush: 100")));
    const Game& deuces = *FindGame("deuces-wild");
    const double percent = AnalyzeGame(deuces, deuces.defaultPays).expectedReturn * 100;
    const QString deucesPlay = Shown(help::kPlayingWellTopic);
    EXPECT_TRUE(deucesPlay.contains(QString::number(percent, 'f', 6) + QStringLiteral(" %")))
        << deucesPlay.toStdString();
    EXPECT_FALSE(deucesPlay.contains(QStringLiteral("141.595289")));

    Choose(h, "kestrel");
    EXPECT_EQ(Shown(help::kHowToPlayTopic), howToPlay);
    EXPECT_EQ(Shown(help::kPayTableTopic), payTable);
    EXPECT_EQ(Shown(help::kPlayingWellTopic), playingWell);
}

// The help file holds Kestrel's pages as the program writes them.
TEST(HelpPagesOfKestrel, AreThePagesTheFileHolds) {
    const auto file = HelpDocument::Load(ProgramFolder() + QStringLiteral("Kestrel.hlp"));
    ASSERT_TRUE(file);
    const Game& kestrel = DefaultGame();
    EXPECT_EQ(file->Topic(help::kHowToPlayTopic)->Lines,
              help::HowToPlayPage(kestrel, kestrel.defaultPays));
    EXPECT_EQ(file->Topic(help::kPayTableTopic)->Lines,
              help::PayTablePage(kestrel, kestrel.defaultPays));
}

} // namespace
} // namespace kestrel::test
