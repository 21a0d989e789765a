#include "dialogs/DisplayWindow.h"

#include "ui/Controls.h"
#include "ui/DesignParts.h"
#include "ui/IButton.h"
#include "ui/ImgTrans.h"
#include "platform/SystemColors.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace kestrel::dialogs {

using ui::ControlDesign;
using ui::ControlKind;
using ui::TextAlign;

namespace {

// Every label of the statistics page.
constexpr std::array<const char*, 11> kStatisticsLabels = {
    "lblStats",  "lbl1",   "lbl2",        "lbl3",       "lbl4",    "lbl5",
    "lblPlayed", "lblWon", "lblWinnings", "lblPercent", "lblStart"};

ControlDesign Caption(const char* name, double left, double top, double width, const char* text) {
    return {.Name = name,
            .Kind = ControlKind::Label,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = 195,
            .Text = text,
            .ForeColor = kNavy,
            .Align = TextAlign::Right};
}

// The value labels size themselves to their text.
ControlDesign Value(const char* name, double top) {
    return {.Name = name,
            .Kind = ControlKind::Label,
            .Left = 2520,
            .Top = top,
            .Width = 135,
            .Height = 195,
            .Text = "0",
            .ForeColor = kNavy,
            .AutoSize = true};
}

ui::FormDesign MakeDisplayDesign() {
    ui::FormDesign d{.Name = "frmDisp",
                     .Caption = "",
                     .Width = 4680,
                     .Height = 3780,
                     .BackColor = SystemColorRef(syscolor::ActiveCaption)};
    d.Controls = {
        ui::SkinDesign("dialogs/disp_skin", 4500, 3600),
        {.Name = "Payoffs",
         .Kind = ControlKind::ImgTrans,
         .Left = 1140,
         .Top = 600,
         .Width = 2220,
         .Height = 2070,
         .MaskColor = ui::kMaskWhite,
         .Picture = "dialogs/payoffs"},
        {.Name = "lblStats",
         .Kind = ControlKind::Label,
         .Left = 1260,
         .Top = 450,
         .Width = 1965,
         .Height = 300,
         .Text = "Game Statistics",
         .ForeColor = kStatsTitleGreen,
         .Bold = true,
         .FontSize = 12,
         .Align = TextAlign::Center},
        Caption("lbl1", 1350, 990, 1035, "Hands Played:"),
        Caption("lbl2", 1485, 1290, 900, "Hands Won:"),
        Caption("lbl3", 885, 1680, 1500, "Winning Percentage:"),
        Caption("lbl5", 1335, 2130, 1050, "Starting Score:"),
        Caption("lbl4", 1680, 2430, 705, "Winnings:"),
        Value("lblPlayed", 990),
        Value("lblWon", 1290),
        Value("lblPercent", 1680),
        Value("lblStart", 2130),
        Value("lblWinnings", 2430),
        ui::PictureButtonDesign("cmdOK", "ok", 1665, 2970, 1200, 375, 0),
        ui::CaptionIconDesign(),
        ui::CaptionLabelDesign(1230),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Close, 4100),
    };
    return d;
}

} // namespace

const ui::FormDesign& DisplayDesign() {
    static const ui::FormDesign design = MakeDisplayDesign();
    return design;
}

QString FormatCount(int64_t value) {
    return QLocale::system().toString(static_cast<qlonglong>(value));
}

double WinningPercentage(int32_t handsWon, int32_t handsPlayed) {
    if (handsWon <= 0 || handsPlayed <= 0)
        return 0;
    return std::floor(static_cast<double>(handsWon) / handsPlayed * 100 + 0.5);
}

DisplayWindow::DisplayWindow(const DialogDeps& deps, QWidget* parent)
    : SkinnedWindow(deps.Hook, deps.Metrics, parent), deps_(deps) {
    LoadDesign(DisplayDesign(), deps_.Pictures);
    FitLabelsToText(*this);
    connect(Ctl<ui::IButton>(QStringLiteral("cmdOK")), &ui::IButton::Click, this,
            [this] { cmdOK_Click(); });
    OnEscape(*this, [this] { cmdOK_Click(); });
}

void DisplayWindow::Form_Load() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    CentreOnScreen(*this);
    if (deps_.Vars.DispMode == 1)
        ShowPayoffsPage();
    else
        ShowStatisticsPage();
    HookSelf();
    Ctl<ui::IButton>(QStringLiteral("cmdOK"))->setFocus(Qt::OtherFocusReason);
}

void DisplayWindow::ShowStatisticsPage() {
    const PlayerVariables& v = deps_.Vars;
    const QString caption = QStringLiteral("Brindle - Statistics");
    setWindowTitle(caption);
    Ctl<ui::Label>(QStringLiteral("FormCaption"))->SetCaption(caption);
    FitLabelToText(*Controls().Find(QStringLiteral("FormCaption")));
    Controls().Find(QStringLiteral("Payoffs"))->SetVisible(false);

    auto label = [this](const char* name) { return Ctl<ui::Label>(QLatin1String(name)); };
    label("lblPlayed")->SetCaption(FormatCount(v.HandsPlayed));
    label("lblWon")->SetCaption(FormatCount(v.HandsWon));
    label("lblStart")->SetCaption(FormatCount(PlayerVariables::StartingScore));

    const int64_t net = int64_t{v.Credits} - PlayerVariables::StartingScore;
    const bool winning = net >= 0;
    const uint32_t colour = winning ? kNavy : kDarkRed;
    label("lbl4")->SetForeColor(colour);
    label("lblWinnings")->SetForeColor(colour);
    label("lbl4")->SetCaption(winning ? QStringLiteral("Winnings:") : QStringLiteral("Losses:"));
    label("lblWinnings")->SetCaption(FormatCount(winning ? net : -net));

    const double percent = WinningPercentage(v.HandsWon, v.HandsPlayed);
    label("lblPercent")
        ->SetCaption(QString::number(static_cast<qlonglong>(percent)) + QStringLiteral(" %"));

    for (const char* name : kStatisticsLabels)
        Controls().Find(QLatin1String(name))->SetVisible(true);

    const ui::Control* captions = Controls().Find(QStringLiteral("lbl1"));
    const double column = captions->Left() + captions->Width() + kValueColumnGap;
    for (const char* name : {"lblPlayed", "lblWon", "lblWinnings", "lblPercent", "lblStart"})
        Controls().Find(QLatin1String(name))->SetLeft(column);
}

void DisplayWindow::ShowPayoffsPage() {
    const QString caption = QStringLiteral("Brindle - Payoffs");
    setWindowTitle(caption);
    Ctl<ui::Label>(QStringLiteral("FormCaption"))->SetCaption(caption);
    FitLabelToText(*Controls().Find(QStringLiteral("FormCaption")));
    for (const char* name : kStatisticsLabels)
        Controls().Find(QLatin1String(name))->SetVisible(false);
    Controls().Find(QStringLiteral("Payoffs"))->SetVisible(true);
}

void DisplayWindow::cmdOK_Click() {
    Unload(ui::kUnloadProgram);
}

} // namespace kestrel::dialogs
