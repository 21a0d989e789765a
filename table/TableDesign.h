// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game table's design data (every control, where it stands, what it
// shows) and the fixed texts and measures its handlers use.

#include "engine/Cards.h"
#include "engine/Game.h"
#include "ui/FormDesign.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kestrel {

// The table window: the skin holding the cards, hold marks, key labels,
// read-outs, labels and buttons (twips inside the skin); the caption icon and
// texts and the never-shown picture stores on the window.
const ui::FormDesign& TableDesign();

namespace table {

// The word shown beside the caption: the game has no player accounts.
inline const QString kPlayerWord = QStringLiteral("Player");

// Texts of the message box (messageText); line breaks are CR LF.
inline const QString kInfoAtOpen =
    QStringLiteral("Jacks or better to win.\r\nClick DEAL to deal hand.");
// The same for the game and table played: what wins, then the prompt
// ("Three of a kind to win." in Deuces Wild); kInfoAtOpen for Kestrel.
QString InfoAtOpen(const Game& game, const GamePayTable& pays);
inline const QString kInfoAfterDeal =
    QStringLiteral("Click on the cards you wish to keep or hold.\r\n"
                   "Click on held cards to release hold.\r\n"
                   "Click DRAW to draw new cards for the ones not held.");
inline const QString kInfoReady =
    QStringLiteral("Ready for next hand.\r\nClick DEAL to deal next hand.");

// The hint in the message box: "Best hold: 1 3 4" (the key numbers of the
// cards the best play keeps; "none" to draw five new cards) and, on a second
// line, what that play returns on average per coin bet, for example
// "Expected return: 2.5264 coins per coin bet". `hold` has bit k - 1 set for
// slot k.
QString HintText(unsigned hold, double expectedValue);

// Texts of the win/lose line (winLoseText). A win line is kWinPrefix followed by the
// amount paid (two blanks after the exclamation mark).
inline const QString kLoseLine = QStringLiteral("You lose");
inline const QString kWinPrefix = QStringLiteral("YOU WIN!  Payoff is ");

// The win/lose line is designed 315 twips wide at 3705 (twips inside the
// skin); its text grows to both sides of that place's middle, so the line
// stands centred in the message box whatever its length.
inline constexpr double kWinLoseLeft = 3705;
inline constexpr double kWinLoseWidth = 315;
inline constexpr double kWinLoseMiddle = kWinLoseLeft + kWinLoseWidth / 2;

// The message shown when the balance passes the limit.
inline const QString kLimitTitle = QStringLiteral("MAXIMUM EXCEEDED");
inline const QString kLimitText =
    QStringLiteral("MAXIMUM TOTAL EXCEEDED!\r\n\r\nTotal will be reset.");

// The message shown before a weaker draw, when the player asked for it.
inline const QString kWeakerDrawTitle = QStringLiteral("A BETTER HOLD");

// The result caption is centred in the left part of the black strip: an
// area 5292 twips wide starting 210 twips from the skin's left edge.
inline constexpr long kCaptionAreaWidth = 5292;
inline constexpr long kCaptionAreaLeft = 210;

// Where the DEAL/DRAW button that is about to disappear waits, outside the
// window, while it still holds the keyboard focus.
inline constexpr double kOffWindowLeft = -10000;

// Waits of a DEAL and a DRAW, milliseconds.
inline constexpr int kDealSettleMs = 222;        // backs shown, before the cards turn
inline constexpr int kDrawSettleMs = 200;        // discards turned down, before replacements
inline constexpr int kLastReplacedMs = 100;      // after the last replacement card
inline constexpr int kSecondBoundaryStepMs = 20; // how often the splash's minimum time is looked at

// Blink of a winning caption: lit for the first second, then dark 200 ms and
// lit 800 ms in turn.
inline constexpr int kBlinkFirstMs = 1000;
inline constexpr int kBlinkDarkMs = 200;
inline constexpr int kBlinkLitMs = 800;

// The second caption text (playerText) stands with its bottom edge this many
// pixels below the top of the window.
inline constexpr int kPlayerLabelBottomPx = 20;

// ---- What assistive technology reads of the table --------------------------
// (The buttons' words stand with their designs in TableDesign.cpp.)

// The cards' places in the tab order: card 1 right after DEAL and DRAW (0
// and 1), card 5 four places later, then the other buttons.
inline constexpr int kFirstCardTabIndex = 2;

// A card in words: "Queen of diamonds", "Ten of spades", "Ace of hearts".
QString CardWords(Card card);
// What a card place is called while it shows a card back (and before the
// first deal).
inline const QString kFaceDownWords = QStringLiteral("Face down");
// A card place's description: its place and the key that holds it ("Card 3,
// key 3"), and whether it is held ("Card 3, key 3, held").
QString CardPlaceDescription(int slot, bool held);
// The credit read-out: "Credits: 0", "Credits: -1".
QString CreditsWords(int64_t credits);
// The bet read-out: "Bet: 1 coin", "Bet: 3 coins".
QString BetWords(int bet);
// A result caption in words, 0..9: "You lose", "Full house".
QString ResultWords(const Game& game, int category);

// ---- What the table announces (ui/Announcer.h) ------------------------------

// A card and whether it is held: "Ace of spades held", "Ace of spades not
// held".
QString HoldWords(Card card, bool held);
// The five cards in order, the held ones said so: "Queen of diamonds, Ten of
// spades held, Ace of hearts, Two of clubs, King of diamonds".
QString HandWords(const std::array<Card, kSlotCount>& cards, unsigned held = 0);
// The result of a hand: "High pair. Payoff is 2" for a win (a payoff above
// 0), "You lose" for the losing hand.
QString OutcomeWords(const Game& game, int category, int64_t payoff);
// The sound switch: "Sound on", "Sound off".
QString SoundWords(bool on);

// The pause before each card turns over, milliseconds, by card speed: 0 slow,
// 1 medium, 2 fast; any other value turns the cards at once.
constexpr int TurnOverPauseMs(int cardSpeed) {
    switch (cardSpeed) {
    case 0:
        return 190;
    case 1:
        return 92;
    case 2:
        return 45;
    default:
        return 0;
    }
}

} // namespace table
} // namespace kestrel
