// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/CardBackDialog.h"

#include "assets/HelpTopics.h"
#include "assets/MyCards.h"
#include "platform/Keys.h"
#include "platform/SystemColors.h"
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

namespace kestrel::dialogs {

using ui::ControlDesign;
using ui::ControlKind;

namespace {

ControlDesign Card(const char* name, int index, double left, double top) {
    return {.Name = name,
            .Index = index,
            .Kind = ControlKind::TransparentPicture,
            .Left = left,
            .Top = top,
            .Width = 1065,
            .Height = 1440,
            .MaskColor = ui::kMaskCard};
}

// One of the designs to choose from: a choice of two, named after its design
// and described by the words under them. The pair is one stop of the tab
// order, before OK: the design chosen.
ControlDesign Choice(int index, double left, double top) {
    ControlDesign d = Card("cardBackDesign", index, left, top);
    d.TabIndex = 0;
    d.AccessibleName = CardBackWords(index);
    d.AccessibleDescription = kCardBackHint;
    d.AccessibleRole = QAccessible::RadioButton;
    return d;
}

ui::FormDesign MakeCardBackDesign() {
    ui::FormDesign d{.Name = "cardBackDialog",
                     .Caption = "Brindle - Select Card Back",
                     .Width = 7680,
                     .Height = 4230,
                     .BackColor = SystemColorRef(syscolor::ActiveCaption)};
    d.Controls = {
        ui::SkinDesign("dialogs/cardback_skin", 7500, 4050),
        Choice(0, 210, 780),
        Choice(1, 1320, 780),
        ui::Spoken(Card("cardBackSample", -1, 6030, 900), {}, "The card back chosen"),
        // The deck's colours, under the designs: the switch, and beside it a
        // club and a diamond in the colours it chooses.
        {.Name = "fourColourDeck",
         .Kind = ControlKind::CheckBox,
         .Left = 210,
         .Top = 3045,
         .Width = 2175,
         .Height = 270,
         .TabIndex = 1,
         .Text = "Four-Colour Deck",
         .AccessibleDescription = kFourColourDeckHint},
        {.Name = "deckColoursSample",
         .Kind = ControlKind::Image,
         .Left = 2400,
         .Top = 2970,
         .Width = 750,
         .Height = 420,
         .Picture = "dialogs/suits_two_colours",
         .AccessibleDescription = "The colours of the clubs and diamonds chosen"},
        ui::Spoken(ui::PictureButtonDesign("okButton", "ok", 5970, 2730, 1200, 375, 2), "OK"),
        ui::Spoken(ui::PictureButtonDesign("cancelButton", "cancel", 5970, 3330, 1200, 375, 3),
                   "Cancel"),
        ui::CaptionIconDesign(),
        ui::CaptionLabelDesign(2715, "Brindle - Select Card Back"),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Help, 5505),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Close, 7100),
    };
    return d;
}

} // namespace

QString CardBackWords(int design) {
    switch (design) {
    case 0:
        return QStringLiteral("Card back 1 (blue)");
    case 1:
        return QStringLiteral("Card back 2 (red)");
    default:
        return {};
    }
}

QString CardBackDialogWords(int design) {
    const QString chosen = CardBackWords(design);
    if (chosen.isEmpty())
        return kCardBackHint + QLatin1Char('.');
    return QStringLiteral("%1 is chosen. %2.").arg(chosen, kCardBackHint);
}

QString DeckColoursWords(bool fourColourDeck) {
    return fourColourDeck ? QStringLiteral("Clubs green, diamonds blue")
                          : QStringLiteral("Clubs black, diamonds red");
}

const ui::FormDesign& CardBackDesign() {
    static const ui::FormDesign design = MakeCardBackDesign();
    return design;
}

CardBackDialog::CardBackDialog(const DialogDeps& deps, std::function<void(int)> stored,
                               QWidget* parent)
    : SkinnedWindow(deps.Hook, deps.Metrics, parent), deps_(deps), stored_(std::move(stored)) {
    LoadDesign(CardBackDesign(), deps_.Pictures);
    ui_ = BindHandles(Controls());
    FitLabelsToText(*this);
    SetHelp(deps_.Help, HelpFileOf(deps_), HelpCommand::Context, help::kCardBackTopic);
    for (int index = 0; index <= 1; ++index) {
        connect(Design(index), &ui::TransparentPicture::Click, this,
                [this, index] { ChooseDesign(index); });
    }
    connect(ui_.fourColourDeck, &ui::CheckBox::Click, this, [this] { ShowDeckColours(); });
    connect(ui_.ok, &ui::PictureButton::Click, this, [this] { StoreAndClose(); });
    connect(ui_.cancel, &ui::PictureButton::Click, this, [this] { Cancel(); });
    OnEscape(*this, [this] { Cancel(); });
    ui::AddWindowKeys(*this, [this] { HelpButtonClicked(); });
    SetInterceptKeys(true);
}

CardBackDialog::Handles CardBackDialog::BindHandles(const ui::ControlCollection& controls) {
    using ui::Bind;
    return {.designs = {Bind<ui::TransparentPicture>(controls, "cardBackDesign", 0),
                        Bind<ui::TransparentPicture>(controls, "cardBackDesign", 1)},
            .sample = Bind<ui::TransparentPicture>(controls, "cardBackSample"),
            .fourColourDeck = Bind<ui::CheckBox>(controls, "fourColourDeck"),
            .deckColoursSample = Bind<ui::Image>(controls, "deckColoursSample"),
            .ok = Bind<ui::PictureButton>(controls, "okButton"),
            .cancel = Bind<ui::PictureButton>(controls, "cancelButton")};
}

ui::TransparentPicture* CardBackDialog::Design(int design) const {
    return design == 0 || design == 1 ? ui_.designs[size_t(design)] : nullptr;
}

void CardBackDialog::OnOpen() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    ui::CentreOnScreen(*this);
    for (int index = 0; index <= 1; ++index)
        Design(index)->SetPicture(deps_.Cards.CardBack(index));
    // A setting with no design of its own shows no sample but is remembered.
    const int current = deps_.Settings.cardBack;
    if (const auto* design = Design(current))
        ui_.sample->SetPicture(design->Picture());
    sampleTag_ = QString::number(current);
    DescribeChoice(current);
    ui_.fourColourDeck->SetValue(deps_.Settings.fourColourDeck ? 1 : 0);
    ShowDeckColours();
    AnnounceContent(*this, CardBackDialogWords(current));
    HookSelf();
    ui_.ok->setFocus(Qt::OtherFocusReason);
}

void CardBackDialog::ChooseDesign(int design) {
    const auto* picture = Design(design);
    if (!picture)
        return;
    ui_.sample->SetPicture(picture->Picture());
    sampleTag_ = QString::number(design);
    DescribeChoice(design);
    // With the focus on the choice, a screen reader says it as it goes there.
    if (focusWidget() != picture)
        ui::AnnouncerOf(this).Say(CardBackWords(design) + QStringLiteral(" chosen"));
}

void CardBackDialog::ShowDeckColours() {
    const bool four = ui_.fourColourDeck->Value() != 0;
    ui_.deckColoursSample->SetPicture(
        deps_.Pictures(four ? QStringLiteral("dialogs/suits_four_colours")
                            : QStringLiteral("dialogs/suits_two_colours")));
    ui::SetAccessibleName(ui_.deckColoursSample, DeckColoursWords(four));
}

void CardBackDialog::DescribeChoice(int design) {
    for (int index = 0; index <= 1; ++index)
        ui::SetAccessibleChecked(Design(index), index == design);
    ui::SetAccessibleName(ui_.sample, CardBackWords(design));
}

bool CardBackDialog::InterceptKeyPress(const QKeyEvent& key) {
    const Qt::KeyboardModifiers shifts = HeldShifts(key.modifiers());
    // A plain arrow on a choice goes to the other one and chooses it.
    for (int index = 0; index <= 1; ++index) {
        auto* choice = Design(index);
        if (shifts != Qt::NoModifier || focusWidget() != choice || ArrowOf(key) == Qt::Key_unknown)
            continue;
        auto* other = Design(1 - index);
        ChooseDesign(1 - index);
        other->setFocus(Qt::TabFocusReason);
        return true;
    }
    // 1 and 2 by their place on the keyboard choose the designs.
    if (shifts == Qt::NoModifier) {
        const int digit = DigitKeyOf(key);
        if (digit == 1)
            ChooseDesign(0);
        else if (digit == 2)
            ChooseDesign(1);
        return false;
    }
    if (shifts != Qt::ControlModifier)
        return false;
    const int r = RememberedIndex();
    switch (ArrowOf(key)) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        if (r == 1)
            ChooseDesign(0);
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        if (r == 0)
            ChooseDesign(1);
        break;
    default:
        break;
    }
    return false;
}

void CardBackDialog::StoreAndClose() {
    // Only 0 and 1 are ever stored.
    const int chosen = RememberedIndex() == 1 ? 1 : 0;
    deps_.Settings.cardBack = static_cast<int16_t>(chosen);
    deps_.Settings.fourColourDeck = ui_.fourColourDeck->Value() != 0;
    if (stored_)
        stored_(chosen);
    Accept();
}

void CardBackDialog::Cancel() {
    Reject();
}

int CardBackDialog::RememberedIndex() const {
    bool number = false;
    const int value = sampleTag_.trimmed().toInt(&number);
    return number ? value : 0;
}

} // namespace kestrel::dialogs
