// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game table: the window that shows the machine (engine/Machine.h) and
// lets the player work it.
//
// The machine decides every rule; the table shows what it says, one step at
// a time: it turns the cards with their pauses and sounds, highlights held
// cards, shows the balance on the six-place read-out, the bet on the coin
// digit and the result caption in the black strip (blinking after a win),
// and writes the instructions and the win/lose line. Input goes to the
// machine through the buttons, card clicks and keys:
//
//   DEAL (or Space/Enter on it)   DealHand()
//   a card, or the keys 1..5      ToggleHold(slot)   (the keys only while DRAW shows)
//   DRAW                          DrawCards()
//   the arrows, Ctrl+arrows       RaiseBet() / LowerBet() (Ctrl+arrows between hands)
//   the loudspeaker, F12          ToggleSound()
//   H (while DRAW shows)          ShowHint(): the best hold, in the message box
//   Options, Statistics, Payoffs  OptionsWanted() / StatisticsWanted() / PayoffsWanted()
//   S (the strategy record)       StrategyWanted()
//   F1, Alt+Space                 the help (the help button's call), the window menu
//
// Tab reaches the cards after DEAL and DRAW (a click never moves the focus
// to a card); the plain arrows move round the five, and Space or Enter on a
// card is a click on it. A focused card looks as it always does.
//
// A deal or draw is shown as timed steps on the event loop (TimedSteps): the
// window keeps repainting while the cards turn, but takes no input (the
// keyboard focus stays where it was put), and a close asked for meanwhile
// waits for the end of the hand; of several, the most urgent one is carried
// out (the session ending over the player's close). The end of the session
// dismisses the message shown when the balance passes the limit.
//
// Everything the table needs from outside comes in through TableParts; tests
// pass recorders for the wave player, the clock and the random source.
//
// What the pictures show is also said in words to assistive technology
// (ui/AccessibleText.h, the words in TableDesign.h): each card place is a
// button named after its card ("Queen of diamonds", "Face down" while its
// back shows), checked while held, described by its place and key; the
// credit places read as one "Credits: 25", the bet digit "Bet: 3 coins", the
// result strip "Full house" (nothing between the deal and the result), and
// the sound button is checked while the sound is on. Each change raises its
// accessibility event.
//
// A screen reader does not speak those changes by themselves, so the table
// also announces its news (ui/Announcer.h) the moment it is shown: the five
// cards once the last of a deal has turned ("Queen of diamonds, Ten of
// spades, ..."; a hold carried over from the last hand said "held"), a
// hold changed ("Ace of hearts held", "Ace of hearts not held"), the hint,
// the five cards once the last replacement of a draw has turned, the result
// with its payoff ("High pair. Payoff is 2.", "You lose."), the credits when
// the read-out changes ("Credits: 2"), the bet ("Bet: 3 coins") and the
// sound switch ("Sound off"). The messages (the limit, the warning before a
// weaker draw) are message boxes, which screen readers speak themselves.

#include "engine/Cards.h"
#include "engine/CreditDisplay.h"
#include "engine/Deck.h"
#include "engine/HoldJudge.h"
#include "engine/Machine.h"
#include "engine/StrategyRecord.h"
#include "platform/TimedSteps.h"
#include "settings/GameChoice.h"
#include "settings/GameSettings.h"
#include "settings/SettingsFile.h"
#include "table/StrategyChartTopic.h"
#include "table/TableSounds.h"
#include "ui/SkinnedWindow.h"

#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class QTimer;

namespace kestrel {

class Clock;
class HelpViewer;
class MyCards;
class SoundOutput;

namespace ui {
class AccessibleGroup;
class Announcer;
class PictureButton;
class Image;
class TransparentPicture;
class Label;
} // namespace ui

// What the table is built with.
struct TableParts {
    Machine& machine;
    // The player's settings: the table reads them from the file when it
    // opens, changes the sound switch, and follows the rest.
    GameSettings& settings;
    const SettingsFile& settingsFile;
    ui::AppFocusHook& hook;
    ui::ScreenMetrics metrics;
    ui::PictureSource pictures;
    const MyCards& cards;
    SoundOutput& sound;
    Clock& clock;
    UniformSource& random;
    HelpViewer* help = nullptr;
};

class TableWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // The controls the table works, bound once from its design (owned by the
    // window). The card places count from 0 here: cards[0] is card 1, the one
    // the key 1 holds (the design numbers them 1..5, as the player does).
    struct Handles {
        std::array<ui::TransparentPicture*, kSlotCount> cards{};
        std::array<ui::TransparentPicture*, kSlotCount> holdMarks{};
        std::array<ui::Image*, kSlotCount> keyLabels{};
        std::array<ui::Image*, kDigitPlaces> creditDigits{};
        // Picture stores: the digits 0..9 and the result captions 0..9.
        std::array<ui::Image*, 10> digitPictures{};
        std::array<ui::Image*, 10> captionPictures{};
        ui::Image* minusPicture = nullptr;
        ui::Image* soundOnPicture = nullptr;
        ui::Image* soundOffPicture = nullptr;
        ui::TransparentPicture* skin = nullptr;
        ui::Image* betDigit = nullptr;
        ui::Image* resultCaption = nullptr;
        ui::Image* soundIndicator = nullptr;
        ui::PictureButton* deal = nullptr;
        ui::PictureButton* draw = nullptr;
        ui::PictureButton* betUp = nullptr;
        ui::PictureButton* betDown = nullptr;
        ui::PictureButton* exit = nullptr;
        ui::PictureButton* sound = nullptr;
        ui::PictureButton* options = nullptr;
        ui::PictureButton* statistics = nullptr;
        ui::PictureButton* payoffs = nullptr;
        ui::Label* messageText = nullptr;
        ui::Label* winLoseText = nullptr;
        ui::Label* playerText = nullptr;
    };
    // Every handle bound to its control; ui::BindError names the first
    // control the loaded design lacks or holds with another type.
    static Handles BindHandles(const ui::ControlCollection& controls);

    explicit TableWindow(const TableParts& parts, QWidget* parent = nullptr);
    ~TableWindow() override;

    // The modal message when the balance passes the limit, or before a
    // weaker draw: title, text (line breaks CR LF), and what to call once it
    // is closed (the hand goes on then). By default a message box with only
    // OK and no icon; tests replace it.
    std::function<void(const QString& title, const QString& text, std::function<void()> closed)>
        showMessage;

    // ---- what the player does -------------------------------------------------
    // A new hand: the cards turn face down, five new ones turn face up. The
    // cards turn over in timed steps after this returns.
    void DealHand();
    // Holds or releases the card in slot 1..5.
    void ToggleHold(int slot);
    // The cards not held are replaced, the hand is paid or lost (in timed
    // steps after this returns). With the warning before a weaker draw on,
    // a hold weaker than the best is held back once with a message that
    // names the best hold; DRAW again with the same holds draws. Every
    // hand drawn is judged into the run's strategy record either way.
    void DrawCards();
    void RaiseBet();
    void LowerBet();
    // The sound switch (the loudspeaker button, its indicator and F12).
    void ToggleSound();
    // The key numbers under the cards.
    void ShowKeyLabels(bool shown);
    // While the player holds: which cards the best play holds (by their key
    // numbers) and what it returns on average per coin bet, in the message
    // box. Holds, bet and settings stay as they are.
    void ShowHint();
    void ShowOptions();
    // The options dialog has closed: the game chosen is played from the next
    // deal, the key labels follow a changed setting at once while DRAW is
    // shown, and the faces on the table take the deck colours set at once.
    void OptionsClosed();
    void ShowStatistics();
    void ShowPayoffs();
    void Exit();

    // ---- read-outs ------------------------------------------------------------
    // Shows a whole number 0..999999 given as decimal text (a leading blank
    // allowed) on the credit read-out; a longer text changes nothing.
    void ShowNumber(const QString& text);
    // Shows the balance: its absolute value, and the minus sign in the
    // leftmost place when negative (every place a minus for -100000 and
    // below).
    void ShowBalance();
    // Shows the result caption of the game's `category` centred in the
    // strip; a winning caption starts blinking when wanted.
    void ShowResultCaption(int category);
    // One step of the blinking: lit 800 ms, dark 200 ms.
    void BlinkResultCaption();
    void StopBlinking();

    // ---- sounds -------------------------------------------------------------------
    bool LoadSounds(const QString& soundFolder);

    // ---- state -----------------------------------------------------------------------
    const GameSettings& Settings() const { return settings_; }
    // The settings as read when the table opened; the end of the run saves
    // those that differ.
    const GameSettings& SettingsAtLoad() const { return settingsAtLoad_; }
    // True while a deal or a draw is being shown: mouse and key input to the
    // table is dropped (the focus stays where it was put).
    bool Busy() const { return machine_.HandInMotion(); }
    bool InputBlocked() const { return inputBlocked_; }
    // The close asked for during the hand in progress, waiting for its end.
    std::optional<ui::CloseReason> PendingClose() const { return pendingClose_; }
    // True while the table is built but waits for the splash's minimum time.
    bool Opening() const { return !opening_.Done(); }
    // Where DEAL and DRAW stand (twips inside the skin).
    int ButtonLeft() const { return buttonLeft_; }
    const TableSounds& Sounds() const { return sounds_; }
    const QString& ProgramFolderPath() const { return programFolder_; }
    // Whether slot 1..5 is held (the machine says; its "Hold" mark shows it).
    bool Held(int slot) const;
    // The texts last given to the message box and the win/lose line, line
    // breaks CR LF as set.
    const QString& InfoText() const { return messageShown_; }
    const QString& WinLoseText() const { return winLoseShown_; }
    QTimer* BlinkTimer() const { return blinkTimer_; }
    // Every hold of the run judged against the best: accuracy, mistakes and
    // their cost, luck.
    const StrategyRecord& Strategy() const { return strategy_; }
    // What the table says to a screen reader.
    ui::Announcer& Announcements() const { return *announcer_; }
    // The card 1..5 that has the keyboard focus in this window; 0 when none.
    int FocusedCard() const;
    // A plain arrow on a button: the focus to the next (or previous) control
    // that takes it from the keyboard, the cards left out. False when none.
    bool FocusNextButton(bool forward);

  signals:
    void OptionsWanted();
    // The statistics or pay table page, over the table.
    void StatisticsWanted();
    // The strategy record of the run (S), over the table.
    void StrategyWanted();
    void PayoffsWanted();
    // The table is built and about to show: the splash can go.
    void ReadyToShow();
    // The table is asked to close (the blinking has stopped). A receiver that
    // must show something first (the statistics page) sets *keepOpen and
    // asks for the close again once it is done.
    void closeRequested(ui::CloseReason reason, bool* keepOpen);
    // The table goes: what the program keeps of the run is saved now.
    void closing();

  protected:
    void OnOpen() override;
    void OnCloseRequest(ui::CloseReason reason, bool& keepOpen) override;
    void OnClose() override;
    // The table's shortcuts. They see every key of the table whichever
    // control has the focus; the control then handles the key as usual.
    bool InterceptKeyPress(const QKeyEvent& key) override;
    void InterceptKeyRelease(const QKeyEvent& key) override;
    // Sees every input event of the program before its receiver: drops the
    // table's mouse and key input while a deal or draw is shown, and
    // otherwise passes the keys on to the shortcuts.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectHandlers();
    void DefaultMessage(const QString& title, const QString& text, std::function<void()> closed);

    void SetInfo(const QString& text);
    void SetWinLose(const QString& text);
    // Hides `leaving` after moving `coming` off the window, showing it and
    // giving it the focus: the focus never leaves the pair.
    void SwapButtons(ui::PictureButton* coming, ui::PictureButton* leaving);
    void BlockInput(bool blocked) { inputBlocked_ = blocked; }
    // The steps of opening, of a deal and of a draw, after what the handler
    // did at once.
    TimedSteps OpenSteps(int64_t t0);
    TimedSteps DealSteps();
    TimedSteps DrawSteps(unsigned held, Settlement settlement);
    // The steps' waits on the window's clock: `ms` milliseconds, or the
    // events already waiting.
    Pause Wait(int ms) const { return Pause{clock_, this, ms}; }
    Yield YieldToEvents() const { return Yield{clock_, this}; }
    // The over-limit message: shown, then the steps go on once it is closed.
    void ShowLimitMessage(std::function<void()> closed);
    // The game and pay table the settings choose go to the machine: at once
    // between hands, else from the next deal.
    void ApplyGameChoice();
    // The caption strip names the game the machine plays (any game but
    // today's machine): it changes as the machine takes a new choice, never
    // during a hand.
    void ShowGamePlayed();
    // The help's pages that follow the game chosen.
    void MakeGameHelpPages();
    bool KestrelsOwnTableChosen() const;
    void LimitMessageClosed();
    // The end of a deal or draw: input back on, and a close that was asked
    // for meanwhile carried out.
    void EndHandStep();
    // Shows the read-out's places; `shown` is the number they show.
    void ApplyReadout(int64_t shown);
    void ShowBetDigit();
    void ShowSoundIndicator();
    // The card places by card 0..4.
    void ShowCardFace(size_t card, bool highlighted);
    // The picture of the face a card place shows, plain or held, in the deck
    // colours set.
    const QPixmap& FacePicture(size_t card) const;
    // Every face on the table drawn again in the deck colours set, each as
    // plain or held as it was; the backs stay.
    void ShowFacesInDeckColours();
    void ShowCardBack(size_t card);
    void ShowHoldMark(size_t card, bool shown);
    // The words of a card place: its card (or face down), place, key, hold.
    void DescribeCard(size_t card);
    // Plays a loaded sound in the background.
    void Play(GameSound sound);
    // News for a screen reader (the announcer gathers what comes together).
    void Announce(const QString& news);

    Machine& machine_;
    GameSettings& settings_;
    const SettingsFile& settingsFile_;
    const MyCards& cards_;
    SoundOutput& sound_;
    Clock& clock_;
    UniformSource& random_;
    HelpViewer* help_;

    TableSounds sounds_;
    ui::PictureSource pictures_;
    GameSettings settingsAtLoad_;
    CreditReadout readout_{};
    QString programFolder_;
    QString messageShown_;
    QString winLoseShown_;
    int64_t creditsShown_ = 0; // the number on the credit read-out
    bool inputBlocked_ = false;
    bool f12Down_ = false;
    int buttonLeft_ = 0;
    double playerLeft_ = 0, playerRight_ = 0;     // of "Player" in the caption strip
    std::optional<ui::CloseReason> pendingClose_; // asked for during a deal or draw
    TimedSteps opening_;
    TimedSteps hand_;
    // While the over-limit message is up: what goes on once it is closed.
    std::function<void()> limitMessageClosed_;
    QPointer<QWidget> messageBox_; // the message box up now, whichever message it shows
    // The warning before a weaker draw, armed again by each hold changed.
    WeakerDrawGuard drawGuard_;
    StrategyRecord strategy_;
    // The help's strategy chart, of the game chosen.
    StrategyChartTopic chartTopic_;
    PlayingWellTopic playingWellTopic_;
    GameChoice chosen_;   // the game and table chosen, as the help's pages show them
    QString openingInfo_; // the message box's words before the first hand

    Handles ui_;
    std::array<std::optional<Card>, kSlotCount> faceShown_{}; // by card 0..4; none: a back
    std::array<bool, kSlotCount> faceHighlighted_{};          // the face shown is the held one
    ui::AccessibleGroup* creditReadout_ = nullptr;            // the six credit places read as one
    QTimer* blinkTimer_ = nullptr;
    ui::Announcer* announcer_ = nullptr;
};

} // namespace kestrel
