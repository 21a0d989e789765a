#include "dialogs/CardBackDialog.h"

#include "ui/DesignParts.h"
#include "ui/HelpViewer.h"
#include "ui/IButton.h"
#include "ui/ImgTrans.h"
#include "platform/KeyCodes.h"
#include "platform/SystemColors.h"
#include "assets/MyCards.h"

namespace kestrel::dialogs {

using ui::ControlDesign;
using ui::ControlKind;

namespace {

ControlDesign Card(const char* name, int index, double left, double top) {
    return {.Name = name,
            .Index = index,
            .Kind = ControlKind::ImgTrans,
            .Left = left,
            .Top = top,
            .Width = 1065,
            .Height = 1440,
            .MaskColor = ui::kMaskCard};
}

ui::FormDesign MakeCardBackDesign() {
    ui::FormDesign d{.Name = "frmCardBack",
                     .Caption = "Brindle - Select Card Back",
                     .Width = 7680,
                     .Height = 4230,
                     .BackColor = SystemColorRef(syscolor::ActiveCaption)};
    d.Controls = {
        ui::SkinDesign("dialogs/cardback_skin", 7500, 4050),
        Card("CardBack", 0, 210, 780),
        Card("CardBack", 1, 1320, 780),
        Card("CardSample", -1, 6030, 900),
        ui::PictureButtonDesign("cmdOK", "ok", 5970, 2730, 1200, 375, 1),
        ui::PictureButtonDesign("cmdExit", "cancel", 5970, 3330, 1200, 375, 2),
        ui::CaptionIconDesign(),
        ui::CaptionLabelDesign(2715, "Brindle - Select Card Back"),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Help, 5505),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Close, 7100),
    };
    return d;
}

} // namespace

const ui::FormDesign& CardBackDesign() {
    static const ui::FormDesign design = MakeCardBackDesign();
    return design;
}

CardBackDialog::CardBackDialog(const DialogDeps& deps, std::function<void(int)> stored,
                               QWidget* parent)
    : SkinnedWindow(deps.Hook, deps.Metrics, parent), deps_(deps), stored_(std::move(stored)) {
    LoadDesign(CardBackDesign(), deps_.Pictures);
    FitLabelsToText(*this);
    SetHelp(deps_.Help, HelpFileOf(deps_), help::Context, kCardBackHelpContext);
    for (int16_t index = 0; index <= 1; ++index) {
        connect(Ctl<ui::ImgTrans>(QStringLiteral("CardBack"), index), &ui::ImgTrans::Click, this,
                [this, index] { CardBack_Click(index); });
    }
    connect(Ctl<ui::IButton>(QStringLiteral("cmdOK")), &ui::IButton::Click, this,
            [this] { cmdOK_Click(); });
    connect(Ctl<ui::IButton>(QStringLiteral("cmdExit")), &ui::IButton::Click, this,
            [this] { cmdExit_Click(); });
    OnEscape(*this, [this] { cmdExit_Click(); });
    SetKeyPreview(true);
}

void CardBackDialog::Form_Load() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    CentreOnScreen(*this);
    for (int index = 0; index <= 1; ++index)
        Ctl<ui::ImgTrans>(QStringLiteral("CardBack"), index)
            ->SetPicture(deps_.Cards.CardBack(index));
    // A setting with no design of its own shows no sample but is remembered.
    const int current = deps_.Vars.CardBack;
    if (const auto* design = Ctl<ui::ImgTrans>(QStringLiteral("CardBack"), current))
        Ctl<ui::ImgTrans>(QStringLiteral("CardSample"))->SetPicture(design->Picture());
    sampleTag_ = QString::number(current);
    HookSelf();
    Ctl<ui::IButton>(QStringLiteral("cmdOK"))->setFocus(Qt::OtherFocusReason);
}

void CardBackDialog::CardBack_Click(int16_t Index) {
    const auto* design = Ctl<ui::ImgTrans>(QStringLiteral("CardBack"), Index);
    if (!design)
        return;
    Ctl<ui::ImgTrans>(QStringLiteral("CardSample"))->SetPicture(design->Picture());
    sampleTag_ = QString::number(Index);
}

void CardBackDialog::Form_KeyDown(int& KeyCode, int Shift) {
    if (Shift == 0) {
        if (KeyCode == key::Digit0 + 1)
            CardBack_Click(0);
        else if (KeyCode == key::Digit0 + 2)
            CardBack_Click(1);
        return;
    }
    if (Shift != shift::Ctrl)
        return;
    const int r = RememberedIndex();
    switch (KeyCode) {
    case key::Left:
    case key::Down:
    case key::Numpad0 + 4:
    case key::Numpad0 + 2:
        if (r == 1)
            CardBack_Click(0);
        break;
    case key::Up:
    case key::Right:
    case key::Numpad0 + 8:
    case key::Numpad0 + 6:
        if (r == 0)
            CardBack_Click(1);
        break;
    default:
        break;
    }
}

void CardBackDialog::cmdOK_Click() {
    // Only 0 and 1 are ever stored.
    const int chosen = RememberedIndex() == 1 ? 1 : 0;
    deps_.Vars.CardBack = static_cast<int16_t>(chosen);
    if (stored_)
        stored_(chosen);
    Unload(ui::kUnloadProgram);
}

void CardBackDialog::cmdExit_Click() {
    Unload(ui::kUnloadProgram);
}

int CardBackDialog::RememberedIndex() const {
    bool number = false;
    const int value = sampleTag_.trimmed().toInt(&number);
    return number ? value : 0;
}

} // namespace kestrel::dialogs
