// SPDX-License-Identifier: GPL-3.0-or-later
// The help file reads as our help format: the header line, topics with
// unique context numbers, the contents topic and the topics the windows
// open, and links that all lead somewhere.

#include "assets/HelpTopics.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kestrel::test {
namespace {

struct Topic {
    QString title;
    QStringList body;
};

struct Help {
    QString header;
    std::map<int, Topic> topics;
    std::vector<int> order;
    QStringList problems;
};

// A small reader of the help format, strict enough to notice a broken file.
Help Parse(const QByteArray& bytes) {
    Help h;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        h.problems << "not UTF-8";
    const QStringList lines = text.split('\n');
    h.header = lines.value(0);
    static const QRegularExpression topicLine(R"(^@topic (\d+) (\S.*)$)");
    Topic* current = nullptr;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith("@topic")) {
            const auto m = topicLine.match(line);
            if (!m.hasMatch()) {
                h.problems << "bad topic line: " + line;
                current = nullptr;
                continue;
            }
            const int context = m.captured(1).toInt();
            if (h.topics.count(context))
                h.problems << "context used twice: " + m.captured(1);
            h.order.push_back(context);
            current = &h.topics[context];
            current->title = m.captured(2);
        } else if (current) {
            current->body << line;
        } else if (!line.trimmed().isEmpty()) {
            h.problems << "text before the first topic: " + line;
        }
    }
    return h;
}

std::set<int> LinkTargets(const Topic& t) {
    static const QRegularExpression link(R"(\[\[(\d+)\|([^\]]+)\]\])");
    std::set<int> out;
    for (const QString& line : t.body)
        for (auto it = link.globalMatch(line); it.hasNext();)
            out.insert(it.next().captured(1).toInt());
    return out;
}

class HelpFile : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile f(QStringLiteral(KESTREL_ASSETS_DIR "/help/Kestrel.hlp"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        help = Parse(f.readAll());
    }
    Help help;
};

TEST_F(HelpFile, StartsWithTheFormatLineAndParsesCleanly) {
    EXPECT_EQ(help.header, "KESTREL-HELP 1");
    EXPECT_TRUE(help.problems.isEmpty()) << help.problems.join("; ").toStdString();
}

// Each number the program opens is the page its window means.
TEST_F(HelpFile, HasTheContentsAndTheTopicsTheWindowsOpen) {
    const std::map<int, QString> titles{
        {help::kContentsTopic, "Contents"},
        {help::kHowToPlayTopic, "How to play"},
        {help::kOptionsTopic, "Options"},
        {help::kCardBackTopic, "Choosing a card back"},
        {help::kPayTableTopic, "The pay table"},
        {help::kShortcutsTopic, "Keyboard and mouse shortcuts"},
        {help::kStatisticsTopic, "Statistics"},
        {help::kSettingsFileTopic, "Where your settings are kept"},
        {help::kPlayingWellTopic, "Playing well: the hint and the odds"},
        {help::kStrategyChartTopic, "Strategy chart"},
        {help::kGamesTopic, "Other games and pay tables"},
        {help::kTrainerTopic, "The trainer: your mistakes and what they cost"},
        {help::kFirstGameTopic, "Kestrel"},
    };
    ASSERT_EQ(titles.size(), help::kNamedTopics.size() + 1);
    for (const auto& [context, title] : titles) {
        ASSERT_TRUE(help.topics.count(context)) << "no topic " << context;
        const Topic& t = help.topics.at(context);
        EXPECT_EQ(t.title, title) << "topic " << context;
        EXPECT_GT(t.body.join(' ').simplified().size(), 60) << "topic " << context << " is thin";
    }
    ASSERT_FALSE(help.order.empty());
    EXPECT_EQ(help.order.front(), 0) << "the contents come first";
}

TEST_F(HelpFile, EveryLinkLeadsToATopicAndEveryTopicCanBeReachedFromTheContents) {
    for (const auto& [context, topic] : help.topics)
        for (int target : LinkTargets(topic))
            EXPECT_TRUE(help.topics.count(target)) << "topic " << context << " links to " << target;
    std::set<int> seen{0};
    std::vector<int> todo{0};
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        if (!help.topics.count(c))
            continue;
        for (int t : LinkTargets(help.topics.at(c)))
            if (seen.insert(t).second)
                todo.push_back(t);
    }
    for (const auto& [context, topic] : help.topics)
        EXPECT_TRUE(seen.count(context)) << "topic " << context << " cannot be reached";
}

// The card-back chooser's page says what its Four-Colour Deck switch does
// and the key that keeps it.
TEST_F(HelpFile, TheCardBackPageTellsOfTheFourColourDeck) {
    ASSERT_TRUE(help.topics.count(help::kCardBackTopic));
    const QString page = help.topics.at(help::kCardBackTopic).body.join(' ');
    for (const char* words : {"Four-Colour Deck", "clubs green", "diamonds blue", "FourColourDeck"})
        EXPECT_TRUE(page.contains(QLatin1String(words))) << words;
}

TEST_F(HelpFile, GivesThePayTableAndTheSettingsFile) {
    QString all;
    for (const auto& [context, topic] : help.topics)
        all += topic.body.join('\n') + '\n';
    for (const char* line :
         {"- High pair (jacks, queens, kings or aces): 1", "- Two pair: 2", "- Three of a kind: 3",
          "- Straight: 4", "- Flush: 5", "- Full house: 8", "- Four of a kind: 25",
          "- Straight flush: 50", "- Royal flush: 100"})
        EXPECT_TRUE(all.contains(line)) << line;
    EXPECT_TRUE(all.contains("/var/games/Corvale/Kestrel.ini"));
    for (const char* key : {"Audio", "CardSpeed", "CardBack", "CardLabels", "FlashLED",
                            "StatsOnExit", "Flip", "CoinPayoff"})
        EXPECT_TRUE(all.contains(QString("- ") + key + ":")) << key;
    EXPECT_TRUE(all.contains("F12"));
}

} // namespace
} // namespace kestrel::test
