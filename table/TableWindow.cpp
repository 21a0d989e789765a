// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableWindow.h"

#include "assets/GameHelpPages.h"
#include "assets/HelpTopics.h"
#include "assets/MyCards.h"
#include "assets/art/CaptionNames.h"
#include "engine/HoldJudge.h"
#include "engine/PayTable.h"
#include "engine/StrategyAnalyzer.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "platform/ProgramFolder.h"
#include "platform/SoundOutput.h"
#include "settings/GameChoice.h"
#include "table/TableDesign.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
#include "ui/Bind.h"
#include "ui/Controls.h"
#include "ui/DesignParts.h"
#include "ui/HelpViewer.h"
#include "ui/PictureButton.h"
#include "ui/SkinRoutines.h"
#include "ui/TransparentPicture.h"
#include "ui/WindowKeys.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

namespace kestrel {

using namespace table;

namespace {

// A label shows the CR LF line breaks of its text as line breaks.
QString DisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The machine numbers the cards 1..5, as the player does (the keys 1..5,
// "Card 1"); the table's arrays count them from 0.
constexpr size_t kCards = kSlotCount;
int SlotOf(size_t card) {
    return static_cast<int>(card) + 1;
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

} // namespace

TableWindow::TableWindow(const TableParts& parts, QWidget* parent)
    : SkinnedWindow(parts.hook, parts.metrics, parent), machine_(parts.machine),
      settings_(parts.settings), settingsFile_(parts.settingsFile), cards_(parts.cards),
      sound_(parts.sound), clock_(parts.clock), random_(parts.random), help_(parts.help) {
    pictures_ = parts.pictures;
    LoadDesign(TableDesign(), parts.pictures);
    ui_ = BindHandles(Controls());
    QList<QWidget*> creditPlaces;
    for (ui::Image* place : ui_.creditDigits)
        creditPlaces.append(place);
    creditReadout_ = new ui::AccessibleGroup(ui_.skin, creditPlaces, QAccessible::StaticText);
    ui::SetAccessibleRange(ui_.betDigit, Machine::kMinBet, Machine::kMaxBet);
    // The second caption text moves the window like the caption does.
    AddCaptionText(ui_.playerText);
    // The winning caption's blink: lit for the first second, then in turn.
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setInterval(kBlinkFirstMs);
    ConnectHandlers();
    announcer_ = &ui::AnnouncerOf(this);
    // F1 opens what the help button opens; Alt+Space the window menu.
    ui::AddWindowKeys(*this, [this] { HelpButtonClicked(); });
    showMessage = [this](const QString& title, const QString& text, std::function<void()> closed) {
        DefaultMessage(title, text, std::move(closed));
    };
    // The window sees its controls' keys first; the same filter keeps input
    // away while a hand is dealt or drawn.
    SetInterceptKeys(true);
}

TableWindow::~TableWindow() = default;

// ---- wiring ------------------------------------------------------------------

TableWindow::Handles TableWindow::BindHandles(const ui::ControlCollection& controls) {
    using ui::Bind;
    Handles h;
    for (size_t card = 0; card < kCards; ++card) {
        h.cards[card] = Bind<ui::TransparentPicture>(controls, "cardSlot", SlotOf(card));
        h.holdMarks[card] = Bind<ui::TransparentPicture>(controls, "holdMark", SlotOf(card));
        h.keyLabels[card] = Bind<ui::Image>(controls, "keyLabel", SlotOf(card));
    }
    for (size_t i = 0; i < h.creditDigits.size(); ++i)
        h.creditDigits[i] = Bind<ui::Image>(controls, "creditDigit", static_cast<int>(i));
    for (size_t k = 0; k < h.digitPictures.size(); ++k) {
        h.digitPictures[k] = Bind<ui::Image>(controls, "digitPicture", static_cast<int>(k));
        h.captionPictures[k] = Bind<ui::Image>(controls, "captionPicture", static_cast<int>(k));
    }
    h.minusPicture = Bind<ui::Image>(controls, "minusPicture");
    h.soundOnPicture = Bind<ui::Image>(controls, "soundOnPicture");
    h.soundOffPicture = Bind<ui::Image>(controls, "soundOffPicture");
    h.skin = Bind<ui::TransparentPicture>(controls, ui::kSkinName);
    h.betDigit = Bind<ui::Image>(controls, "betDigit");
    h.resultCaption = Bind<ui::Image>(controls, "resultCaption");
    h.soundIndicator = Bind<ui::Image>(controls, "soundIndicator");
    h.deal = Bind<ui::PictureButton>(controls, "dealButton");
    h.draw = Bind<ui::PictureButton>(controls, "drawButton");
    h.betUp = Bind<ui::PictureButton>(controls, "betUpButton");
    h.betDown = Bind<ui::PictureButton>(controls, "betDownButton");
    h.exit = Bind<ui::PictureButton>(controls, "exitButton");
    h.sound = Bind<ui::PictureButton>(controls, "soundButton");
    h.options = Bind<ui::PictureButton>(controls, "optionsButton");
    h.statistics = Bind<ui::PictureButton>(controls, "statisticsButton");
    h.payoffs = Bind<ui::PictureButton>(controls, "payoffsButton");
    h.messageText = Bind<ui::Label>(controls, "messageText");
    h.winLoseText = Bind<ui::Label>(controls, "winLoseText");
    h.playerText = Bind<ui::Label>(controls, "playerText");
    return h;
}

void TableWindow::ConnectHandlers() {
    auto button = [this](ui::PictureButton* control, void (TableWindow::*handler)()) {
        connect(control, &ui::PictureButton::Click, this, handler);
    };
    button(ui_.deal, &TableWindow::DealHand);
    button(ui_.draw, &TableWindow::DrawCards);
    button(ui_.betUp, &TableWindow::RaiseBet);
    button(ui_.betDown, &TableWindow::LowerBet);
    button(ui_.exit, &TableWindow::Exit);
    button(ui_.sound, &TableWindow::ToggleSound);
    button(ui_.options, &TableWindow::ShowOptions);
    button(ui_.statistics, &TableWindow::ShowStatistics);
    button(ui_.payoffs, &TableWindow::ShowPayoffs);
    connect(ui_.soundIndicator, &ui::Image::Click, this, &TableWindow::ToggleSound);
    for (size_t card = 0; card < kCards; ++card)
        connect(ui_.cards[card], &ui::TransparentPicture::Click, this,
                [this, card] { ToggleHold(SlotOf(card)); });
    connect(blinkTimer_, &QTimer::timeout, this, &TableWindow::BlinkResultCaption);
}

void TableWindow::DefaultMessage(const QString& title, const QString& text,
                                 std::function<void()> closed) {
    // Modal over the whole program, but shown without a loop of its own: the
    // hand goes on from the event loop once the box is closed.
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, title, DisplayText(text), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    connect(box, &QMessageBox::finished, this, [closed = std::move(closed)] { closed(); });
    messageBox_ = box;
    box->open();
}

// ---- opening -------------------------------------------------------------------

void TableWindow::OnOpen() {
    // Built while hidden; the splash's minimum time counts from here.
    hide();
    opening_ = OpenSteps(clock_.NowSeconds());
}

TimedSteps TableWindow::OpenSteps(int64_t t0) {
    co_await YieldToEvents();

    // The program folder holds the help file and the sounds.
    programFolder_ = ProgramFolder();
    SetHelp(help_, programFolder_ + QStringLiteral("Kestrel.hlp"), HelpCommand::Contents, 0);
    // The help's pages that depend on the game follow the game chosen: the
    // chart and the page on playing well are worked out here, the rules and
    // the pay table written at once; for Kestrel with its own table the
    // pages in the file are its own.
    if (help_)
        MakeGameHelpPages();

    // Sounds only with an output; the switch is shown either way.
    if (sound_.DeviceCount() > 0)
        LoadSounds(programFolder_);
    ui_.sound->setVisible(true);
    ui_.soundIndicator->setVisible(true);

    // The second caption text ends 20 pixels below the top.
    const QRectF player = ui::TwipsGeometry(ui_.playerText, Metrics());
    ui::SetTwipsTop(ui_.playerText, Metrics().ToTwipsY(kPlayerLabelBottomPx) - player.height(),
                    Metrics());
    ui_.playerText->SetCaption(kPlayerWord);
    const QRectF placed = ui::TwipsGeometry(ui_.playerText, Metrics());
    playerLeft_ = placed.left();
    playerRight_ = placed.left() + placed.width();

    // Every hold mark shows the picture of the first.
    for (size_t card = 1; card < kCards; ++card)
        ui_.holdMarks[card]->SetPicture(ui_.holdMarks[0]->Picture());

    // The read-outs of a fresh machine.
    ShowBalance();
    ShowBetDigit();

    // The skin: no system caption, sized to the skin, rounded, centred.
    ui::RemoveTitleBar(*this);
    SizeToSkin();
    ui_.soundIndicator->SetPicture(ui_.soundOnPicture->Picture());
    RoundForm();
    ui::CentreOnScreen(*this);

    // DRAW waits under DEAL.
    const QRectF deal = ui::TwipsGeometry(ui_.deal, Metrics());
    ui::MoveTwips(ui_.draw, deal.left(), deal.top(), Metrics());

    SetInfo(kInfoAtOpen);
    SetWinLose(QString());

    // The focus hook colours this caption from now on.
    HookSelf();

    buttonLeft_ = static_cast<int>(ui::RoundHalfEven(deal.left()));
    co_await YieldToEvents();

    // The settings, the sound switch's picture, the values as read.
    settingsFile_.ReadInto(settings_);
    ShowSoundIndicator();
    settingsAtLoad_ = settings_;

    // Only card backs 0 and 1 exist; the hidden card places show the one set.
    settings_ = InPlayRange(settings_);
    ApplyGameChoice();
    for (size_t card = 0; card < kCards; ++card)
        ShowCardBack(card);

    // The splash stays up at least until two second boundaries have passed,
    // then goes; the table shows. The wall clock tells whole seconds only:
    // it is looked at in short steps.
    while (clock_.NowSeconds() - t0 < 2)
        co_await Wait(kSecondBoundaryStepMs);
    emit ReadyToShow();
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

void TableWindow::OnCloseRequest(ui::CloseReason reason, bool& keepOpen) {
    // A close asked for while a hand is dealt or drawn waits for the end of
    // the hand: closing takes away what the hand draws with. Of several, the
    // most urgent is kept; the end of the session does not wait for the
    // player to close the over-limit message either.
    if (Busy()) {
        keepOpen = true;
        if (!pendingClose_ || ui::CloseUrgency(reason) > ui::CloseUrgency(*pendingClose_))
            pendingClose_ = reason;
        if (ui::CloseUrgency(reason) >= ui::CloseUrgency(ui::CloseReason::SessionEnd))
            LimitMessageClosed();
        return;
    }
    StopBlinking();
    emit closeRequested(reason, &keepOpen);
}

void TableWindow::OnClose() {
    StopBlinking();
    opening_.Abandon();
    emit closing();
    SkinnedWindow::OnClose();
}

// ---- deal and hold ---------------------------------------------------------------

void TableWindow::DealHand() {
    if (machine_.Phase() != HandPhase::BetweenHands)
        return; // a deal or draw is still being shown
    SetInfo(QString());
    SwapButtons(ui_.draw, ui_.deal);
    BlockInput(true);
    // The machine takes the hand in hand, in the game chosen last; input
    // waits from here.
    machine_.Deal(random_);
    ShowGamePlayed();
    drawGuard_.Rearm();
    hand_ = DealSteps();
}

TimedSteps TableWindow::DealSteps() {
    co_await YieldToEvents();

    if (settings_.sound && settings_.dealSounds)
        Play(GameSound::Deal);

    // The first hand of the run shows the card places.
    if (ui_.cards[0]->isHidden()) {
        for (ui::TransparentPicture* card : ui_.cards)
            card->setVisible(true);
        co_await YieldToEvents();
    }

    ui_.betUp->setVisible(false);
    ui_.betDown->setVisible(false);
    const int pause = TurnOverPauseMs(settings_.cardSpeed);
    ui_.resultCaption->SetPicture(QPixmap());
    ui::SetAccessibleName(ui_.resultCaption, QString());
    SetWinLose(QString());
    StopBlinking();

    for (size_t card = 0; card < kCards; ++card)
        ShowCardBack(card);
    co_await Wait(kDealSettleMs);
    if (settings_.sound)
        sound_.Stop();

    // The five cards were chosen at once; they turn over one by one.
    for (size_t card = 0; card < kCards; ++card) {
        co_await Wait(pause);
        if (settings_.sound && settings_.dealSounds)
            Play(GameSound::Card);
        ShowCardFace(card, false);
    }
    Announce(HandWords(machine_.Cards(), machine_.HeldMask()));

    SetInfo(kInfoAfterDeal);
    ui::SetTwipsLeft(ui_.draw, buttonLeft_, Metrics());
    co_await YieldToEvents();

    if (settings_.keyLabels)
        ShowKeyLabels(true);
    machine_.FinishDealing();
    EndHandStep();
}

void TableWindow::ToggleHold(int slot) {
    if (!machine_.ToggleHold(slot))
        return;
    drawGuard_.Rearm();
    const auto place = static_cast<size_t>(slot - 1);
    ShowCardFace(place, machine_.Held(slot));
    ShowHoldMark(place, machine_.Held(slot));
    if (const std::optional<Card> card = machine_.CardIn(slot))
        Announce(HoldWords(*card, machine_.Held(slot)));
}

void TableWindow::ShowHint() {
    if (machine_.Phase() != HandPhase::Holding)
        return;
    // The best hold of the game and pay table played, at the bet played.
    const HoldJudgement judged = JudgeHeldCards(machine_);
    SetInfo(HintText(judged.bestHold, judged.bestValue));
    Announce(ui::SpokenSentences(messageShown_));
}

void TableWindow::ShowKeyLabels(bool shown) {
    for (ui::Image* label : ui_.keyLabels)
        label->setVisible(shown);
}

// ---- draw and payout ---------------------------------------------------------------

void TableWindow::DrawCards() {
    if (machine_.Phase() != HandPhase::Holding)
        return;
    // The hold is judged before the cards it lets go are replaced.
    const HoldJudgement judged = JudgeHeldCards(machine_);
    if (settings_.warnWeakerDraw && !drawGuard_.AllowDraw(judged)) {
        if (showMessage)
            showMessage(kWeakerDrawTitle, QString::fromStdString(WeakerHoldWarning(judged)), [] {});
        return;
    }
    SetInfo(QString());
    SwapButtons(ui_.deal, ui_.draw);
    BlockInput(true);
    const unsigned held = machine_.HeldMask();
    const std::optional<Settlement> settlement = machine_.Draw();
    strategy_.Add(judged, CoinsWonOrLost(*settlement));
    hand_ = DrawSteps(held, *settlement);
}

TimedSteps TableWindow::DrawSteps(unsigned held, Settlement settlement) {
    co_await YieldToEvents();

    const int pause = TurnOverPauseMs(settings_.cardSpeed);
    auto isHeld = [held](size_t card) { return (held & (1u << card)) != 0; };

    // Discards turn face down; held cards lose their highlight and mark.
    std::optional<size_t> lastReplaced;
    for (size_t card = 0; card < kCards; ++card) {
        if (!isHeld(card)) {
            ShowCardBack(card);
            lastReplaced = card;
        } else {
            ShowCardFace(card, false);
            ShowHoldMark(card, false);
        }
    }
    co_await Wait(kDrawSettleMs);

    // The replacements turn over; the sound of the last one is waited for.
    for (size_t card = 0; card < kCards; ++card) {
        const bool replaced = !isHeld(card);
        if (replaced)
            co_await Wait(pause);
        if (replaced && settings_.sound && settings_.dealSounds) {
            if (card == lastReplaced)
                co_await PlayToEnd(sound_, sounds_.Get(GameSound::Card), this);
            else
                Play(GameSound::Card);
        }
        if (replaced)
            ShowCardFace(card, false);
        ShowHoldMark(card, false);
        if (card == lastReplaced) {
            Announce(HandWords(machine_.Cards()));
            co_await Wait(kLastReplacedMs);
        }
    }
    if (!lastReplaced) // every card was held
        Announce(HandWords(machine_.Cards()));

    if (settlement.Won())
        ShowResultCaption(settlement.category);
    co_await YieldToEvents();

    if (!settlement.Won()) {
        if (settings_.sound)
            Play(GameSound::Lose);
        ShowResultCaption(LosingHand);
        SetWinLose(kLoseLine);
        Announce(OutcomeWords(machine_.CurrentGame(), LosingHand, 0));
    } else {
        for (const GameSound sound :
             PayoffSounds(settings_.sound, settings_.coinSounds, settlement.multiplier))
            co_await PlayToEnd(sound_, sounds_.Get(sound), this);
        SetWinLose(kWinPrefix + QString::number(settlement.payoff));
        Announce(OutcomeWords(machine_.CurrentGame(), settlement.category, settlement.payoff));
    }

    // Past the limit: the player is told before the balance is cut back.
    if (settlement.overLimit && showMessage)
        co_await WhenDone{
            [this](std::function<void()> closed) { ShowLimitMessage(std::move(closed)); }};
    machine_.FinishDrawing();
    const int64_t creditsBefore = creditsShown_;
    ShowBalance();
    if (creditsShown_ != creditsBefore)
        Announce(table::CreditsWords(creditsShown_));

    SetInfo(kInfoReady);
    ui_.betUp->setVisible(true);
    ui_.betDown->setVisible(true);
    ui::SetTwipsLeft(ui_.deal, buttonLeft_, Metrics());

    if (settings_.keyLabels)
        ShowKeyLabels(false);
    EndHandStep();
}

void TableWindow::ShowLimitMessage(std::function<void()> closed) {
    limitMessageClosed_ = std::move(closed);
    // A close that is already waiting for the end of the hand and cannot
    // wait for the player (the session is ending) lets the hand go on.
    if (pendingClose_ &&
        ui::CloseUrgency(*pendingClose_) >= ui::CloseUrgency(ui::CloseReason::SessionEnd)) {
        LimitMessageClosed();
        return;
    }
    showMessage(kLimitTitle, kLimitText, [this] { LimitMessageClosed(); });
}

void TableWindow::LimitMessageClosed() {
    if (messageBox_)
        messageBox_->close();
    if (auto closed = std::exchange(limitMessageClosed_, nullptr))
        closed();
}

void TableWindow::EndHandStep() {
    BlockInput(false);
    // A close that came in meanwhile goes on now, from the event loop, once
    // the handler that dealt or drew has returned.
    if (pendingClose_) {
        const ui::CloseReason reason = *pendingClose_;
        pendingClose_.reset();
        clock_.Soon(this, [this, reason] { Close(reason); });
    }
}

// ---- bet, sound, dialogs and exit ------------------------------------------------------

void TableWindow::RaiseBet() {
    if (!machine_.RaiseBet())
        return;
    ShowBetDigit();
    Announce(table::BetWords(machine_.Bet()));
}

void TableWindow::LowerBet() {
    if (!machine_.LowerBet())
        return;
    ShowBetDigit();
    Announce(table::BetWords(machine_.Bet()));
}

void TableWindow::ToggleSound() {
    settings_.sound = !settings_.sound;
    ShowSoundIndicator();
    Announce(SoundWords(settings_.sound));
}

void TableWindow::ShowOptions() {
    emit OptionsWanted();
}

void TableWindow::OptionsClosed() {
    ApplyGameChoice();
    ShowFacesInDeckColours();
    if (machine_.Phase() == HandPhase::Holding)
        ShowKeyLabels(settings_.keyLabels);
}

void TableWindow::ShowStatistics() {
    emit StatisticsWanted();
}

void TableWindow::ShowPayoffs() {
    emit PayoffsWanted();
}

void TableWindow::Exit() {
    Close(ui::CloseReason::Program);
}

// ---- read-outs -------------------------------------------------------------------------

void TableWindow::ShowNumber(const QString& text) {
    if (ShowNumberText(text.toStdString(), readout_))
        ApplyReadout(text.trimmed().toLongLong());
}

void TableWindow::ShowBalance() {
    kestrel::ShowBalance(machine_.Balance(), readout_);
    ApplyReadout(machine_.Balance());
}

void TableWindow::ApplyReadout(int64_t shown) {
    creditsShown_ = shown;
    ui::SetAccessibleName(creditReadout_, table::CreditsWords(shown));
    ui::SetAccessibleValue(creditReadout_, static_cast<double>(shown));
    for (int i = 0; i < kDigitPlaces; ++i) {
        const DigitPlace& place = readout_[size_t(i)];
        ui::Image* digit = ui_.creditDigits[size_t(i)];
        const ui::Image* source =
            place.glyph == kMinusGlyph ? ui_.minusPicture : ui_.digitPictures[size_t(place.glyph)];
        digit->SetPicture(source->Picture());
        digit->setVisible(place.visible);
    }
}

void TableWindow::ShowBetDigit() {
    ui_.betDigit->SetPicture(ui_.digitPictures[size_t(machine_.Bet())]->Picture());
    ui::SetAccessibleName(ui_.betDigit, table::BetWords(machine_.Bet()));
    ui::SetAccessibleValue(ui_.betDigit, machine_.Bet());
}

void TableWindow::ShowSoundIndicator() {
    ui_.soundIndicator->SetPicture(settings_.sound ? ui_.soundOnPicture->Picture()
                                                   : ui_.soundOffPicture->Picture());
    ui::SetAccessibleChecked(ui_.sound, settings_.sound);
}

void TableWindow::ShowResultCaption(int category) {
    const Game& game = machine_.CurrentGame();
    if (category < 0 || category >= game.CategoryCount())
        return;
    // Today's machine shows the captions its design holds; the other games
    // the generator's caption of each of their hands.
    if (game == DefaultGame()) {
        ui_.resultCaption->SetPicture(ui_.captionPictures[size_t(category)]->Picture());
    } else {
        const std::string_view text = game.categories[size_t(category)].caption;
        ui_.resultCaption->SetPicture(pictures_ ? pictures_(CaptionPictureName(text)) : QPixmap());
    }
    ui::SetAccessibleName(ui_.resultCaption, table::ResultWords(game, category));
    const long width = ui::RoundHalfEven(ui::TwipsGeometry(ui_.resultCaption, Metrics()).width());
    ui::SetTwipsLeft(ui_.resultCaption,
                     static_cast<double>((kCaptionAreaWidth - width) / 2 + kCaptionAreaLeft),
                     Metrics());
    ui_.resultCaption->setVisible(true);
    if (category != LosingHand && settings_.blinkWins) {
        blinkTimer_->setInterval(kBlinkFirstMs);
        blinkTimer_->start();
    }
}

void TableWindow::MakeGameHelpPages() {
    const QPointer<TableWindow> table(this);
    help_->SetTopicMaker(help::kStrategyChartTopic, [table](auto deliver) {
        if (table)
            table->chartTopic_.Request(std::move(deliver));
    });
    help_->SetTopicMaker(help::kPlayingWellTopic, [table](auto deliver) {
        if (!table)
            return;
        if (table->KestrelsOwnTableChosen())
            deliver({});
        else
            table->playingWellTopic_.Request(std::move(deliver));
    });
    const auto written = [table](auto page) {
        return [table, page](auto deliver) {
            if (!table)
                return;
            if (table->KestrelsOwnTableChosen())
                deliver({});
            else
                deliver(page(*table->chosen_.game, table->chosen_.pays));
        };
    };
    help_->SetTopicMaker(help::kHowToPlayTopic, written(help::HowToPlayPage));
    help_->SetTopicMaker(help::kPayTableTopic, written(help::PayTablePage));
}

bool TableWindow::KestrelsOwnTableChosen() const {
    return *chosen_.game == DefaultGame() && chosen_.pays == DefaultGame().defaultPays;
}

void TableWindow::ApplyGameChoice() {
    const GameChoice choice = ChosenGame(settings_);
    // Between hands the machine plays the choice at once; during a hand,
    // from the next deal.
    machine_.ChangeGame(*choice.game, choice.pays);
    chosen_ = choice;
    chartTopic_.Choose(*choice.game, choice.pays);
    playingWellTopic_.Choose(*choice.game, choice.pays);
    // A page of the game played that is open follows the choice.
    if (help_)
        for (const int topic : {help::kStrategyChartTopic, help::kPlayingWellTopic,
                                help::kHowToPlayTopic, help::kPayTableTopic})
            help_->TopicChanged(topic);
    // Before the first hand the message box says what wins in the game.
    if (messageShown_ == kInfoAtOpen || messageShown_ == openingInfo_)
        SetInfo(InfoAtOpen(*choice.game, choice.pays));
    openingInfo_ = InfoAtOpen(*choice.game, choice.pays);
    ShowGamePlayed();
}

void TableWindow::ShowGamePlayed() {
    const Game& game = machine_.CurrentGame();
    // Another game than today's machine says its name in the caption strip,
    // ending where "Player" ends so that a long name stays clear of the
    // caption buttons.
    const bool today = game == DefaultGame();
    ui_.playerText->SetCaption(today ? QString(kPlayerWord) : QString::fromUtf8(game.name));
    const double width = ui::TwipsGeometry(ui_.playerText, Metrics()).width();
    ui::SetTwipsLeft(ui_.playerText, today ? playerLeft_ : playerRight_ - width, Metrics());
}

void TableWindow::BlinkResultCaption() {
    const bool lit = ui_.resultCaption->isHidden();
    ui_.resultCaption->setVisible(lit);
    blinkTimer_->setInterval(lit ? kBlinkLitMs : kBlinkDarkMs);
}

void TableWindow::StopBlinking() {
    blinkTimer_->stop();
}

void TableWindow::SetInfo(const QString& text) {
    messageShown_ = text;
    ui_.messageText->SetCaption(DisplayText(text));
    // A line with nothing to say is left out of what a screen reader reads.
    ui::HideFromAccessibility(ui_.messageText, text.isEmpty());
}

void TableWindow::SetWinLose(const QString& text) {
    winLoseShown_ = text;
    ui_.winLoseText->SetCaption(DisplayText(text)); // sizes itself to the text
    ui::HideFromAccessibility(ui_.winLoseText, text.isEmpty());
    // The middle of its designed place, rescaled with the layout on a screen
    // that is not 15 twips per pixel.
    const double middle = kWinLoseMiddle * Metrics().TwipsPerPixelX / ui::kStandardTwipsPerPixel;
    const double width = ui::TwipsGeometry(ui_.winLoseText, Metrics()).width();
    ui::SetTwipsLeft(ui_.winLoseText, middle - width / 2, Metrics());
}

// ---- sounds -------------------------------------------------------------------------------

bool TableWindow::LoadSounds(const QString& soundFolder) {
    return sounds_.Load(soundFolder);
}

void TableWindow::Play(GameSound sound) {
    PlayLoaded(sound_, sounds_.Get(sound));
}

// ---- keys ----------------------------------------------------------------------------------

bool TableWindow::InterceptKeyPress(const QKeyEvent& key) {
    const Qt::KeyboardModifiers shifts = HeldShifts(key.modifiers());
    // A plain arrow on a card moves to the card beside it, round the five.
    // (Only the arrow keys: the keypad's 2, 4, 6 and 8 with Num Lock on are
    // digits here, and hold their cards.)
    if (const int slot = FocusedCard(); slot != 0 && shifts == Qt::NoModifier) {
        const size_t card = static_cast<size_t>(slot - 1);
        switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            ui_.cards[(card + kCards - 1) % kCards]->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            ui_.cards[(card + 1) % kCards]->setFocus(Qt::TabFocusReason);
            return true;
        default:
            break;
        }
    }
    // A plain arrow on a button moves to the next or previous button, as it
    // always has: the cards are reached with Tab.
    if (FocusedCard() == 0 && shifts == Qt::NoModifier && focusWidget()) {
        switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return FocusNextButton(false);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return FocusNextButton(true);
        default:
            break;
        }
    }
    // Ctrl with an arrow changes the bet between hands.
    if (machine_.Phase() == HandPhase::BetweenHands && shifts == Qt::ControlModifier) {
        switch (ArrowOf(key)) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            LowerBet();
            break;
        case Qt::Key_Up:
        case Qt::Key_Right:
            RaiseBet();
            break;
        default:
            break;
        }
    }
    // A held F12 switches the sound once; the release of any key re-arms it.
    if (shifts == Qt::NoModifier && key.key() == Qt::Key_F12 && !f12Down_) {
        f12Down_ = true;
        ToggleSound();
    }
    // Typed characters (not with Alt): H for the hint, S for the strategy
    // record between hands, 1..5 hold while the player holds.
    const char16_t typed = TypedCharacter(key);
    if (typed == 0 || (shifts & Qt::AltModifier))
        return false;
    if (typed == u'h' || typed == u'H') {
        ShowHint();
        return false;
    }
    if ((typed == u's' || typed == u'S') && machine_.Phase() != HandPhase::Dealing &&
        machine_.Phase() != HandPhase::Drawing) {
        emit StrategyWanted();
        return true;
    }
    if (machine_.Phase() == HandPhase::Holding && typed >= u'1' && typed <= u'5')
        ToggleHold(typed - u'0');
    return false;
}

void TableWindow::InterceptKeyRelease(const QKeyEvent&) {
    f12Down_ = false;
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (inputBlocked_ && IsInputEvent(event->type()) && watched->isWidgetType() &&
        static_cast<const QWidget*>(watched)->window() == this)
        return true; // the table takes no input while a deal or draw is shown
    return SkinnedWindow::eventFilter(watched, event);
}

// ---- helpers ----------------------------------------------------------------------------------

void TableWindow::SwapButtons(ui::PictureButton* coming, ui::PictureButton* leaving) {
    ui::SetTwipsLeft(coming, kOffWindowLeft, Metrics());
    coming->setVisible(true);
    coming->setFocus(Qt::OtherFocusReason);
    leaving->setVisible(false);
}

void TableWindow::ShowCardFace(size_t card, bool highlighted) {
    const std::optional<Card> dealt = machine_.CardIn(SlotOf(card));
    if (!dealt)
        return;
    faceShown_[card] = dealt;
    faceHighlighted_[card] = highlighted;
    ui_.cards[card]->SetPicture(FacePicture(card));
    DescribeCard(card);
}

const QPixmap& TableWindow::FacePicture(size_t card) const {
    const int k = faceShown_[card] ? faceShown_[card]->index : -1;
    const DeckColours colours = DeckColoursOf(settings_.fourColourDeck);
    return faceHighlighted_[card] ? cards_.HiLite(k, colours) : cards_.Face(k, colours);
}

void TableWindow::ShowFacesInDeckColours() {
    for (size_t card = 0; card < kCards; ++card) {
        if (faceShown_[card])
            ui_.cards[card]->SetPicture(FacePicture(card));
    }
}

void TableWindow::ShowCardBack(size_t card) {
    ui_.cards[card]->SetPicture(cards_.CardBack(settings_.cardBack));
    faceShown_[card].reset();
    DescribeCard(card);
}

void TableWindow::ShowHoldMark(size_t card, bool shown) {
    ui_.holdMarks[card]->setVisible(shown);
    DescribeCard(card);
}

void TableWindow::DescribeCard(size_t card) {
    ui::TransparentPicture* place = ui_.cards[card];
    const std::optional<Card>& face = faceShown_[card];
    const bool held = Held(SlotOf(card));
    ui::SetAccessibleName(place, face ? table::CardWords(*face) : table::kFaceDownWords);
    ui::SetAccessibleDescription(place, table::CardPlaceDescription(SlotOf(card), held));
    ui::SetAccessibleChecked(place, held);
}

bool TableWindow::Held(int slot) const {
    return machine_.Held(slot);
}

bool TableWindow::FocusNextButton(bool forward) {
    QWidget* start = focusWidget();
    QWidget* w = start;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return false; // nothing else takes the focus: the key goes on
        const bool card = std::find(ui_.cards.begin(), ui_.cards.end(), w) != ui_.cards.end();
        if (!card && w->window() == this && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

int TableWindow::FocusedCard() const {
    const QWidget* focus = focusWidget();
    for (size_t card = 0; card < kCards; ++card) {
        if (focus && focus == ui_.cards[card])
            return SlotOf(card);
    }
    return 0;
}

void TableWindow::Announce(const QString& news) {
    announcer_->Say(news);
}

} // namespace kestrel
