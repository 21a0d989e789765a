// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/StatisticsWindow.h"

#include "assets/HelpTopics.h"
#include "assets/PayTablePicture.h"
#include "dialogs/MistakesWindow.h"
#include "engine/PayTable.h"
#include "platform/SystemColors.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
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

// Every label of the statistics page.
constexpr std::array<const char*, 11> kStatisticsLabels = {
    "statisticsTitle", "handsPlayedCaption", "handsWonCaption",  "percentCaption",
    "winningsCaption", "startCaption",       "handsPlayedValue", "handsWonValue",
    "winningsValue",   "percentValue",       "startValue"};

// Every label of the strategy page, and its rows.
constexpr std::array<const char*, 13> kStrategyLabels = {
    "strategyTitle",     "handsJudgedCaption", "handsPerfectCaption", "accuracyCaption",
    "coinsLostCaption",  "returnCaption",      "luckCaption",         "handsJudgedValue",
    "handsPerfectValue", "accuracyValue",      "coinsLostValue",      "returnValue",
    "luckValue"};
constexpr std::array<const char*, 6> kStrategyRows = {"handsJudged", "handsPerfect", "accuracy",
                                                      "coinsLost",   "return",       "luck"};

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
    FitLabelsToText(*this);
    okLeft_ = Controls().Find(QStringLiteral("okButton"))->Left();
    connect(Ctl<ui::PictureButton>(QStringLiteral("okButton")), &ui::PictureButton::Click, this,
            &StatisticsWindow::Accept);
    connect(Ctl<ui::PictureButton>(QStringLiteral("mistakesButton")), &ui::PictureButton::Click,
            this, &StatisticsWindow::ShowMistakes);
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

void StatisticsWindow::OnOpen() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    ui::CentreOnScreen(*this);
    ShowPage(page_);
    HookSelf();
    Ctl<ui::PictureButton>(QStringLiteral("okButton"))->setFocus(Qt::OtherFocusReason);
}

QString StatisticsWindow::PageWords() const {
    if (page_ == Page::PayTable) {
        const auto* table = Ctl<ui::TransparentPicture>(QStringLiteral("payTable"));
        return ui::AccessibleName(table) + QStringLiteral(". ") + ui::AccessibleDescription(table) +
               QLatin1Char('.');
    }
    const bool statistics = page_ == Page::Statistics;
    QStringList sentences{
        Ctl<ui::Label>(QLatin1String(statistics ? "statisticsTitle" : "strategyTitle"))->Caption()};
    const std::vector<const char*> rows =
        statistics
            ? std::vector<const char*>{"handsPlayed", "handsWon", "percent", "start", "winnings"}
            : std::vector<const char*>(kStrategyRows.begin(), kStrategyRows.end());
    for (const char* row : rows)
        sentences.append(
            ui::AccessibleName(Ctl<ui::Label>(QLatin1String(row) + QStringLiteral("Value"))));
    return sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
}

void StatisticsWindow::ShowPage(Page page) {
    page_ = page;
    const int topic = page == Page::PayTable     ? help::kPayTableTopic
                      : page == Page::Statistics ? help::kStatisticsTopic
                                                 : help::kTrainerTopic;
    SetHelp(deps_.Help, HelpFileOf(deps_), HelpCommand::Context, topic);
    for (const char* name : kStrategyLabels)
        Controls().Find(QLatin1String(name))->SetVisible(false);
    Controls().Find(QStringLiteral("mistakesButton"))->SetVisible(false);
    Controls().Find(QStringLiteral("okButton"))->SetLeft(okLeft_);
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

void StatisticsWindow::ShowStrategyPage() {
    const QString caption = QStringLiteral("Brindle - Strategy");
    setWindowTitle(caption);
    Ctl<ui::Label>(QStringLiteral("captionText"))->SetCaption(caption);
    FitLabelToText(*Controls().Find(QStringLiteral("captionText")));
    Controls().Find(QStringLiteral("payTable"))->SetVisible(false);
    for (const char* name : kStatisticsLabels)
        Controls().Find(QLatin1String(name))->SetVisible(false);

    const StrategyFigures figures = FormatStrategy(strategy_);
    auto label = [this](const QString& name) { return Ctl<ui::Label>(name); };
    const std::array<const QString*, 6> values = {&figures.handsJudged,   &figures.handsPerfect,
                                                  &figures.accuracy,      &figures.coinsLost,
                                                  &figures.returnOfHolds, &figures.luck};
    const ui::Control* captions = Controls().Find(QStringLiteral("handsPerfectCaption"));
    const double column = captions->Left() + captions->Width() + kValueColumnGap;
    for (size_t i = 0; i < kStrategyRows.size(); ++i) {
        const QString row = QLatin1String(kStrategyRows[i]);
        ui::Label* value = label(row + QStringLiteral("Value"));
        value->SetCaption(*values[i]); // the label sizes itself to its text
        Controls().Find(row + QStringLiteral("Value"))->SetLeft(column);
        // Each figure reads with its caption: "Accuracy: 91.7 %".
        ui::SetAccessibleName(value, label(row + QStringLiteral("Caption"))->Caption() +
                                         QLatin1Char(' ') + value->Caption());
    }
    // Luck below zero reads in the colour of losses.
    const uint32_t luckColour = LuckAsShown(strategy_.Luck()) < 0 ? kDarkRed : kNavy;
    label(QStringLiteral("luckCaption"))->SetForeColor(luckColour);
    label(QStringLiteral("luckValue"))->SetForeColor(luckColour);
    for (const char* name : kStrategyLabels)
        Controls().Find(QLatin1String(name))->SetVisible(true);
    Controls().Find(QStringLiteral("mistakesButton"))->SetVisible(true);
    Controls().Find(QStringLiteral("okButton"))->SetLeft(kOkLeftBesideMistakes);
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
    // Today's machine shows the page its design holds; another game or an
    // edited table is drawn in the same look.
    if (!(game_ == DefaultGame() && pays_ == DefaultGame().defaultPays)) {
        auto* page = Ctl<ui::TransparentPicture>(QStringLiteral("payTable"));
        page->SetPicture(PayTablePicture(game_, pays_, devicePixelRatioF()));
        ui::SetAccessibleDescription(page, PayTableWords(game_, pays_));
    }
    Controls().Find(QStringLiteral("payTable"))->SetVisible(true);
}

} // namespace kestrel::dialogs
