// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/OptionsDialog.h"

#include "assets/HelpTopics.h"
#include "assets/MyCards.h"
#include "dialogs/CardBackDialog.h"
#include "dialogs/GameDialog.h"
#include "platform/Keys.h"
#include "platform/SystemColors.h"
#include "settings/GameChoice.h"
#include "ui/AccessibleText.h"
#include "ui/Bind.h"
#include "ui/Controls.h"
#include "ui/DesignParts.h"
#include "ui/HelpViewer.h"
#include "ui/PictureButton.h"
#include "ui/SkinRoutines.h"
#include "ui/TransparentPicture.h"
#include "ui/WindowKeys.h"

#include <QKeyEvent>
#include <array>
#include <cstdlib>

namespace kestrel::dialogs {

using ui::ControlDesign;
using ui::ControlKind;

namespace {

// The check-box rows by CheckRow: value control, picture and label share the
// row name ("keyLabels": "keyLabelsValue", "keyLabelsMark", "keyLabelsLabel").
constexpr std::array<const char*, 5> kCheckRows = {"statsOnExit", "blinkWins", "keyLabels",
                                                   "dealSounds", "coinSounds"};
constexpr size_t kSpeedCount = 3;

ControlDesign StateImage(const char* name, double left, double top, double size,
                         const char* picture) {
    return {.Name = name,
            .Kind = ControlKind::Image,
            .Left = left,
            .Top = top,
            .Width = size,
            .Height = size,
            .Picture = picture,
            .AccessibleHidden = true}; // the row's value control says it
}

ControlDesign RowLabel(const char* name, double left, double top, double width, const char* text) {
    return {.Name = name,
            .Kind = ControlKind::Label,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = 195,
            .Text = text,
            .ForeColor = kLabelColour,
            .AccessibleHidden = true}; // the row's value control reads these words
}

// Value controls lie below the window (which is 4530 twips high): they are
// never seen but take the focus, the tab stops and the keys.
ControlDesign ValueCheck(const char* name, double left, double top, int tabIndex) {
    return {.Name = name,
            .Kind = ControlKind::CheckBox,
            .Left = left,
            .Top = top,
            .Width = 375,
            .Height = 195,
            .TabIndex = tabIndex};
}

ControlDesign ValueOption(const char* name, double left, double top, int tabIndex) {
    return {.Name = name,
            .Kind = ControlKind::OptionButton,
            .Left = left,
            .Top = top,
            .Width = 375,
            .Height = 195,
            .TabIndex = tabIndex,
            .Container = "speedGroup"};
}

ui::FormDesign MakeOptionsDesign() {
    ui::FormDesign d{.Name = "optionsDialog",
                     .Caption = "Brindle Options",
                     .Width = 6780,
                     .Height = 4530,
                     .BackColor = SystemColorRef(syscolor::ActiveCaption)};
    d.Controls = {
        ui::SkinDesign("dialogs/options_skin", 6600, 4350),
        // The state pictures the rows take their pictures from; never shown.
        {.Name = "checkPicture",
         .Index = 0,
         .Kind = ControlKind::Image,
         .Left = 120,
         .Top = 4620,
         .Width = 165,
         .Height = 165,
         .Visible = false,
         .Picture = "dialogs/check_0",
         .AccessibleHidden = true},
        {.Name = "checkPicture",
         .Index = 1,
         .Kind = ControlKind::Image,
         .Left = 360,
         .Top = 4620,
         .Width = 165,
         .Height = 165,
         .Visible = false,
         .Picture = "dialogs/check_1",
         .AccessibleHidden = true},
        {.Name = "optionPicture",
         .Index = 0,
         .Kind = ControlKind::Image,
         .Left = 600,
         .Top = 4620,
         .Width = 150,
         .Height = 150,
         .Visible = false,
         .Picture = "dialogs/option_0",
         .AccessibleHidden = true},
        {.Name = "optionPicture",
         .Index = 1,
         .Kind = ControlKind::Image,
         .Left = 840,
         .Top = 4620,
         .Width = 150,
         .Height = 150,
         .Visible = false,
         .Picture = "dialogs/option_1",
         .AccessibleHidden = true},
        {.Name = "cardBackSample",
         .Kind = ControlKind::TransparentPicture,
         .Left = 1140,
         .Top = 2280,
         .Width = 1065,
         .Height = 1440,
         .MaskColor = ui::kMaskCard,
         .AccessibleDescription = "The card back in use"},
        // Card speed.
        StateImage("speedMark1", 1080, 1020, 150, "dialogs/option_0"),
        RowLabel("speedLabel1", 1230, 990, 390, " Slow"),
        StateImage("speedMark2", 1080, 1260, 150, "dialogs/option_0"),
        RowLabel("speedLabel2", 1230, 1230, 600, " Medium"),
        StateImage("speedMark3", 1080, 1500, 150, "dialogs/option_0"),
        RowLabel("speedLabel3", 1230, 1470, 345, " Fast"),
        // Sounds.
        StateImage("dealSoundsMark", 3480, 1185, 165, "dialogs/check_0"),
        RowLabel("dealSoundsLabel", 3630, 1170, 1455, "  Shuffle & Card Flips"),
        StateImage("coinSoundsMark", 3480, 1455, 165, "dialogs/check_0"),
        RowLabel("coinSoundsLabel", 3630, 1440, 900, "  Coin Payoff"),
        // The three rows below the sounds.
        StateImage("keyLabelsMark", 3000, 2175, 165, "dialogs/check_0"),
        RowLabel("keyLabelsLabel", 3150, 2160, 1695, "  Show Card Key Labels"),
        StateImage("blinkWinsMark", 3000, 2490, 165, "dialogs/check_0"),
        RowLabel("blinkWinsLabel", 3150, 2475, 1575, "  Flash Winner Display"),
        StateImage("statsOnExitMark", 3000, 2805, 165, "dialogs/check_0"),
        RowLabel("statsOnExitLabel", 3150, 2790, 1005, "  Stats On Exit"),
        // The value controls, out of sight below the window.
        {.Name = "speedGroup",
         .Kind = ControlKind::Frame,
         .Left = 960,
         .Top = 5040,
         .Width = 1500,
         .Height = 600,
         .AccessibleName = "Card Speed"},
        ValueOption("speedValue1", 120, 120, 3),
        ValueOption("speedValue2", 600, 240, 4),
        ValueOption("speedValue3", 1080, 360, 5),
        ValueCheck("dealSoundsValue", 3480, 5160, 6),
        ValueCheck("coinSoundsValue", 3480, 5400, 7),
        ValueCheck("keyLabelsValue", 4200, 5160, 9),
        ValueCheck("blinkWinsValue", 4200, 5280, 10),
        ValueCheck("statsOnExitValue", 4200, 5400, 11),
        ui::Spoken(ui::PictureButtonDesign("changeButton", "change", 1140, 3780, 1065, 330, 8),
                   "Change", "Choose the card back"),
        ui::Spoken(ui::PictureButtonDesign("okButton", "ok", 5010, 3000, 1200, 375, 0), "OK"),
        ui::Spoken(ui::PictureButtonDesign("cancelButton", "cancel", 5010, 3600, 1200, 375, 1),
                   "Cancel"),
        // On free ground below the check rows, level with Cancel; the last
        // stop of the round.
        ui::Spoken(ui::PictureButtonDesign("gameButton", "game", 3000, 3600, 1200, 375, 12), "Game",
                   "Choose the game and edit its pay table"),
        // Caption strip.
        ui::CaptionIconDesign(),
        ui::CaptionLabelDesign(1755, "Brindle Options"),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Help, 4605),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Minimize, 5700),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Close, 6200),
    };
    return d;
}

// Gives the keyboard focus to a control; false when it cannot take it (its
// window is not shown yet, or it is hidden or disabled).
bool TakeFocus(QWidget* control) {
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace

// The arrow keys on a value control (not with Alt): handled by the dialog and
// kept from the control.
class OptionsDialog::ArrowKeys : public QObject {
  public:
    explicit ArrowKeys(OptionsDialog* dialog) : QObject(dialog), dialog_(dialog) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const Qt::Key arrow = ArrowOf(*keyEvent);
        if (arrow == Qt::Key_unknown || (keyEvent->modifiers() & Qt::AltModifier))
            return false;
        return dialog_->ArrowKey(qobject_cast<QWidget*>(watched), arrow);
    }

  private:
    OptionsDialog* dialog_;
};

const ui::FormDesign& OptionsDesign() {
    static const ui::FormDesign design = MakeOptionsDesign();
    return design;
}

OptionsDialog::OptionsDialog(const DialogDeps& deps, QWidget* parent)
    : SkinnedWindow(deps.Hook, deps.Metrics, parent), deps_(deps), gameChoice_(deps.Settings) {
    LoadDesign(OptionsDesign(), deps_.Pictures);
    ui_ = BindHandles(Controls());
    FitLabelsToText(*this);
    SetHelp(deps_.Help, HelpFileOf(deps_), HelpCommand::Context, help::kOptionsTopic);
    ui::AddWindowKeys(*this, [this] { HelpButtonClicked(); }); // F1, Alt+Space
    ConnectRows();
    connect(ui_.ok, &ui::PictureButton::Click, this, &OptionsDialog::ApplyAndClose);
    connect(ui_.cancel, &ui::PictureButton::Click, this, &OptionsDialog::Cancel);
    connect(ui_.change, &ui::PictureButton::Click, this, &OptionsDialog::ChooseCardBack);
    connect(ui_.game, &ui::PictureButton::Click, this, &OptionsDialog::ChooseGame);
    OnEscape(*this, [this] { Cancel(); });
}

OptionsDialog::Handles OptionsDialog::BindHandles(const ui::ControlCollection& controls) {
    using ui::Bind;
    Handles h;
    for (size_t row = 0; row < kCheckRows.size(); ++row) {
        const QString name = QLatin1String(kCheckRows[row]);
        h.checks[row] = {.value = Bind<ui::CheckBox>(controls, name + QStringLiteral("Value")),
                         .mark = Bind<ui::Image>(controls, name + QStringLiteral("Mark")),
                         .label = Bind<ui::Label>(controls, name + QStringLiteral("Label"))};
    }
    // The design numbers the speeds as they read, 1..3.
    for (size_t speed = 0; speed < kSpeedCount; ++speed) {
        const QString n = QString::number(speed + 1);
        h.speeds[speed] = {.value =
                               Bind<ui::OptionButton>(controls, QStringLiteral("speedValue") + n),
                           .mark = Bind<ui::Image>(controls, QStringLiteral("speedMark") + n),
                           .label = Bind<ui::Label>(controls, QStringLiteral("speedLabel") + n)};
    }
    for (int state = 0; state <= 1; ++state) {
        h.checkPictures[size_t(state)] = Bind<ui::Image>(controls, "checkPicture", state);
        h.optionPictures[size_t(state)] = Bind<ui::Image>(controls, "optionPicture", state);
    }
    h.cardBackSample = Bind<ui::TransparentPicture>(controls, "cardBackSample");
    h.ok = Bind<ui::PictureButton>(controls, "okButton");
    h.cancel = Bind<ui::PictureButton>(controls, "cancelButton");
    h.change = Bind<ui::PictureButton>(controls, "changeButton");
    h.game = Bind<ui::PictureButton>(controls, "gameButton");
    return h;
}

void OptionsDialog::ConnectRows() {
    auto* arrows = new ArrowKeys(this);
    for (size_t index = 0; index < ui_.checks.size(); ++index) {
        const auto row = static_cast<CheckRow>(index);
        const Row<ui::CheckBox>& controls = ui_.checks[row];
        ui::CheckBox* box = controls.value;
        ui::Label* label = controls.label;
        ui::SetAccessibleName(box, label->Caption().trimmed());
        connect(box, &ui::CheckBox::Click, this, [this, row] { ShowCheck(row); });
        connect(controls.mark, &ui::Image::Click, this, [this, row] { FlipCheck(row); });
        connect(label, &ui::Label::Click, this, [this, row] { FlipCheck(row); });
        connect(box, &ui::CheckBox::GotFocus, this, [this, label] { ToggleLabelHighlight(label); });
        connect(box, &ui::CheckBox::LostFocus, this,
                [this, label] { ToggleLabelHighlight(label); });
        box->installEventFilter(arrows);
    }
    for (size_t speed = 0; speed < ui_.speeds.size(); ++speed) {
        ui::OptionButton* option = ui_.speeds[speed].value;
        ui::Label* label = ui_.speeds[speed].label;
        ui::SetAccessibleName(option, label->Caption().trimmed());
        connect(option, &ui::OptionButton::Click, this, [this, speed] { SelectSpeed(speed); });
        connect(ui_.speeds[speed].mark, &ui::Image::Click, this,
                [this, speed] { SelectSpeed(speed); });
        connect(label, &ui::Label::Click, this, [this, speed] { SelectSpeed(speed); });
        // An option button that receives the focus becomes the selected one.
        connect(option, &ui::OptionButton::GotFocus, this, [this, option, label] {
            ToggleLabelHighlight(label);
            if (!option->Value())
                option->SetValue(true);
        });
        connect(option, &ui::OptionButton::LostFocus, this,
                [this, label] { ToggleLabelHighlight(label); });
        option->installEventFilter(arrows);
    }
}

void OptionsDialog::OnOpen() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    ui::CentreOnScreen(*this);
    HookSelf();
    const GameSettings& v = deps_.Settings;
    ShowCardSample(v.cardBack);

    // Selecting an option here runs its handler, which cannot give the focus
    // to a window that is not shown yet and so ends at once: the pictures are
    // set here. A speed outside 0..2 selects nothing.
    if (v.cardSpeed >= 0 && v.cardSpeed < int(kSpeedCount)) {
        const auto speed = static_cast<size_t>(v.cardSpeed);
        ui_.speeds[speed].value->SetValue(true);
        ShowSpeedPictures(speed);
    }

    // Checking a box runs its value handler, which shows the ticked picture.
    const std::array<std::pair<bool, CheckRow>, 5> checks = {{{v.keyLabels, KeyLabels},
                                                              {v.blinkWins, BlinkWins},
                                                              {v.statsOnExit, StatsOnExit},
                                                              {v.dealSounds, DealSounds},
                                                              {v.coinSounds, CoinSounds}}};
    for (const auto& [on, row] : checks) {
        if (on)
            Check(row)->SetValue(1);
    }
    ShowCheck(DealSounds);
    ShowCheck(CoinSounds);

    // The window opens with the focus on OK.
    ui_.ok->setFocus(Qt::OtherFocusReason);
}

void OptionsDialog::ShowCardSample(int cardBack) {
    ui_.cardBackSample->SetPicture(deps_.Cards.CardBack(cardBack));
    ui::SetAccessibleName(ui_.cardBackSample, CardBackWords(cardBack));
}

void OptionsDialog::ApplyAndClose() {
    GameSettings& v = deps_.Settings;
    // The last selected option wins; with none selected the speed stays.
    for (size_t speed = 0; speed < ui_.speeds.size(); ++speed) {
        if (ui_.speeds[speed].value->Value())
            v.cardSpeed = static_cast<int16_t>(speed);
    }
    v.keyLabels = Check(KeyLabels)->Value() != 0;
    v.blinkWins = Check(BlinkWins)->Value() != 0;
    v.statsOnExit = Check(StatsOnExit)->Value() != 0;
    v.dealSounds = Check(DealSounds)->Value() != 0;
    v.coinSounds = Check(CoinSounds)->Value() != 0;
    // What the game dialog left in the copy.
    CopyGameChoice(gameChoice_, v);
    v.warnWeakerDraw = gameChoice_.warnWeakerDraw;
    Accept();
}

void OptionsDialog::Cancel() {
    Reject();
}

void OptionsDialog::ChooseCardBack() {
    // The chooser stores the card back and updates the sample itself.
    ShowModalDialog(std::make_unique<CardBackDialog>(
        deps_, [this](int cardBack) { ShowCardSample(cardBack); }));
}

void OptionsDialog::ChooseGame() {
    // Once it closes the keyboard comes back to this dialog's button, even
    // where no window manager gives the owner of a closed dialog the focus.
    ShowModalDialog(std::make_unique<GameDialog>(deps_, gameChoice_), [this](ui::DialogResult) {
        activateWindow();
        ui_.game->setFocus(Qt::OtherFocusReason);
    });
}

void OptionsDialog::ToggleLabelHighlight(ui::Label* label) {
    if (!label)
        return;
    label->SetForeColor(label->ForeColor() == kFocusLabelColour ? kLabelColour : kFocusLabelColour);
}

void OptionsDialog::ShowCheck(CheckRow row) {
    ui_.checks[row].mark->SetPicture(CheckPicture(Check(row)->Value() == 1));
}

void OptionsDialog::FlipCheck(CheckRow row) {
    ui::CheckBox* box = Check(row);
    TakeFocus(box);
    // The value change runs the box's value handler.
    box->SetValue(std::abs(box->Value() - 1));
}

void OptionsDialog::SelectSpeed(size_t speed) {
    ui::OptionButton* option = ui_.speeds[speed].value;
    // Before the window is shown the focus cannot move: the handler ends.
    if (!TakeFocus(option))
        return;
    if (!option->Value())
        option->SetValue(true);
    ShowSpeedPictures(speed);
}

void OptionsDialog::ShowSpeedPictures(size_t selected) {
    for (size_t speed = 0; speed < ui_.speeds.size(); ++speed)
        ui_.speeds[speed].mark->SetPicture(OptionPicture(speed == selected));
}

bool OptionsDialog::ArrowKey(QWidget* control, Qt::Key arrow) {
    const bool forward = arrow == Qt::Key_Right || arrow == Qt::Key_Down;
    for (size_t speed = 0; speed < kSpeedCount; ++speed) {
        if (control == ui_.speeds[speed].value) {
            // Round the group: after the last option comes the first.
            SelectSpeed((speed + (forward ? 1 : kSpeedCount - 1)) % kSpeedCount);
            return true;
        }
    }
    // A check box passes the focus on in the tab order, like the buttons do.
    focusNextPrevChild(forward);
    return true;
}

QPixmap OptionsDialog::CheckPicture(bool checked) const {
    return ui_.checkPictures[checked ? 1 : 0]->Picture();
}

QPixmap OptionsDialog::OptionPicture(bool selected) const {
    return ui_.optionPictures[selected ? 1 : 0]->Picture();
}

} // namespace kestrel::dialogs
