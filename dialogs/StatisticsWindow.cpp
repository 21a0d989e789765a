#include "dialogs/StatisticsWindow.h"

#include "engine/PayTable.h"
#include "platform/SystemColors.h"
#include "ui/AccessibleText.h"
#include "ui/Controls.h"
#include "ui/DesignParts.h"
#include "ui/PictureButton.h"
#include "ui/SkinRoutines.h"
#include "ui/TransparentPicture.h"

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
    "statisticsTitle", "handsPlayedCaption", "handsWonCaption",  "percentCaption",
    "winningsCaption", "startCaption",       "handsPlayedValue", "handsWonValue",
    "winningsValue",   "percentValue",       "startValue"};

ControlDesign Caption(const char* name, double left, double top, double width, const char* text) {
    return {.Name = name,
            .Kind = ControlKind::Label,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = 195,
            .Text = text,
            .ForeColor = kNavy,
            .Align = TextAlign::Right,
            .AccessibleHidden = true}; // its figure reads with it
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

ui::FormDesign MakeStatisticsDesign() {
    ui::FormDesign d{.Name = "statisticsWindow",
                     .Caption = "",
                     .Width = 4680,
                     .Height = 3780,
                     .BackColor = SystemColorRef(syscolor::ActiveCaption)};
    d.Controls = {
        ui::SkinDesign("dialogs/disp_skin", 4500, 3600),
        {.Name = "payTable",
         .Kind = ControlKind::TransparentPicture,
         .Left = 1140,
         .Top = 600,
         .Width = 2220,
         .Height = 2070,
         .MaskColor = ui::kMaskWhite,
         .Picture = "dialogs/payoffs",
         .AccessibleName = "Pay table",
         .AccessibleDescription = PayTableWords()},
        {.Name = "statisticsTitle",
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
        Caption("handsPlayedCaption", 1350, 990, 1035, "Hands Played:"),
        Caption("handsWonCaption", 1485, 1290, 900, "Hands Won:"),
        Caption("percentCaption", 885, 1680, 1500, "Winning Percentage:"),
        Caption("startCaption", 1335, 2130, 1050, "Starting Score:"),
        Caption("winningsCaption", 1680, 2430, 705, "Winnings:"),
        Value("handsPlayedValue", 990),
        Value("handsWonValue", 1290),
        Value("percentValue", 1680),
        Value("startValue", 2130),
        Value("winningsValue", 2430),
        ui::Spoken(ui::PictureButtonDesign("okButton", "ok", 1665, 2970, 1200, 375, 0), "OK"),
        ui::CaptionIconDesign(),
        ui::CaptionLabelDesign(1230),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Close, 4100),
    };
    return d;
}

} // namespace

const ui::FormDesign& StatisticsDesign() {
    static const ui::FormDesign design = MakeStatisticsDesign();
    return design;
}

QString FormatCount(int64_t value) {
    return QLocale::system().toString(static_cast<qlonglong>(value));
}

QString PayTableWords() {
    QStringList lines;
    for (int category = HighPair; category < kCategoryCount; ++category) {
        const std::string_view caption = kResultCaptions[size_t(category)];
        const QString words =
            QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())).toLower();
        lines.append(QStringLiteral("%1%2 %3 to 1")
                         .arg(words.left(1).toUpper(), words.mid(1))
                         .arg(kPayTable[size_t(category)]));
    }
    return lines.join(QStringLiteral(", "));
}

double WinningPercentage(int32_t handsWon, int32_t handsPlayed) {
    if (handsWon <= 0 || handsPlayed <= 0)
        return 0;
    return std::floor(static_cast<double>(handsWon) / handsPlayed * 100 + 0.5);
}

StatisticsWindow::StatisticsWindow(const DialogDeps& deps, Page page, const RunStatistics& run,
                                   QWidget* parent)
    : SkinnedWindow(deps.Hook, deps.Metrics, parent), deps_(deps), page_(page), run_(run) {
    LoadDesign(StatisticsDesign(), deps_.Pictures);
    FitLabelsToText(*this);
    connect(Ctl<ui::PictureButton>(QStringLiteral("okButton")), &ui::PictureButton::Click, this,
            &StatisticsWindow::Accept);
    OnEscape(*this, [this] { Accept(); });
}

void StatisticsWindow::OnOpen() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    ui::CentreOnScreen(*this);
    if (page_ == Page::PayTable)
        ShowPayoffsPage();
    else
        ShowStatisticsPage();
    HookSelf();
    Ctl<ui::PictureButton>(QStringLiteral("okButton"))->setFocus(Qt::OtherFocusReason);
}

void StatisticsWindow::ShowStatisticsPage() {
    const QString caption = QStringLiteral("Brindle - Statistics");
    setWindowTitle(caption);
    Ctl<ui::Label>(QStringLiteral("captionText"))->SetCaption(caption);
    FitLabelToText(*Controls().Find(QStringLiteral("captionText")));
    Controls().Find(QStringLiteral("payTable"))->SetVisible(false);

    auto label = [this](const char* name) { return Ctl<ui::Label>(QLatin1String(name)); };
    label("handsPlayedValue")->SetCaption(FormatCount(run_.handsPlayed));
    label("handsWonValue")->SetCaption(FormatCount(run_.handsWon));
    label("startValue")->SetCaption(FormatCount(Machine::kStartingBalance));

    const int64_t net = int64_t{run_.balance} - Machine::kStartingBalance;
    const bool winning = net >= 0;
    const uint32_t colour = winning ? kNavy : kDarkRed;
    label("winningsCaption")->SetForeColor(colour);
    label("winningsValue")->SetForeColor(colour);
    label("winningsCaption")
        ->SetCaption(winning ? QStringLiteral("Winnings:") : QStringLiteral("Losses:"));
    label("winningsValue")->SetCaption(FormatCount(winning ? net : -net));

    const double percent = WinningPercentage(run_.handsWon, run_.handsPlayed);
    label("percentValue")
        ->SetCaption(QString::number(static_cast<qlonglong>(percent)) + QStringLiteral(" %"));

    for (const char* name : kStatisticsLabels)
        Controls().Find(QLatin1String(name))->SetVisible(true);

    // Each figure reads with its caption: "Hands Played: 12".
    for (const char* row : {"handsPlayed", "handsWon", "percent", "start", "winnings"}) {
        const auto* rowCaption = Ctl<ui::Label>(QLatin1String(row) + QStringLiteral("Caption"));
        auto* value = Ctl<ui::Label>(QLatin1String(row) + QStringLiteral("Value"));
        ui::SetAccessibleName(value, rowCaption->Caption() + QLatin1Char(' ') + value->Caption());
    }

    const ui::Control* captions = Controls().Find(QStringLiteral("handsPlayedCaption"));
    const double column = captions->Left() + captions->Width() + kValueColumnGap;
    for (const char* name :
         {"handsPlayedValue", "handsWonValue", "winningsValue", "percentValue", "startValue"})
        Controls().Find(QLatin1String(name))->SetLeft(column);
}

void StatisticsWindow::ShowPayoffsPage() {
    const QString caption = QStringLiteral("Brindle - Payoffs");
    setWindowTitle(caption);
    Ctl<ui::Label>(QStringLiteral("captionText"))->SetCaption(caption);
    FitLabelToText(*Controls().Find(QStringLiteral("captionText")));
    for (const char* name : kStatisticsLabels)
        Controls().Find(QLatin1String(name))->SetVisible(false);
    Controls().Find(QStringLiteral("payTable"))->SetVisible(true);
}

} // namespace kestrel::dialogs
