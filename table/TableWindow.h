#pragma once
// The game table (frmMain): DEAL, holds, DRAW, settlement, bets, the credit,
// bet and result read-outs, the key shortcuts, the sound effects, and the
// window's initialisation.
//
// Everything the table needs from outside comes in through the constructor:
// the program-wide values, the focus hook, the screen, the pictures of its
// design data, the card image store, the wave player, the pacing (sleeps and
// pending events), the random source and the help viewer. Tests pass
// recorders for the player, the pacing and the random source.
//
// The program sets the hooks below before Load(): what the three dialog
// buttons open, how the splash goes away, and what closing the table does.

#include "engine/Cards.h"
#include "engine/CreditDisplay.h"
#include "engine/Dealer.h"
#include "engine/PlayerVariables.h"
#include "settings/Settings.h"
#include "ui/SkinnedWindow.h"
#include "table/TableSounds.h"

#include <array>
#include <functional>

class QTimer;

namespace kestrel {

class HelpViewer;
class MyCards;
class Pacing;
class SoundOutput;

namespace ui {
class IButton;
class Image;
class ImgTrans;
class Label;
} // namespace ui

class TableWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    TableWindow(PlayerVariables& vars, ui::AppFocusHook& hook, const ui::ScreenMetrics& metrics,
                const ui::PictureSource& pictures, const MyCards& cards, SoundOutput& sound,
                Pacing& pacing, UniformSource& random, HelpViewer* help, QWidget* parent = nullptr);
    ~TableWindow() override;

    // ---- hooks the program sets ----------------------------------------
    // iButton1: show the options dialog modally (ShowModalDialog). When it
    // returns while DRAW is shown, the table applies CardLabels again.
    std::function<void()> onOptions;
    // iButton2 / iButton3: show the payoffs/statistics window modally; the
    // table has already set DispMode (2 statistics, 1 payoffs).
    std::function<void()> onStatistics;
    std::function<void()> onPayoffs;
    // Form_Load, once the splash has been up long enough: unload the splash.
    std::function<void()> onUnloadSplash;
    // Closing the table (tbClose, Exit, the system menu, the session): the
    // shut-down. cancel != 0 keeps the table open. Form_Unload releases the
    // focus hook after onUnload unless it cancelled.
    std::function<void(int& cancel, int unloadMode)> onQueryUnload;
    std::function<void(int& cancel)> onUnload;
    // The modal message of the credit limit: title, text (line breaks CR LF).
    // By default a message box with only OK and no icon; tests replace it.
    std::function<void(const QString& title, const QString& text)> showMessage;

    // ---- deal and hold ---------------------------------------------------
    void cmdDeal_Click();
    // A card not yet dealt in this hand (1..52), marked as dealt.
    int DealCard();
    // Toggles the hold of slot 1..5 (highlighted face and "Hold" mark).
    void DCard_Click(int index);
    void ShowCardLabels(bool boolie);

    // ---- draw and payout -------------------------------------------------
    void cmdDraw_Click();

    // ---- bets, credits, exit ---------------------------------------------
    void cmdBetUp_Click();
    void cmdBetDown_Click();
    void cmdExit_Click();

    // ---- read-outs ---------------------------------------------------------
    // Shows a whole number 0..999999 given as decimal text (a leading blank
    // allowed) on the credit read-out; a longer text changes nothing.
    void Numberize(const QString& numbIn);
    // Shows Credits: its absolute value, and the minus sign in the leftmost
    // place when negative (every place a minus for -100000 and below).
    void ShowBalance();
    // Shows result caption n (0..9) centred in the strip; a winning caption
    // starts blinking when FlashLED is on.
    void DispCaption(int n);
    void Timer1_Timer();

    // ---- sounds ----------------------------------------------------------
    bool LoadSounds(const QString& soundPath);
    void PlayPayoff(int32_t multiplier);
    // The sound switch (identical handlers).
    void cmdSound_Click();
    void imgAudio_Click();

    // ---- dialog buttons ----------------------------------------------------
    void iButton1_Click();
    void iButton2_Click();
    void iButton3_Click();

    // ---- state -------------------------------------------------------------
    PlayerVariables& Vars() const { return vars_; }
    bool Busy() const { return busy_; }
    // Whether a close asked for during the hand in progress waits for its end.
    bool ClosePending() const { return pendingCloseMode_ >= 0; }
    // True while a DEAL or DRAW runs: mouse and key input to the table is
    // dropped (the focus stays where it was put).
    bool InputBlocked() const { return inputBlocked_; }
    int ButtonLeft() const { return buttonLeft_; }
    bool F12Down() const { return f12Down_; }
    const CardInfoTable& CardInfo() const { return cardInfo_; }
    const Dealer& Deck() const { return dealer_; }
    const TableSounds& Sounds() const { return sounds_; }
    const SettingsSnapshot& SettingsAtLoad() const { return settingsAtLoad_; }
    const CreditReadout& Readout() const { return readout_; }
    // Slot k (1..5): its tag (face index as text, "" while waiting for a
    // replacement) and whether it is held (its "Hold" mark shown).
    QString CardTag(int slot) const;
    bool Held(int slot) const;
    // The texts last given to lblInfo and lblWL, line breaks CR LF as set.
    const QString& InfoText() const { return infoText_; }
    const QString& WinLoseText() const { return winLoseText_; }
    QTimer* Timer1() const { return timer1_; }

  protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    // The table's shortcuts. With key preview on they see every key of the
    // table whichever control has the focus; the control then handles the
    // key as usual.
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyUp(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;
    // Sees every input event of the program before its receiver: drops the
    // table's mouse and key input while a DEAL or DRAW runs, and otherwise
    // passes the keys on to the key preview.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BindControls();
    void ConnectHandlers();
    void DefaultMessage(const QString& title, const QString& text);

    ui::Control& Ctrl(const char* name, int index = -1) const;
    void SetInfo(const QString& text);
    void SetWinLose(const QString& text);
    // Hides `leaving` after moving `coming` off the window, showing it and
    // giving it the focus: the focus never leaves the pair.
    void SwapButtons(const char* coming, const char* leaving);
    void BlockInput(bool blocked) { inputBlocked_ = blocked; }
    // The end of a DEAL or DRAW: input back on, and a close that was asked
    // for meanwhile carried out.
    void EndHandStep();
    void ApplyReadout();
    int SlotFace(int slot) const;
    void ShowSlot(int slot, const QPixmap& picture);
    void Play(TableSound sound, unsigned flags);

    PlayerVariables& vars_;
    const MyCards& cards_;
    SoundOutput& sound_;
    Pacing& pacing_;
    Dealer dealer_;
    HelpViewer* help_;

    CardInfoTable cardInfo_;
    TableSounds sounds_;
    SettingsSnapshot settingsAtLoad_;
    CreditReadout readout_{};
    std::array<QString, kSlotCount + 1> tag_; // index 1..5
    QString infoText_;
    QString winLoseText_;
    bool busy_ = false;
    bool inputBlocked_ = false;
    bool f12Down_ = false;
    int pendingCloseMode_ = -1; // a close asked for during a DEAL or DRAW
    int buttonLeft_ = 0;

    // The controls the handlers use (owned by the window).
    std::array<ui::ImgTrans*, kSlotCount + 1> dCard_{};
    std::array<ui::ImgTrans*, kSlotCount + 1> iHold_{};
    std::array<ui::Image*, kSlotCount + 1> kLabel_{};
    std::array<ui::Image*, kDigitPlaces> iDigit_{};
    std::array<ui::Image*, 10> iNum_{};
    std::array<ui::Image*, 10> iResult_{};
    ui::Image* iMinus_ = nullptr;
    ui::Image* soundY_ = nullptr;
    ui::Image* soundN_ = nullptr;
    ui::Image* iBet_ = nullptr;
    ui::Image* iDisplay_ = nullptr;
    ui::Image* imgAudio_ = nullptr;
    ui::Label* lblInfo_ = nullptr;
    ui::Label* lblWL_ = nullptr;
    ui::Label* tbPlayer_ = nullptr;
    QTimer* timer1_ = nullptr;
};

} // namespace kestrel
