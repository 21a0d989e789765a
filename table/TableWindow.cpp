#include "table/TableWindow.h"

#include "ui/Controls.h"
#include "engine/HandEvaluator.h"
#include "ui/HelpViewer.h"
#include "ui/IButton.h"
#include "ui/ImgTrans.h"
#include "platform/KeyCodes.h"
#include "assets/MyCards.h"
#include "platform/Pacing.h"
#include "ui/SkinRoutines.h"
#include "platform/SoundOutput.h"
#include "table/TableDesign.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace kestrel {

using namespace table;

namespace {

// A label shows the CR LF line breaks of its text as line breaks.
QString DisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

bool IsInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// The program folder: where the running executable really lies (links
// resolved), ending in '/'.
QString ProgramFolder() {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QString folder = exe.canonicalPath();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

TableWindow::TableWindow(PlayerVariables& vars, ui::AppFocusHook& hook,
                         const ui::ScreenMetrics& metrics, const ui::PictureSource& pictures,
                         const MyCards& cards, SoundOutput& sound, Pacing& pacing,
                         UniformSource& random, HelpViewer* help, QWidget* parent)
    : SkinnedWindow(hook, metrics, parent), vars_(vars), cards_(cards), sound_(sound),
      pacing_(pacing), dealer_(random), help_(help) {
    LoadDesign(TableDesign(), pictures);
    BindControls();
    ConnectHandlers();
    showMessage = [this](const QString& title, const QString& text) {
        DefaultMessage(title, text);
    };
    // The window sees its controls' keys first; the same filter keeps input
    // away while a hand is dealt or drawn.
    SetKeyPreview(true);
}

TableWindow::~TableWindow() = default;

// ---- wiring ------------------------------------------------------------------

ui::Control& TableWindow::Ctrl(const char* name, int index) const {
    return *Controls().Find(QLatin1String(name), index);
}

void TableWindow::BindControls() {
    for (int k = 1; k <= kSlotCount; ++k) {
        dCard_[k] = Ctl<ui::ImgTrans>(QStringLiteral("dCard"), k);
        iHold_[k] = Ctl<ui::ImgTrans>(QStringLiteral("iHold"), k);
        kLabel_[k] = Ctl<ui::Image>(QStringLiteral("kLabel"), k);
    }
    for (int i = 0; i < kDigitPlaces; ++i)
        iDigit_[size_t(i)] = Ctl<ui::Image>(QStringLiteral("iDigit"), i);
    for (int k = 0; k <= 9; ++k) {
        iNum_[size_t(k)] = Ctl<ui::Image>(QStringLiteral("iNum"), k);
        iResult_[size_t(k)] = Ctl<ui::Image>(QStringLiteral("iResult"), k);
    }
    iMinus_ = Ctl<ui::Image>(QStringLiteral("iMinus"));
    soundY_ = Ctl<ui::Image>(QStringLiteral("SoundY"));
    soundN_ = Ctl<ui::Image>(QStringLiteral("SoundN"));
    iBet_ = Ctl<ui::Image>(QStringLiteral("iBet"));
    iDisplay_ = Ctl<ui::Image>(QStringLiteral("iDisplay"));
    imgAudio_ = Ctl<ui::Image>(QStringLiteral("imgAudio"));
    lblInfo_ = Ctl<ui::Label>(QStringLiteral("lblInfo"));
    lblWL_ = Ctl<ui::Label>(QStringLiteral("lblWL"));
    tbPlayer_ = Ctl<ui::Label>(QStringLiteral("tbPlayer"));
    timer1_ = Ctl<QTimer>(QStringLiteral("Timer1"));
}

void TableWindow::ConnectHandlers() {
    auto button = [this](const char* name, void (TableWindow::*handler)()) {
        connect(Ctl<ui::IButton>(QLatin1String(name)), &ui::IButton::Click, this,
                [this, handler] { (this->*handler)(); });
    };
    button("cmdDeal", &TableWindow::cmdDeal_Click);
    button("cmdDraw", &TableWindow::cmdDraw_Click);
    button("cmdBetUp", &TableWindow::cmdBetUp_Click);
    button("cmdBetDown", &TableWindow::cmdBetDown_Click);
    button("cmdExit", &TableWindow::cmdExit_Click);
    button("cmdSound", &TableWindow::cmdSound_Click);
    button("iButton1", &TableWindow::iButton1_Click);
    button("iButton2", &TableWindow::iButton2_Click);
    button("iButton3", &TableWindow::iButton3_Click);
    connect(imgAudio_, &ui::Image::Click, this, [this] { imgAudio_Click(); });
    for (int k = 1; k <= kSlotCount; ++k)
        connect(dCard_[k], &ui::ImgTrans::Click, this, [this, k] { DCard_Click(k); });
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void TableWindow::DefaultMessage(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, DisplayText(text), QMessageBox::Ok, this);
    box.exec();
}

// ---- initialisation ------------------------------------------------------------

void TableWindow::Form_Load() {
    // 1. Built while hidden; the splash's minimum time counts from here.
    hide();
    const int64_t t0 = pacing_.NowSeconds();
    pacing_.DoEvents();

    // 2. Program folder and help file.
    const QString appPath = ProgramFolder();
    vars_.AppPath = appPath.toStdString();
    SetHelp(help_, appPath + QStringLiteral("Kestrel.hlp"), help::Topics, 0);

    // 3. Sounds only with an output; the switch is shown either way.
    if (sound_.DeviceCount() > 0)
        LoadSounds(appPath);
    Ctrl("cmdSound").SetVisible(true);
    Ctrl("imgAudio").SetVisible(true);

    // 4. The second caption text ends 20 pixels below the top.
    ui::Control& player = Ctrl("tbPlayer");
    player.SetTop(Metrics().ToTwipsY(kPlayerLabelBottomPx) - player.Height());

    // 5. Start values.
    vars_.Bet = 1;
    vars_.Credits = 0;
    vars_.IniSection = "SETTINGS";
    tbPlayer_->SetCaption(kPlayerWord);

    // 6. Every hold mark shows the picture of the first.
    for (int k = 2; k <= kSlotCount; ++k)
        iHold_[k]->SetPicture(iHold_[1]->Picture());

    // 7, 8. Credit and bet read-outs.
    ShowBalance();
    iBet_->SetPicture(iNum_[size_t(vars_.Bet)]->Picture());

    // 9. Skin: no system caption, sized to the skin, rounded.
    ui::RemoveTitleBar(*this);
    SizeToSkin();
    imgAudio_->SetPicture(soundY_->Picture());
    RoundForm();

    // 10. Centred on the screen (the halves truncated).
    const auto centre = [](double screen, double window) {
        return static_cast<double>(static_cast<long>(screen - window) / 2);
    };
    Move(centre(Metrics().ScreenWidthTwips(), Width()),
         centre(Metrics().ScreenHeightTwips(), Height()));

    // 11. DRAW waits under DEAL.
    ui::Control& deal = Ctrl("cmdDeal");
    Ctrl("cmdDraw").Move(deal.Left(), deal.Top());

    // 12. First message.
    SetInfo(kInfoAtOpen);
    SetWinLose(QString());

    // 13. The focus hook colours this caption from now on.
    HookSelf();

    // 14, 15. The card store is loaded by the program; the card table here.
    cardInfo_.Fill();

    // 16.
    buttonLeft_ = static_cast<int>(ui::RoundHalfEven(deal.Left()));
    pacing_.DoEvents();

    // 17-19. Settings, the switch picture, the values as read.
    ReadSettings(vars_);
    imgAudio_->SetPicture(vars_.Audio ? soundY_->Picture() : soundN_->Picture());
    settingsAtLoad_ = TakeSettingsSnapshot(vars_);

    // 20, 21. Only designs 0 and 1 exist; the hidden card places show it.
    if (vars_.CardBack != 1)
        vars_.CardBack = 0;
    for (int k = 1; k <= kSlotCount; ++k)
        dCard_[k]->SetPicture(cards_.CardBack(vars_.CardBack));

    // 22-24. The splash stays up at least until two second boundaries have
    // passed, then goes; the table shows.
    pacing_.WaitSecondBoundaries(t0, 2);
    if (onUnloadSplash)
        onUnloadSplash();
    // The table opens with the focus on its first control in tab order (DEAL),
    // so Space or Enter deals at once.
    for (QWidget* stop : TabStops()) {
        if (!stop->isHidden() && stop->isEnabled()) {
            stop->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    show();
}

void TableWindow::Form_QueryUnload(int& cancel, int unloadMode) {
    // A close asked for while a hand is dealt or drawn (the window system's
    // close comes in when the hand lets pending events run) waits for the
    // end of the hand: the shut-down takes away what the hand draws with.
    if (busy_) {
        cancel = 1;
        if (pendingCloseMode_ < 0)
            pendingCloseMode_ = unloadMode;
        return;
    }
    if (onQueryUnload)
        onQueryUnload(cancel, unloadMode);
}

void TableWindow::Form_Unload(int& cancel) {
    if (onUnload)
        onUnload(cancel);
    if (cancel == 0)
        SkinnedWindow::Form_Unload(cancel);
}

// ---- deal and hold ---------------------------------------------------------------

void TableWindow::cmdDeal_Click() {
    if (busy_)
        return;
    busy_ = true;
    SetInfo(QString());
    SwapButtons("cmdDraw", "cmdDeal");
    BlockInput(true);
    pacing_.DoEvents();

    if (vars_.Audio && vars_.Flip)
        Play(TableSound::Deal, kSoundAsyncMemory);

    // The first hand of the run shows the card places.
    if (!Ctrl("dCard", 1).Visible()) {
        for (int k = 1; k <= kSlotCount; ++k)
            Ctrl("dCard", k).SetVisible(true);
        pacing_.DoEvents();
    }

    dealer_.ResetDealt();
    Ctrl("cmdBetUp").SetVisible(false);
    Ctrl("cmdBetDown").SetVisible(false);
    const int pause = TurnOverPauseMs(vars_.CardSpeed);
    iDisplay_->SetPicture(QPixmap());
    SetWinLose(QString());
    timer1_->stop();

    for (int k = 1; k <= kSlotCount; ++k)
        dCard_[k]->SetPicture(cards_.CardBack(vars_.CardBack));
    repaint();
    pacing_.Sleep(kDealSettleMs);
    if (vars_.Audio)
        sound_.PlaySound(nullptr, kSoundPurge);

    // All five cards are chosen before the first is shown.
    dealer_.ReseedFromClock();
    for (int k = 1; k <= kSlotCount; ++k)
        tag_[size_t(k)] = QString::number(DealCard() - 1);
    for (int k = 1; k <= kSlotCount; ++k) {
        pacing_.Sleep(pause);
        if (vars_.Audio && vars_.Flip)
            Play(TableSound::Card, kSoundAsyncMemory);
        ShowSlot(k, cards_.Face(SlotFace(k)));
    }

    SetInfo(kInfoAfterDeal);
    Ctrl("cmdDraw").SetLeft(buttonLeft_);
    pacing_.DoEvents();

    if (vars_.CardLabels)
        ShowCardLabels(true);
    EndHandStep();
}

int TableWindow::DealCard() {
    return dealer_.DealCard();
}

void TableWindow::DCard_Click(int index) {
    if (index < 1 || index > kSlotCount)
        return;
    if (!Held(index)) {
        dCard_[index]->SetPicture(cards_.HiLite(SlotFace(index)));
        iHold_[index]->setVisible(true);
    } else {
        dCard_[index]->SetPicture(cards_.Face(SlotFace(index)));
        iHold_[index]->setVisible(false);
    }
}

void TableWindow::ShowCardLabels(bool boolie) {
    for (int k = 1; k <= kSlotCount; ++k)
        kLabel_[k]->setVisible(boolie);
}

// ---- draw and payout ---------------------------------------------------------------

void TableWindow::cmdDraw_Click() {
    if (busy_)
        return;
    busy_ = true;
    SetInfo(QString());
    SwapButtons("cmdDeal", "cmdDraw");
    BlockInput(true);
    pacing_.DoEvents();

    const int pause = TurnOverPauseMs(vars_.CardSpeed);

    // Discards turn face down; held cards lose their highlight and mark.
    int lastReplaced = 0;
    for (int k = 1; k <= kSlotCount; ++k) {
        if (!Held(k)) {
            tag_[size_t(k)].clear();
            dCard_[k]->SetPicture(cards_.CardBack(vars_.CardBack));
            lastReplaced = k;
        } else {
            dCard_[k]->SetPicture(cards_.Face(SlotFace(k)));
            iHold_[k]->setVisible(false);
        }
        dCard_[k]->Refresh();
    }
    pacing_.Sleep(kDrawSettleMs);

    // Replacements from the cards not yet dealt in this hand; the sound of
    // the last one is waited for.
    for (int k = 1; k <= kSlotCount; ++k) {
        if (tag_[size_t(k)].isEmpty()) {
            pacing_.Sleep(pause);
            if (vars_.Audio && vars_.Flip)
                Play(TableSound::Card, k == lastReplaced ? kSoundSyncMemory : kSoundAsyncMemory);
            const int n = DealCard();
            tag_[size_t(k)] = QString::number(n - 1);
            dCard_[k]->SetPicture(cards_.Face(n - 1));
        }
        iHold_[k]->setVisible(false);
        dCard_[k]->Refresh();
        if (k == lastReplaced)
            pacing_.Sleep(kLastReplacedMs);
    }

    std::array<int, kSlotCount> faces{};
    for (int k = 1; k <= kSlotCount; ++k)
        faces[size_t(k - 1)] = SlotFace(k);
    const HandResult result = EvaluateHand(cardInfo_, faces);
    if (result.multiplier > 0)
        DispCaption(result.index);
    pacing_.DoEvents();

    if (result.multiplier == 0) {
        if (vars_.Audio)
            Play(TableSound::Lose, kSoundAsyncMemory);
        DispCaption(LosingHand);
        vars_.Credits -= vars_.Bet;
        SetWinLose(kLoseLine);
    } else {
        const int32_t payoff = result.multiplier * vars_.Bet;
        vars_.Credits += payoff;
        vars_.HandsWon += 1;
        PlayPayoff(result.multiplier);
        SetWinLose(kWinPrefix + QString::number(payoff));
    }

    if (vars_.Credits > kCreditLimit) {
        if (showMessage)
            showMessage(kLimitTitle, kLimitText);
        vars_.Credits -= kCreditLimit;
    }
    ShowBalance();

    SetInfo(kInfoReady);
    Ctrl("cmdBetUp").SetVisible(true);
    Ctrl("cmdBetDown").SetVisible(true);
    Ctrl("cmdDeal").SetLeft(buttonLeft_);
    vars_.HandsPlayed += 1;

    if (vars_.CardLabels)
        ShowCardLabels(false);
    EndHandStep();
}

void TableWindow::EndHandStep() {
    busy_ = false;
    BlockInput(false);
    // A close that came in meanwhile goes on now, from the event loop, once
    // the handler that dealt or drew has returned.
    if (pendingCloseMode_ >= 0) {
        const int mode = pendingCloseMode_;
        pendingCloseMode_ = -1;
        QTimer::singleShot(0, this, [this, mode] { Unload(mode); });
    }
}

// ---- bets and exit -------------------------------------------------------------------

void TableWindow::cmdBetUp_Click() {
    if (vars_.Bet < 5) {
        vars_.Bet += 1;
        iBet_->SetPicture(iNum_[size_t(vars_.Bet)]->Picture());
    }
    pacing_.DoEvents();
}

void TableWindow::cmdBetDown_Click() {
    if (vars_.Bet > 1) {
        vars_.Bet -= 1;
        iBet_->SetPicture(iNum_[size_t(vars_.Bet)]->Picture());
    }
    pacing_.DoEvents();
}

void TableWindow::cmdExit_Click() {
    Unload(ui::kUnloadProgram);
}

// ---- read-outs -------------------------------------------------------------------------

void TableWindow::Numberize(const QString& numbIn) {
    if (kestrel::Numberize(numbIn.toStdString(), readout_))
        ApplyReadout();
}

void TableWindow::ShowBalance() {
    kestrel::ShowBalance(vars_.Credits, readout_);
    ApplyReadout();
}

void TableWindow::ApplyReadout() {
    for (int i = 0; i < kDigitPlaces; ++i) {
        const DigitPlace& place = readout_[size_t(i)];
        ui::Image* digit = iDigit_[size_t(i)];
        const ui::Image* source = place.glyph == kMinusGlyph ? iMinus_ : iNum_[size_t(place.glyph)];
        digit->SetPicture(source->Picture());
        digit->setVisible(place.visible);
    }
}

void TableWindow::DispCaption(int n) {
    if (n < 0 || n >= kCategoryCount)
        return;
    iDisplay_->SetPicture(iResult_[size_t(n)]->Picture());
    ui::Control& display = Ctrl("iDisplay");
    const long width = ui::RoundHalfEven(display.Width());
    display.SetLeft(static_cast<double>((kCaptionAreaWidth - width) / 2 + kCaptionAreaLeft));
    display.SetVisible(true);
    if (n != LosingHand && vars_.FlashLED) {
        timer1_->setInterval(kBlinkFirstMs);
        timer1_->start();
    }
}

void TableWindow::Timer1_Timer() {
    ui::Control& display = Ctrl("iDisplay");
    const bool lit = !display.Visible();
    display.SetVisible(lit);
    timer1_->setInterval(lit ? kBlinkLitMs : kBlinkDarkMs);
    pacing_.DoEvents();
}

void TableWindow::SetInfo(const QString& text) {
    infoText_ = text;
    lblInfo_->SetCaption(DisplayText(text));
}

void TableWindow::SetWinLose(const QString& text) {
    winLoseText_ = text;
    lblWL_->SetCaption(DisplayText(text)); // sizes itself to the text
    // The middle of its designed place, rescaled with the layout on a screen
    // that is not 15 twips per pixel.
    const double middle = kWinLoseMiddle * Metrics().TwipsPerPixelX / ui::kStandardTwipsPerPixel;
    ui::Control& line = Ctrl("lblWL");
    line.SetLeft(middle - line.Width() / 2);
}

// ---- sounds -------------------------------------------------------------------------------

bool TableWindow::LoadSounds(const QString& soundPath) {
    return sounds_.Load(soundPath);
}

void TableWindow::PlayPayoff(int32_t multiplier) {
    kestrel::PlayPayoff(sound_, sounds_, vars_.Audio, vars_.CoinPayoff, multiplier);
}

void TableWindow::Play(TableSound sound, unsigned flags) {
    PlayLoaded(sound_, sounds_.Get(sound), flags);
}

void TableWindow::cmdSound_Click() {
    vars_.Audio = !vars_.Audio;
    imgAudio_->SetPicture(vars_.Audio ? soundY_->Picture() : soundN_->Picture());
}

void TableWindow::imgAudio_Click() {
    cmdSound_Click();
}

// ---- shortcuts and dialog buttons ------------------------------------------------------------

void TableWindow::Form_KeyDown(int& keyCode, int shiftState) {
    if (Ctrl("cmdBetUp").Visible() && shiftState == shift::Ctrl) {
        switch (keyCode) {
        case key::Left:
        case key::Down:
        case key::Numpad0 + 2:
        case key::Numpad0 + 4:
            cmdBetDown_Click();
            break;
        case key::Up:
        case key::Right:
        case key::Numpad0 + 6:
        case key::Numpad0 + 8:
            cmdBetUp_Click();
            break;
        default:
            break;
        }
    }
    if (shiftState == 0 && keyCode == key::F12 && !f12Down_) {
        f12Down_ = true;
        cmdSound_Click();
    }
}

void TableWindow::Form_KeyUp(int&, int) {
    f12Down_ = false;
}

void TableWindow::Form_KeyPress(int& keyAscii) {
    if (Ctrl("cmdDraw").Visible() && keyAscii >= '1' && keyAscii <= '5')
        DCard_Click(keyAscii - '0');
}

void TableWindow::iButton1_Click() {
    if (onOptions)
        onOptions();
    if (Ctrl("cmdDraw").Visible())
        ShowCardLabels(vars_.CardLabels);
}

void TableWindow::iButton2_Click() {
    vars_.DispMode = 2;
    if (onStatistics)
        onStatistics();
}

void TableWindow::iButton3_Click() {
    vars_.DispMode = 1;
    if (onPayoffs)
        onPayoffs();
}

// ---- input ----------------------------------------------------------------------------------

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (inputBlocked_ && IsInputEvent(event->type()) && watched->isWidgetType() &&
        static_cast<const QWidget*>(watched)->window() == this)
        return true; // the table takes no input while a DEAL or DRAW runs
    return SkinnedWindow::eventFilter(watched, event);
}

// ---- helpers ----------------------------------------------------------------------------------

void TableWindow::SwapButtons(const char* coming, const char* leaving) {
    ui::Control& in = Ctrl(coming);
    in.SetLeft(kOffWindowLeft);
    in.SetVisible(true);
    in.Widget()->setFocus(Qt::OtherFocusReason);
    Ctrl(leaving).SetVisible(false);
}

int TableWindow::SlotFace(int slot) const {
    bool ok = false;
    const int face = tag_[size_t(slot)].toInt(&ok);
    return ok ? face : -1;
}

void TableWindow::ShowSlot(int slot, const QPixmap& picture) {
    dCard_[slot]->SetPicture(picture);
    dCard_[slot]->Refresh();
}

QString TableWindow::CardTag(int slot) const {
    return slot >= 1 && slot <= kSlotCount ? tag_[size_t(slot)] : QString();
}

bool TableWindow::Held(int slot) const {
    return slot >= 1 && slot <= kSlotCount && !iHold_[slot]->isHidden();
}

} // namespace kestrel
