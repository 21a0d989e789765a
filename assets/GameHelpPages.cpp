// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/GameHelpPages.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kestrel::help {

namespace {

// The page's lines with the topics they name written as numbers.
PageLines NumberedLinks(PageLines lines) {
    for (QString& line : lines)
        line = WithTopicNumbers(line);
    return lines;
}

QString Lowered(std::string_view text) {
    return QString::fromUtf8(text).toLower();
}

// The index of the category with `key`, or -1.
int CategoryOf(const Game& game, std::string_view key) {
    for (int c = 0; c < game.CategoryCount(); ++c)
        if (game.categories[size_t(c)].key == key)
            return c;
    return -1;
}

// The lowest category the table pays at five coins; 0 when none pays.
int LowestWinning(const Game& game, const GamePayTable& pays) {
    for (int c = 1; c < game.CategoryCount(); ++c)
        if (pays[size_t(c)] > 0)
            return c;
    return 0;
}

bool IsKestrelsOwn(const Game& game, const GamePayTable& pays) {
    return game == DefaultGame() && pays == game.defaultPays;
}

// 55,562 -> "56,000": two significant figures, grouped.
QString Roughly(double value) {
    if (value < 100)
        return QString::number(std::lround(value));
    const double step = std::pow(10.0, std::floor(std::log10(value)) - 1);
    return QLocale(QLocale::English)
        .toString(static_cast<qlonglong>(std::round(value / step) * step));
}

// "a, b and c".
QString Listed(const QStringList& items) {
    if (items.size() <= 1)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.back();
}

// What a hold of `hand` gives back a coin in the game and table.
double HoldValue(const Game& game, const GamePayTable& pays, std::array<uint8_t, 5> faces,
                 unsigned hold) {
    for (const GameHoldOutcome& outcome : AnalyzeHand(game, faces, pays).holds)
        if (outcome.hold == hold)
            return outcome.expectedValue;
    return 0;
}

// The sentences after "The lowest winning hand is".
QString LowestWinningWords(const Game& game, const GamePayTable& pays) {
    const int lowest = LowestWinning(game, pays);
    if (lowest == 0)
        return QStringLiteral("No hand wins with this pay table: every figure in it is 0.");
    const std::string_view key = game.categories[size_t(lowest)].key;
    if (key == "jacks_or_better")
        return QStringLiteral("The lowest winning hand is a pair of jacks, queens, kings or aces. "
                              "A pair of tens or lower does not win on its own.");
    if (key == "kings_or_better")
        return QStringLiteral("The lowest winning hand is a pair of kings or aces. A pair of "
                              "queens or lower does not win on its own.");
    const QString name = Lowered(game.categories[size_t(lowest)].name);
    return QStringLiteral("The lowest winning hand is %1; anything less does not win.").arg(name);
}

// "## Winning and losing" for the game's rule, its example the full house.
PageLines WinningAndLosing(const Game& game, const GamePayTable& pays) {
    const int fullHouse = std::max(CategoryOf(game, "full_house"), 1);
    const int64_t pay = pays[size_t(fullHouse)];
    PageLines lines{QStringLiteral("## Winning and losing")};
    if (game.payRule == PayRule::WinOnTopOfStake) {
        lines.push_back(
            QStringLiteral(
                "A losing hand costs your bet. A winning hand pays your bet times the "
                "number in the [[pay-table|pay table]]: a full house at 3 coins pays %1 x 3 = "
                "%2 coins.")
                .arg(pay)
                .arg(pay * 3));
    } else {
        lines.push_back(
            QStringLiteral(
                "Your bet is taken when you draw. A winning hand gives back your bet "
                "times the number in the [[pay-table|pay table]]: a full house at 3 coins "
                "gives back %1 x 3 = %2 coins, %3 more than the 3 you bet. A hand that "
                "pays 1 gives your bet back and no more.")
                .arg(pay)
                .arg(pay * 3)
                .arg(pay * 3 - 3));
    }
    lines.push_back(QString());
    lines.push_back(LowestWinningWords(game, pays));
    return NumberedLinks(std::move(lines));
}

} // namespace

int GameTopic(const Game& game) {
    for (size_t g = 0; g < kGames.size(); ++g)
        if (kGames[g] == game)
            return kFirstGameTopic + static_cast<int>(g);
    return kGamesTopic;
}

QString WinLine(const Game& game, const GamePayTable& pays) {
    const int lowest = LowestWinning(game, pays);
    if (lowest == 0)
        return QStringLiteral("No hand wins");
    return QString::fromUtf8(game.categories[size_t(lowest)].name) + QStringLiteral(" to win");
}

PageLines HowToPlayPage(const Game& game, const GamePayTable& pays) {
    const QString deck = game.wild == WildCards::Joker ? QStringLiteral("the same deck (53 cards, "
                                                                        "with the joker)")
                                                       : QStringLiteral("the same deck");
    PageLines lines{
        QStringLiteral("Kestrel deals you five cards. You keep the ones you like, swap the rest "
                       "once, and your final hand is paid from the pay table."),
        QString(),
        QStringLiteral("## A hand, step by step"),
        QStringLiteral("- Choose your bet of 1 to 5 coins with the up and down arrows beside the "
                       "Coins box. You can change the bet only between hands."),
        QStringLiteral("- Click DEAL. Five cards are dealt face up, one after the other."),
        QStringLiteral("- Click each card you want to keep. A green HOLD sign appears above it "
                       "and the card turns light blue. Click it again to change your mind."),
        QStringLiteral("- Click DRAW. Every card you did not hold is replaced by a new one from "
                       "%1, so a card you threw away never comes back in that hand.")
            .arg(deck),
        QStringLiteral("- Your hand is scored. The result lights up in the display at the top, "
                       "and the message below the cards tells you what you won or that you "
                       "lost."),
        QString(),
    };
    if (!(game == DefaultGame()))
        lines.insert(lines.begin() + 2,
                     {QStringLiteral("You are playing %1; its rules are on [[%2|its own page]].")
                          .arg(QString::fromUtf8(game.name))
                          .arg(GameTopic(game)),
                      QString()});
    for (const QString& line : WinningAndLosing(game, pays))
        lines.push_back(line);
    lines.insert(lines.end(),
                 {QString(), QStringLiteral("## Your balance"),
                  QStringLiteral("Your total is shown in green at the top right. It starts at 0 "
                                 "every time you open Kestrel and is not kept when you close it. "
                                 "The machine gives you credit, so the total can go below zero; "
                                 "a minus sign then shows in front of it."),
                  QString(),
                  QStringLiteral("The total can show up to 999,999 coins. If a win takes you past "
                                 "that, a message tells you so and the total starts again from "
                                 "what you won beyond 999,999.")});
    return NumberedLinks(std::move(lines));
}

PageLines PayTablePage(const Game& game, const GamePayTable& pays) {
    PageLines lines{QStringLiteral("What each winning hand pays for every coin you bet. The "
                                   "Payoffs button on the table shows the same list."),
                    QString()};
    if (!IsKestrelsOwn(game, pays))
        lines.back() = QStringLiteral("This is the table of %1 as you play it now, %2. Choose "
                                      "another game or table with Game in the [[options|Options]] "
                                      "window.")
                           .arg(QString::fromUtf8(game.name),
                                pays == game.defaultPays ? QStringLiteral("its own table")
                                                         : QStringLiteral("with your own table"));
    if (!IsKestrelsOwn(game, pays))
        lines.push_back(QString());
    for (int c = 1; c < game.CategoryCount(); ++c) {
        QString name = QString::fromUtf8(game.categories[size_t(c)].name);
        if (game == DefaultGame() && c == HighPair)
            name = QStringLiteral("High pair (jacks, queens, kings or aces)");
        lines.push_back(QStringLiteral("- %1: %2").arg(name).arg(pays[size_t(c)]));
    }
    lines.push_back(QString());
    if (game.payRule == PayRule::StakeAlwaysTaken) {
        lines.insert(lines.end(),
                     {QStringLiteral("## How the bet is settled"),
                      QStringLiteral("As on the machines this game comes from, your bet is "
                                     "taken when you draw, and a winning hand gives back the "
                                     "number above times your bet: the figures are so many "
                                     "\"for 1\". A hand that pays 1 gives your bet back, so it "
                                     "neither wins nor loses. (Kestrel's own game pays \"to 1\": "
                                     "a win is paid on top of your bet, which you keep.)"),
                      QString()});
    }
    lines.insert(lines.end(),
                 {QStringLiteral("## About the hands"),
                  QStringLiteral("- A straight is five cards in a row in mixed suits. The ace can "
                                 "start one (ace, 2, 3, 4, 5) or end one (10, jack, queen, king, "
                                 "ace), but a run cannot wrap round from king to two."),
                  QStringLiteral("- A flush is five cards of one suit."),
                  QStringLiteral("- A straight flush is a straight in one suit; a royal flush is "
                                 "10, jack, queen, king and ace of one suit.")});
    if (game.wild != WildCards::None)
        lines.push_back(
            QStringLiteral("- %1 stands for any card you like; the rules of %2 are on [[%3|its "
                           "own page]].")
                .arg(game.wild == WildCards::Deuces ? QStringLiteral("Every 2")
                                                    : QStringLiteral("The joker"),
                     QString::fromUtf8(game.name))
                .arg(GameTopic(game)));
    lines.push_back(QString());
    const int64_t royal = pays[size_t(game.NaturalRoyal())];
    if (game.royalBonusAtMaxCoins && royal > kRoyalPayBelowMaxCoins)
        lines.push_back(
            QStringLiteral("A natural royal flush pays %1 per coin only with five coins bet; "
                           "with one to four coins it pays %2 per coin, as on real machines. "
                           "Bet five coins.")
                .arg(royal)
                .arg(kRoyalPayBelowMaxCoins));
    else
        lines.push_back(QStringLiteral("The payouts are the same at every bet: a %1 pays %2 per "
                                       "coin, so %3 coins at a bet of 5.")
                            .arg(Lowered(game.categories.back().name))
                            .arg(royal)
                            .arg(royal * 5));
    return NumberedLinks(std::move(lines));
}

PageLines PlayingWellPage(const Game& game, const GamePayTable& pays,
                          const GameAnalysis& analysis) {
    const bool kestrelsRule = game.payRule == PayRule::WinOnTopOfStake;
    PageLines lines{
        QStringLiteral("Every hand you are dealt has one best way to play it: the holds that "
                       "give back the most on average. Kestrel works it out exactly, counting "
                       "every card that could come on the draw."),
        QString(),
        QStringLiteral("## The hint"),
        QStringLiteral("While the DRAW button is showing, press H. The message below the cards "
                       "names the cards the best play holds by their key numbers (for example "
                       "\"Best hold: 1 3 4\") and what that play returns on average for every "
                       "coin you bet, your bet included: above 1 you come out ahead. Nothing is "
                       "held for you: click the cards or press their keys as usual."),
        QString(),
        QStringLiteral("## How good is the machine?"),
    };

    const double percent = analysis.expectedReturn * 100;
    const QString deals =
        QLocale(QLocale::English).toString(static_cast<qlonglong>(analysis.deals));
    QString machine =
        IsKestrelsOwn(game, pays)
            ? QStringLiteral("this machine")
            : QStringLiteral("%1 with this pay table").arg(QString::fromUtf8(game.name));
    QString figure =
        QStringLiteral("Played perfectly, %1 gives back %2 % of what is bet, over all %3 hands "
                       "that can be dealt: for every 100 coins bet, about %4 come back in the "
                       "long run.")
            .arg(machine, QString::number(percent, 'f', 6), deals,
                 QString::number(percent, 'f', 2));
    if (kestrelsRule)
        figure += QStringLiteral(" Kestrel pays a win on top of your bet, which stays yours, and "
                                 "takes only the bet of a losing hand; so here the edge is "
                                 "yours, not the house's.");
    else if (percent < 100)
        figure += QStringLiteral(" The rest is the house's edge; no way of playing beats it.");
    else
        figure += QStringLiteral(" That is more than is bet: played perfectly, this table gives "
                                 "the player the edge.");

    // The three lowest winning hands, and the natural royal flush.
    QStringList small;
    double smallShare = 0;
    for (int c = 1; c < game.CategoryCount() && small.size() < 3; ++c)
        if (pays[size_t(c)] > 0) {
            small << Lowered(game.categories[size_t(c)].name);
            smallShare += analysis.returnShare[size_t(c)];
        }
    const auto royal = size_t(game.NaturalRoyal());
    if (small.size() == 3 && analysis.expectedReturn > 0 && analysis.probability[royal] > 0) {
        const double royalShare = analysis.returnShare[royal] * 100;
        figure +=
            QStringLiteral(" %1 comes from the small hands: %2 bring about %3 % of all "
                           "that is paid back, and the %4, once in about %5 hands, %6.")
                .arg(smallShare >= 0.5 ? QStringLiteral("Most of the return")
                                       : QStringLiteral("Much of the return"),
                     Listed(small), QString::number(std::lround(smallShare * 100)),
                     Lowered(game.categories[royal].name),
                     Roughly(1.0 / analysis.probability[royal]),
                     royalShare < 1 ? QStringLiteral("less than 1 %")
                                    : QStringLiteral("about %1 %").arg(std::lround(royalShare)));
    }
    lines.push_back(figure);
    lines.push_back(QString());

    if (IsKestrelsOwn(game, pays)) {
        const auto pairOfJacks = HoldValue(game, pays, {10, 23, 29, 45, 8}, 0b00011);
        const auto royalDraw = HoldValue(game, pays, {0, 12, 11, 10, 47}, 0b01111);
        const auto flushDraw = HoldValue(game, pays, {4, 17, 1, 7, 12}, 0b11101);
        const auto lowPair = HoldValue(game, pays, {4, 17, 1, 7, 12}, 0b00011);
        lines.insert(
            lines.end(),
            {QStringLiteral("## A few rules of thumb"),
             QStringLiteral("These follow from the exact figures; the hint knows every case."),
             QStringLiteral("- Keep any straight or better as it is dealt, and keep three of a "
                            "kind or two pair whole."),
             QStringLiteral("- Four cards to a royal flush are worth more than a paying pair: a "
                            "pair of jacks returns about %1 coins per coin, the royal draw about "
                            "%2.")
                 .arg(pairOfJacks, 0, 'f', 1)
                 .arg(royalDraw, 0, 'f', 1),
             QStringLiteral("- Keep a pair of jacks or better on its own; an extra high card "
                            "with it only lowers the return."),
             QStringLiteral("- Four cards to a flush are worth more than a low pair (about %1 "
                            "against %2).")
                 .arg(flushDraw, 0, 'f', 2)
                 .arg(lowPair, 0, 'f', 2),
             QStringLiteral("- With nothing else, keep one or two high cards (jack, queen, king "
                            "or ace); with no high card and no draw, throw all five away."),
             QString()});
    } else {
        lines.insert(
            lines.end(),
            {QStringLiteral("## How to play it well"),
             QStringLiteral("The [[strategy-chart|strategy chart]] lists the holds of %1 with this "
                            "pay table, best first, worked out exactly for it; the hint "
                            "knows every case.")
                 .arg(QString::fromUtf8(game.name)),
             QString()});
    }
    lines.insert(lines.end(),
                 {QStringLiteral("## For the curious"),
                  QStringLiteral("The command kestrel-analyze, installed with the game, prints "
                                 "the machine's exact return for this or any other pay table, "
                                 "and the value of all 32 ways to play any hand, for example: "
                                 "kestrel-analyze --hand \"AS KS QS JS 9H\".")});
    return NumberedLinks(std::move(lines));
}

QString WithTopicNumbers(const QString& text) {
    // "[[name|" and a line's "@topic name ": a name is lower-case letters
    // and hyphens, a number is left as it is.
    static const QRegularExpression named(QStringLiteral("(\\[\\[|^@topic )([a-z][a-z-]*)(?=[| ])"),
                                          QRegularExpression::MultilineOption);
    QString out;
    qsizetype from = 0;
    for (auto it = named.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2);
        const std::optional<int> number = TopicNamed(name.toStdString());
        if (!number)
            throw std::invalid_argument("no help topic is named " + name.toStdString());
        out += text.mid(from, match.capturedStart(2) - from) + QString::number(*number);
        from = match.capturedEnd(2);
    }
    return out + text.mid(from);
}

QString PageText(const PageLines& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

} // namespace kestrel::help
