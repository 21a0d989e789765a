// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/HelpText.h"

#include "assets/GameHelpPages.h"
#include "engine/Game.h"
#include "engine/StrategyAnalyzer.h"

#include <QString>
#include <QStringList>
#include <iterator>

namespace artgen {

namespace {

using kestrel::Game;

namespace help = kestrel::help;

// The game's well-known tables by name, each with its return and variance
// played perfectly, worked out here.
QString WellKnownTables(const Game& game) {
    if (game.tables.size() < 2)
        return {};
    QString list = QStringLiteral(
        "\n## Well-known tables\n"
        "Players name a table by the figures that tell it from the others (9/6: a full house "
        "pays 9 and a flush 6), or by a name of its own. Choose one by its name in the Game "
        "window; the list says Custom for a table of your own.\n");
    for (const kestrel::NamedPayTable& table : game.tables) {
        const kestrel::GameAnalysis analysis = kestrel::AnalyzeGame(game, table.pays);
        list += QStringLiteral("- %1%2: %3; return %4 %, variance %5\n")
                    .arg(QString::fromUtf8(table.name),
                         table.pays == game.defaultPays ? QStringLiteral(" (the standard table)")
                                                        : QString(),
                         QString::fromStdString(kestrel::PayTableText(table.pays)))
                    .arg(analysis.expectedReturn * 100, 0, 'f', 4)
                    .arg(analysis.variance, 0, 'f', 2);
    }
    return list;
}

// A game's page: its rules, deck and table, and its return played
// perfectly, worked out here.
QString GamePage(const Game& game, int topic) {
    const kestrel::GameAnalysis analysis = kestrel::AnalyzeGame(game, game.defaultPays);
    QString page = QStringLiteral("\n@topic %1 %2\n").arg(topic).arg(QString::fromUtf8(game.name));
    page += QString::fromUtf8(game.rules) + QStringLiteral("\n\n");
    const QString wild = game.wild == kestrel::WildCards::Deuces  ? QStringLiteral("every 2 wild")
                         : game.wild != kestrel::WildCards::Joker ? QStringLiteral("nothing wild")
                         : game.deckCount - kestrel::kCardCount > 1
                             ? QStringLiteral("both jokers wild")
                             : QStringLiteral("the joker wild");
    const QString deck = QStringLiteral("%1 cards, %2").arg(game.deckCount).arg(wild);
    const QString settled =
        game.payRule == kestrel::PayRule::WinOnTopOfStake
            ? QStringLiteral("A win is paid on top of the bet, which you keep (the figures are "
                             "\"to 1\"); a losing hand costs the bet.")
            : QStringLiteral("As on real machines the bet is taken, and a win gives back the "
                             "figure times the bet (the figures are \"for 1\"): a hand paying 1 "
                             "gives the bet back.");
    page += QStringLiteral("Deck: %1. %2\n\n## What each hand pays a coin, five coins bet\n")
                .arg(deck, settled);
    for (int c = 1; c < game.CategoryCount(); ++c)
        page += QStringLiteral("- %1: %2\n")
                    .arg(QString::fromUtf8(game.categories[size_t(c)].name))
                    .arg(game.defaultPays[size_t(c)]);
    page += WellKnownTables(game);
    page += QStringLiteral(
                "\n## Played perfectly\n"
                "- Return: %1 % of what is bet\n"
                "- Variance: %2 (coins a coin, squared): the larger it is, the further a "
                "session's results wander from the return\n\n"
                "The figures are exact, over every hand that can be dealt, each played with its "
                "best hold; the [[strategy-chart|strategy chart]] shows how, for the game you "
                "play. The game's tables are as published by %3. Back to "
                "[[games|the games]].\n")
                .arg(analysis.expectedReturn * 100, 0, 'f', 4)
                .arg(analysis.variance, 0, 'f', 2)
                .arg(QString::fromUtf8(game.source));
    return page;
}

// A count in words, as the pages write small numbers.
QString InWords(size_t count) {
    static const char* const kWords[] = {
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    return count < std::size(kWords) ? QString::fromLatin1(kWords[count]) : QString::number(count);
}

QString GamesPage() {
    QString page =
        QStringLiteral(
            "\n@topic games Other games and pay tables\n"
            "Kestrel plays %1 games. The one you start with is Kestrel's own machine; the others "
            "are the games found on video poker machines everywhere, each with its full-pay table "
            "and the other tables players know by name. "
            "Choose one with Game in the [[options|Options]] window: it is played from your next "
            "deal, "
            "your balance and bet stay as they are, and the name of the game shows at the top of "
            "the table.\n\n"
            "In the same window you can type in the pay table of the machine in front of you: "
            "whole coins from 0 to 100,000 for each hand, or choose a well-known table by its "
            "name. "
            "Kestrel shows the exact return of the table while you type, and under it the royal "
            "flush with which the table would pay 100 %: the figure to look for on a machine whose "
            "royal grows as it is played. Default brings back the game's own table.\n\n"
            "Each game has a page of its own, its figures a coin with five coins bet. In every "
            "game "
            "but Kestrel a natural "
            "royal flush pays 250 a coin with one to four coins bet, as on real machines, so "
            "always "
            "bet five coins there.\n\n")
            .arg(InWords(kestrel::kGames.size()));
    // One page a game, each linked from here.
    QString games;
    int topic = help::kFirstGameTopic;
    for (const Game& game : kestrel::kGames) {
        page += QStringLiteral("- [[%1|%2]]\n").arg(topic).arg(QString::fromUtf8(game.name));
        games += GamePage(game, topic++);
    }
    page += games;
    return page;
}

QString TrainerPage() {
    return QStringLiteral(R"HELP(
@topic trainer The trainer: your mistakes and what they cost
Kestrel judges every hold you make against the best one, in whatever game and pay table you play, and keeps the score for this session.

## A warning before a weaker draw
Switch on Warn Before A Weaker Draw in the [[games|Game]] window. Then, when you press DRAW with holds that return less than the best holds, nothing is drawn: a message names the cards the best hold keeps and what both return, for example "Best hold: 1 3 4 returns 1.2345 a coin; yours 0.9876". Press DRAW again to keep your own holds, or change them. Holds that are just as good as the best never warn.

## Your strategy record
Press S at the table, or S in the statistics window, to see:
- Hands Judged and Played Perfectly: hands drawn, and how many of them with holds as good as the best.
- Accuracy: the share played perfectly.
- Lost to Mistakes: the coins your mistakes cost on average (what the best holds return, less what yours return, times your bet).
- Return of Holds: what your holds return, in percent of what the best holds would.
- Luck: what you actually won or lost, less what your holds were expected to win or lose. Over a long session it goes towards zero.

## Your costliest mistakes
Mistakes (or M) on the strategy record lists the ten mistakes that cost most, each with the hand, your holds and the best holds in brackets. Pick one to see all 32 ways to play that hand with what each returns, best first.

Like the statistics, the record starts again each time you open Kestrel. The [[strategy-chart|strategy chart]] shows the rules the best holds follow.
)HELP");
}

} // namespace

QByteArray HelpFile() {
    // Each window's F1 opens its own topic (assets/HelpTopics.h).
    static const char head[] = R"HELP(KESTREL-HELP 1
@topic contents Contents
Welcome to Kestrel, a five-card draw poker machine. Jacks or better to win!

Pick a page to read:

- [[how-to-play|How to play]]
- [[pay-table|The pay table]]
- [[shortcuts|Keyboard and mouse shortcuts]]
- [[options|Options]]
- [[card-back|Choosing a card back]]
- [[statistics|Statistics]]
- [[playing-well|Playing well: the hint and the odds]]
- [[games|Other games and pay tables]]
- [[trainer|The trainer: your mistakes and what they cost]]
- [[strategy-chart|Strategy chart]]
- [[settings-file|Where your settings are kept]]

)HELP";
    static const char middle[] = R"HELP(@topic shortcuts Keyboard and mouse shortcuts
You can play the whole game from the keyboard.

## Holding cards
- Keys 1 to 5 hold or release the first to fifth card, counting from the left. They work while the DRAW button is showing.
- Clicking a card does the same.
- If the option Show Card Key Labels is on, small key caps under the cards remind you which number belongs to which card.
- Tab from DEAL or DRAW reaches the cards themselves: the arrow keys then go from card to card, and Space or Enter holds or releases the card. A screen reader says each card's name and whether it is held.

## A hint
- H shows which cards the best play holds, and what that play returns on average; see [[playing-well|playing well]]. It works while the DRAW button is showing and changes nothing: you still choose your holds yourself.

## The trainer
- S shows your [[trainer|strategy record]]: how well you have held so far. In the statistics window, S switches between the statistics and the strategy record, and M opens your costliest mistakes.

## Changing the bet
- Ctrl with the Up or Right arrow raises the bet by one coin.
- Ctrl with the Down or Left arrow lowers it by one coin.
- With Num Lock on, Ctrl with keypad 8 or 6 raises the bet and Ctrl with keypad 2 or 4 lowers it.
- The bet can only be changed between hands, when the arrow buttons are showing.

## Buttons and sound
- F12 switches all sounds on or off, just like the speaker button at the bottom left.
- Space or Enter presses the button that has the focus.
- The arrow keys on their own move the focus from button to button.

## Windows
- Drag a window by its title strip to move it.
- Right-click the small icon at the top left of a window for its window menu, or press Alt+Space.
- F1 opens this help at the page of the window you are in.

## With a screen reader
Kestrel says what happens as it happens: the five cards after DEAL, each hold, the hint, the final cards with the result and the payoff after DRAW, the credits and the bet when they change, and what each window shows as it opens.

@topic options Options
The Options button on the table opens this window. Your changes take effect when you click OK; Cancel (or the close button) leaves everything as it was. The one exception is a new card back: it is kept as soon as you confirm it in the card back window.

## Card Speed
How quickly the cards are turned over when they are dealt: Slow, Medium or Fast.

## Sounds
- Shuffle & Card Flips: the shuffle when you deal and a flip for each card turned.
- Coin Payoff: a run of coins after a win, more coins for bigger wins.

The sounds you hear also depend on the sound switch on the table (the speaker button, or F12).

## Card Back
Shows the design on the back of your cards. Click Change to [[card-back|choose another design]].

## More options
- Show Card Key Labels: puts small key caps 1 to 5 under the cards while you choose which cards to hold.
- Flash Winner Display: makes the result blink after a winning hand.
- Stats On Exit: shows your [[statistics|statistics]] when you leave the table, if you played at least one hand.

Your choices are remembered for next time; see [[settings-file|where your settings are kept]].

@topic card-back Choosing a card back
Click Change in the [[options|Options]] window to open this window.

- Click the design you like, or press 1 for the blue lattice or 2 for the red lattice.
- Ctrl with the arrow keys also switches between the two designs.
- The card on the right shows your choice.
- Four-Colour Deck prints the clubs green and the diamonds blue (spades stay black, hearts red), so each suit shows by its colour at a glance. The small sample beside it shows a club and a diamond in the colours you chose. Tab reaches it and Space ticks it.
- Click OK to use your choices; Cancel keeps the design and colours you had.

The new back is used from your next deal, and it stays chosen even if you then cancel the Options window. The deck colours stay chosen in the same way, and the cards on the table take them as soon as the Options window closes; they are kept as FourColourDeck (True or False) in [[settings-file|your settings]].

@topic statistics Statistics
The Statistics button on the table shows how this session is going:

- Hands Played: hands finished since you opened Kestrel.
- Hands Won: how many of them paid out.
- Winning Percentage: hands won out of hands played, rounded to a whole percent.
- Starting Score: your total at the start, always 0.
- Winnings or Losses: how far ahead or behind you are. Losses are shown in dark red.

The figures start again from zero each time you open Kestrel. If Stats On Exit is ticked in the [[options|Options]], this page is also shown when you leave the table.

)HELP";
    static const char tail[] = R"HELP(@topic settings-file Where your settings are kept
Kestrel remembers eight settings between games in a small text file shared by everyone on this computer:

/var/games/Corvale/Kestrel.ini

(The folder may differ if Kestrel was installed with another data folder.) The Corvale folder is created when Kestrel is installed; Kestrel never creates it itself, and if it is missing your settings are simply not saved.

The file has one section, [SETTINGS], with these keys:

- Audio: sounds on or off (True or False).
- CardSpeed: 0 slow, 1 medium, 2 fast.
- CardBack: 0 blue lattice, 1 red lattice.
- CardLabels: show the key caps under the cards (True or False).
- FlashLED: blink the result after a win (True or False).
- StatsOnExit: show the statistics when you leave (True or False).
- Flip: the shuffle and card-flip sounds (True or False).
- CoinPayoff: the coin sounds after a win (True or False).

If you choose [[games|another game]], edit a pay table, switch on the [[trainer|warning before a weaker draw]] or choose the four-colour deck, a few more keys appear:

- Game: the game you play (its short name, such as jacks-or-better); missing for Kestrel.
- Pays-<game>: your own pay table for that game, the figures a coin from the lowest winning hand up; missing while you play the game's own table.
- WarnWeakerDraw: the warning before a weaker draw (True or False).
- FourColourDeck: clubs printed green and diamonds blue (True or False).

Kestrel reads the file when it starts and writes only the settings you changed when you leave the table. Your balance, bet and statistics are never saved.

@topic strategy-chart Strategy chart
Kestrel works out the chart of the game and pay table you play when you open this page; it takes a moment the first time.
)HELP";
    // The pages that depend on the game, as they read for Kestrel and its
    // own table; the program shows them again for the game played.
    const Game& kestrel = kestrel::DefaultGame();
    const kestrel::GamePayTable& pays = kestrel.defaultPays;
    QString file = QString::fromUtf8(head);
    file += QStringLiteral("@topic how-to-play How to play\n");
    file += help::PageText(help::HowToPlayPage(kestrel, pays));
    file += QStringLiteral("\n@topic pay-table The pay table\n");
    file += help::PageText(help::PayTablePage(kestrel, pays)) + QStringLiteral("\n");
    file += QString::fromUtf8(middle);
    file += QStringLiteral("@topic playing-well Playing well: the hint and the odds\n");
    file +=
        help::PageText(help::PlayingWellPage(kestrel, pays, kestrel::AnalyzeGame(kestrel, pays)));
    file += QStringLiteral("\n") + QString::fromUtf8(tail);
    file += GamesPage() + TrainerPage();
    // The pages name the topics they open and link; the file holds numbers.
    return help::WithTopicNumbers(file).toUtf8();
}

} // namespace artgen
