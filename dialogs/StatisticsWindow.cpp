// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/StatisticsWindow.h"

#include "assets/HelpTopics.h"
#include "assets/PayTablePicture.h"
#include "dialogs/MistakesWindow.h"
#include "engine/PayTable.h"
#include "platform/SystemColors.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
#include "ui/Bind.h"
#include "ui/Controls.h"
#include "ui/DesignParts.h"
#include "ui/PictureButton.h"
#include "ui/SkinRoutines.h"
#include "ui/TransparentPicture.h"
#include "ui/WindowKeys.h"

#include <QLocale>
#include <QShortcut>
#include <array>
#include <cmath>
#include <vector>

namespace kestrel::dialogs {

using ui::ControlDesign;
using ui::ControlKind;
using ui::TextAlign;

namespace {

// The rows of the two pages by name: "handsPlayed" is the caption
// "handsPlayedCaption" and the figure "handsPlayedValue".
constexpr std::array<const char*, 5> kStatisticsRows = {"handsPlayed", "handsWon", "percent",
                                                        "start", "winnings"};
constexpr std::array<const char*, 6> kStrategyRows = {"handsJudged", "handsPerfect", "accuracy",
                                                      "coinsLost",   "return",       "luck"};

template <size_t N>
std::array<StatisticsWindow::Row, N> BindRows(const ui::ControlCollection& controls,
                                              const std::array<const char*, N>& names) {
    std::array<StatisticsWindow::Row, N> rows{};
    for (size_t i = 0; i < N; ++i) {
        const QString name = QLatin1String(names[i]);
        rows[i] = {.caption = ui::Bind<ui::Label>(controls, name + QStringLiteral("Caption")),
                   .value = ui::Bind<ui::Label>(controls, name + QStringLiteral("Value"))};
    }
    return rows;
}

// Shows or hides a page's labels: its title and every row.
template <size_t N>
void ShowLabels(ui::Label* title, const std::array<StatisticsWindow::Row, N>& rows, bool shown) {
    title->setVisible(shown);
    for (const StatisticsWindow::Row& row : rows) {
        row.caption->setVisible(shown);
        row.value->setVisible(shown);
    }
}

// The figures stand in one column, kValueColumnGap right of the caption
// `captions` (the captions of a page share their right edge).
template <size_t N>
void PlaceFigures(const std::array<StatisticsWindow::Row, N>& rows, const ui::Label* captions,
                  const ui::ScreenMetrics& metrics) {
    const QRectF place = ui::TwipsGeometry(captions, metrics);
    const double column = place.left() + place.width() + kValueColumnGap;
    for (const StatisticsWindow::Row& row : rows)
        ui::SetTwipsLeft(row.value, column, metrics);
}

// Each figure reads with its caption: "Hands Played: 12".
template <size_t N> void NameFigures(const std::array<StatisticsWindow::Row, N>& rows) {
    for (const StatisticsWindow::Row& row : rows)
        ui::SetAccessibleName(row.value,
                              row.caption->Caption() + QLatin1Char(' ') + row.value->Caption());
}

// On the strategy page OK stands beside Mistakes.
constexpr double kMistakesLeft = 1020;
constexpr double kOkLeftBesideMistakes = 2310;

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

// Luck as the page shows it, to the cent: what rounds to 0.00 is 0, so it
// never reads -0.00 nor takes the colour of losses.
double LuckAsShown(double luck) {
    return std::abs(luck) < 0.005 ? 0.0 : luck;
}

ControlDesign Hidden(ControlDesign design) {
    design.Visible = false;
    return design;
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
        // The strategy page: shown only when asked for.
        Hidden({.Name = "strategyTitle",
                .Kind = ControlKind::Label,
                .Left = 1260,
                .Top = 450,
                .Width = 1965,
                .Height = 300,
                .Text = "Strategy Record",
                .ForeColor = kStatsTitleGreen,
                .Bold = true,
                .FontSize = 12,
                .Align = TextAlign::Center}),
        Hidden(Caption("handsJudgedCaption", 600, 870, 1785, "Hands Judged:")),
        Hidden(Caption("handsPerfectCaption", 600, 1155, 1785, "Played Perfectly:")),
        Hidden(Caption("accuracyCaption", 600, 1440, 1785, "Accuracy:")),
        Hidden(Caption("coinsLostCaption", 600, 1725, 1785, "Lost to Mistakes:")),
        Hidden(Caption("returnCaption", 600, 2010, 1785, "Return of Holds:")),
        Hidden(Caption("luckCaption", 600, 2295, 1785, "Luck:")),
        Hidden(Value("handsJudgedValue", 870)),
        Hidden(Value("handsPerfectValue", 1155)),
        Hidden(Value("accuracyValue", 1440)),
        Hidden(Value("coinsLostValue", 1725)),
        Hidden(Value("returnValue", 2010)),
        Hidden(Value("luckValue", 2295)),
        ui::Spoken(ui::PictureButtonDesign("okButton", "ok", 1665, 2970, 1200, 375, 0), "OK"),
        Hidden(ui::Spoken(ui::PictureButtonDesign("mistakesButton", "mistakes", kMistakesLeft, 2970,
                                                  1200, 375, 1),
                          "Mistakes", "The ten costliest mistakes of the run")),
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

QString PayTableWords(const Game& game, const GamePayTable& pays) {
    QStringList lines;
    for (int category = 1; category < game.CategoryCount(); ++category) {
        const std::string_view caption = game.categories[size_t(category)].caption;
        const QString words = QString::fromLatin1(caption).toLower();
        // "to 1": a win paid on top of the stake; "for 1": the bet taken
        // and the pay given back for it.
        const QString per = game.payRule == PayRule::StakeAlwaysTaken ? QStringLiteral("for")
                                                                      : QStringLiteral("to");
        const int64_t one = PayPerCoin(game, pays, category, 1);
        const int64_t full = PayPerCoin(game, pays, category, kMaxCoins);
        QString line = QStringLiteral("%1%2 %3 %4 1")
                           .arg(words.left(1).toUpper(), words.mid(1))
                           .arg(one)
                           .arg(per);
        if (full != one)
            line += QStringLiteral(" (%1 %2 1 at %3 coins)").arg(full).arg(per).arg(kMaxCoins);
        lines.append(line);
    }
    return lines.join(QStringLiteral(", "));
}

double WinningPercentage(int32_t handsWon, int32_t handsPlayed) {
    if (handsWon <= 0 || handsPlayed <= 0)
        return 0;
    return std::floor(static_cast<double>(handsWon) / handsPlayed * 100 + 0.5);
}

StatisticsWindow::StatisticsWindow(const DialogDeps& deps, Page page, const RunStatistics& run,
                                   const Game& game, const GamePayTable& pays,
                                   const StrategyRecord& strategy, QWidget* parent)
    : SkinnedWindow(deps.Hook, deps.Metrics, parent), deps_(deps), page_(page), run_(run),
      game_(game), pays_(pays), strategy_(strategy) {
    LoadDesign(StatisticsDesign(), deps_.Pictures);
    ui_ = BindHandles(Controls());
    FitLabelsToText(*this);
    okLeft_ = ui::TwipsGeometry(ui_.ok, Metrics()).left();
    connect(ui_.ok, &ui::PictureButton::Click, this, &StatisticsWindow::Accept);
    connect(ui_.mistakes, &ui::PictureButton::Click, this, &StatisticsWindow::ShowMistakes);
    OnEscape(*this, [this] { Accept(); });
    auto key = [this](Qt::Key k, void (StatisticsWindow::*action)()) {
        auto* shortcut = new QShortcut(QKeySequence(k), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(Qt::Key_S, &StatisticsWindow::SwitchStatisticsPage);
    key(Qt::Key_M, &StatisticsWindow::ShowMistakes);
    ui::AddWindowKeys(*this, [this] { HelpButtonClicked(); });
}

StatisticsWindow::Handles StatisticsWindow::BindHandles(const ui::ControlCollection& controls) {
    using ui::Bind;
    return {.captionText = Bind<ui::Label>(controls, "captionText"),
            .ok = Bind<ui::PictureButton>(controls, "okButton"),
            .mistakes = Bind<ui::PictureButton>(controls, "mistakesButton"),
            .payTable = Bind<ui::TransparentPicture>(controls, "payTable"),
            .statisticsTitle = Bind<ui::Label>(controls, "statisticsTitle"),
            .statistics = BindRows(controls, kStatisticsRows),
            .strategyTitle = Bind<ui::Label>(controls, "strategyTitle"),
            .strategy = BindRows(controls, kStrategyRows)};
}

void StatisticsWindow::OnOpen() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    ui::CentreOnScreen(*this);
    ShowPage(page_);
    HookSelf();
    ui_.ok->setFocus(Qt::OtherFocusReason);
}

QString StatisticsWindow::PageWords() const {
    if (page_ == Page::PayTable) {
        return ui::AccessibleName(ui_.payTable) + QStringLiteral(". ") +
               ui::AccessibleDescription(ui_.payTable) + QLatin1Char('.');
    }
    const bool statistics = page_ == Page::Statistics;
    QStringList sentences{(statistics ? ui_.statisticsTitle : ui_.strategyTitle)->Caption()};
    auto read = [&sentences](const auto& rows) {
        for (const Row& row : rows)
            sentences.append(ui::AccessibleName(row.value));
    };
    if (statistics)
        read(ui_.statistics);
    else
        read(ui_.strategy);
    return sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
}

void StatisticsWindow::ShowPage(Page page) {
    page_ = page;
    const int topic = page == Page::PayTable     ? help::kPayTableTopic
                      : page == Page::Statistics ? help::kStatisticsTopic
                                                 : help::kTrainerTopic;
    SetHelp(deps_.Help, HelpFileOf(deps_), HelpCommand::Context, topic);
    ShowLabels(ui_.strategyTitle, ui_.strategy, false);
    ui_.mistakes->setVisible(false);
    ui::SetTwipsLeft(ui_.ok, okLeft_, Metrics());
    switch (page) {
    case Page::PayTable:
        ShowPayoffsPage();
        break;
    case Page::Statistics:
        ShowStatisticsPage();
        break;
    case Page::Strategy:
        ShowStrategyPage();
        break;
    }
    AnnounceContent(*this, PageWords());
}

void StatisticsWindow::SwitchStatisticsPage() {
    if (page_ == Page::Statistics)
        ShowPage(Page::Strategy);
    else if (page_ == Page::Strategy)
        ShowPage(Page::Statistics);
}

void StatisticsWindow::ShowMistakes() {
    if (page_ != Page::Strategy)
        return;
    auto* review = new MistakesWindow(strategy_.CostliestMistakes(), this);
    review->setAttribute(Qt::WA_DeleteOnClose);
    review->open();
}

void StatisticsWindow::ShowCaption(const QString& caption) {
    setWindowTitle(caption);
    ui_.captionText->SetCaption(caption);
    FitLabelToText(*ui_.captionText);
}

void StatisticsWindow::ShowStrategyPage() {
    ShowCaption(QStringLiteral("Brindle - Strategy"));
    ui_.payTable->setVisible(false);
    ShowLabels(ui_.statisticsTitle, ui_.statistics, false);

    const StrategyFigures figures = FormatStrategy(strategy_);
    const std::array<const QString*, 6> values = {&figures.handsJudged,   &figures.handsPerfect,
                                                  &figures.accuracy,      &figures.coinsLost,
                                                  &figures.returnOfHolds, &figures.luck};
    for (size_t i = 0; i < ui_.strategy.size(); ++i)
        ui_.strategy[i].value->SetCaption(*values[i]); // the label sizes itself to its text
    // The captions end at one edge; the figures start right of it.
    PlaceFigures(ui_.strategy, ui_.strategy[1].caption, Metrics());
    // Each figure reads with its caption: "Accuracy: 91.7 %".
    NameFigures(ui_.strategy);
    // Luck below zero reads in the colour of losses.
    const uint32_t luckColour = LuckAsShown(strategy_.Luck()) < 0 ? kDarkRed : kNavy;
    const Row& luck = ui_.strategy.back();
    luck.caption->SetForeColor(luckColour);
    luck.value->SetForeColor(luckColour);
    ShowLabels(ui_.strategyTitle, ui_.strategy, true);
    ui_.mistakes->setVisible(true);
    ui::SetTwipsLeft(ui_.ok, kOkLeftBesideMistakes, Metrics());
}

StrategyFigures FormatStrategy(const StrategyRecord& record) {
    const QLocale locale = QLocale::system();
    auto fixed = [&locale](double value, int decimals) {
        return locale.toString(value, 'f', decimals);
    };
    const double shownLuck = LuckAsShown(record.Luck());
    return {.handsJudged = FormatCount(record.HandsJudged()),
            .handsPerfect = FormatCount(record.HandsPlayedPerfectly()),
            .accuracy = fixed(record.AccuracyPercent(), 1) + QStringLiteral(" %"),
            .coinsLost = fixed(record.CoinsLostToMistakes(), 2) + QStringLiteral(" coins"),
            .returnOfHolds = fixed(record.ReturnOfHoldsPercent(), 2) + QStringLiteral(" %"),
            .luck = (shownLuck > 0 ? QStringLiteral("+") : QString()) + fixed(shownLuck, 2) +
                    QStringLiteral(" coins")};
}

void StatisticsWindow::ShowStatisticsPage() {
    ShowCaption(QStringLiteral("Brindle - Statistics"));
    ui_.payTable->setVisible(false);

    const auto& rows = ui_.statistics;
    rows[HandsPlayed].value->SetCaption(FormatCount(run_.handsPlayed));
    rows[HandsWon].value->SetCaption(FormatCount(run_.handsWon));
    rows[Start].value->SetCaption(FormatCount(Machine::kStartingBalance));

    const int64_t net = int64_t{run_.balance} - Machine::kStartingBalance;
    const bool winning = net >= 0;
    const uint32_t colour = winning ? kNavy : kDarkRed;
    const Row& winnings = rows[Winnings];
    winnings.caption->SetForeColor(colour);
    winnings.value->SetForeColor(colour);
    winnings.caption->SetCaption(winning ? QStringLiteral("Winnings:") : QStringLiteral("Losses:"));
    winnings.value->SetCaption(FormatCount(winning ? net : -net));

    const double percent = WinningPercentage(run_.handsWon, run_.handsPlayed);
    rows[Percent].value->SetCaption(QString::number(static_cast<qlonglong>(percent)) +
                                    QStringLiteral(" %"));

    ShowLabels(ui_.statisticsTitle, rows, true);
    // Each figure reads with its caption: "Hands Played: 12".
    NameFigures(rows);
    PlaceFigures(rows, rows[HandsPlayed].caption, Metrics());
}

void StatisticsWindow::ShowPayoffsPage() {
    ShowCaption(QStringLiteral("Brindle - Payoffs"));
    ShowLabels(ui_.statisticsTitle, ui_.statistics, false);
    // Today's machine shows the page its design holds; another game or an
    // edited table is drawn in the same look.
    if (!(game_ == DefaultGame() && pays_ == DefaultGame().defaultPays)) {
        ui_.payTable->SetPicture(PayTablePicture(game_, pays_, devicePixelRatioF()));
        ui::SetAccessibleDescription(ui_.payTable, PayTableWords(game_, pays_));
    }
    ui_.payTable->setVisible(true);
}

} // namespace kestrel::dialogs
