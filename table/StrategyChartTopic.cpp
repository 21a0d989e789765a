// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/StrategyChartTopic.h"

#include "assets/GameHelpPages.h"
#include "engine/StrategyChart.h"

#include <algorithm>
#include <utility>

namespace kestrel {

namespace {

// The chart's own words where its lines use them, for the game played.
std::vector<QString> ChartWords(const Game& game, const std::vector<std::string>& chart) {
    const auto used = [&chart](const char* word) {
        return std::any_of(chart.begin(), chart.end(), [word](const std::string& line) {
            return QString::fromStdString(line).contains(QLatin1String(word), Qt::CaseInsensitive);
        });
    };
    std::vector<QString> words;
    if (used("high card")) {
        const bool kingsOrBetter = game.categories.size() > 1 &&
                                   game.categories[1].key == std::string_view("kings_or_better");
        words.push_back(kingsOrBetter
                            ? QStringLiteral("- High card: a king or an ace, the ranks whose pair "
                                             "wins in this game (a joker is no high card).")
                            : QStringLiteral("- High card: a jack, queen, king or ace, the ranks "
                                             "whose pair wins."));
    }
    if (used("gap"))
        words.push_back(
            QStringLiteral(
                "- Gap: of a straight or straight flush draw, each straight that cards in a row "
                "could still make and these cards cannot: 9-10-J has none, 9-J-Q one, A-2-3 two%1.")
                .arg(game.wild == WildCards::Deuces
                         ? QStringLiteral(" (a straight with a 2 in it counts as a gap)")
                         : QString()));
    if (used("suited"))
        words.push_back(QStringLiteral("- Suited: all of one suit."));
    if (used("inside"))
        words.push_back(QStringLiteral("- Inside: four to a straight with one gap, which one "
                                       "rank completes; outside: four in a row, completed at "
                                       "either end."));
    if (!words.empty())
        words.insert(words.begin(), QStringLiteral("Words of the chart:"));
    return words;
}

} // namespace

std::vector<QString> StrategyChartPage(const Game& game, const GamePayTable& pays,
                                       const std::vector<std::string>& chart) {
    QStringList table;
    for (size_t c = 1; c < pays.size(); ++c)
        table << QString::number(pays[c]);
    std::vector<QString> page = {
        QStringLiteral("The chart for %1 with the pay table %2 (a coin, five coins bet, "
                       "lowest winning hand first), worked out exactly by Kestrel for the "
                       "game you play now.")
            .arg(QString::fromUtf8(game.name), table.join(QStringLiteral(", "))),
        QString(),
        QStringLiteral("Hold the first line of the list that your hand contains. Where a line "
                       "fits more than one hold, keep the one with more cards, then the lower "
                       "cards."),
        QString(),
    };
    // Each line is numbered, the number its only mark.
    for (const std::string& line : chart)
        page.push_back(QString::fromStdString(line).trimmed());
    page.push_back(QString());
    for (const QString& words : ChartWords(game, chart))
        page.push_back(words);
    page.push_back(QString());
    page.push_back(QStringLiteral("Choose another game or pay table in Options and this page "
                                  "follows it. The H key names the best hold of the hand in "
                                  "front of you."));
    return page;
}

WorkedOutTopic::WorkedOutTopic(MakePage make, WaitingLine waiting)
    : make_(std::move(make)), waitingLine_(std::move(waiting)) {}

StrategyChartTopic::StrategyChartTopic()
    : WorkedOutTopic(
          [](const Game& game, const GamePayTable& pays) {
              return StrategyChartPage(game, pays, StrategyChartText(game, pays));
          },
          [](const Game& game) {
              return QStringLiteral("Working out the chart for %1 with this pay table; it shows "
                                    "here in a moment.")
                  .arg(QString::fromUtf8(game.name));
          }) {}

PlayingWellTopic::PlayingWellTopic()
    : WorkedOutTopic(
          [](const Game& game, const GamePayTable& pays) {
              MachineAnalysisOptions options;
              options.threads = 1;
              return help::PlayingWellPage(game, pays, AnalyzeGame(game, pays, options));
          },
          [](const Game& game) {
              return QStringLiteral("Working out the exact return of %1 with this pay table; "
                                    "it shows here in a moment.")
                  .arg(QString::fromUtf8(game.name));
          }) {}

void WorkedOutTopic::Choose(const Game& game, const GamePayTable& pays) {
    if (game == game_ && pays == pays_)
        return;
    game_ = game;
    pays_ = pays;
    made_.reset();
    if (waiting_.empty())
        return;
    // The page of the earlier choice is being worked out for those waiting:
    // they get the page of this one instead.
    for (const auto& deliver : waiting_)
        deliver({waitingLine_(game_)});
    Make();
}

void WorkedOutTopic::Request(std::function<void(Lines)> deliver) {
    if (made_) {
        deliver(*made_);
        return;
    }
    deliver({waitingLine_(game_)});
    waiting_.push_back(std::move(deliver));
    if (!worker_.Busy())
        Make();
}

void WorkedOutTopic::Make() {
    worker_.Request([make = make_, game = game_, pays = pays_] { return make(game, pays); },
                    [this](uint64_t, Lines lines) { Made(std::move(lines)); });
}

void WorkedOutTopic::Made(Lines lines) {
    made_ = lines;
    for (auto& deliver : std::exchange(waiting_, {}))
        deliver(lines);
}

} // namespace kestrel
