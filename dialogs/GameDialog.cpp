// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/GameDialog.h"

#include "assets/HelpTopics.h"
#include "dialogs/OptionsDialog.h"
#include "platform/SystemColors.h"
#include "settings/GameChoice.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
#include "ui/Bind.h"
#include "ui/Controls.h"
#include "ui/DesignParts.h"
#include "ui/HelpViewer.h"
#include "ui/PictureButton.h"
#include "ui/SkinRoutines.h"
#include "ui/WindowKeys.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace kestrel::dialogs {

using ui::ControlDesign;
using ui::ControlKind;

namespace {

// The rows lie 19 pixels apart from 2055 twips down (the skin's pay frame,
// tools/artgen GameSkin, is drawn round them).
constexpr double kRowTop = 2055;
constexpr double kRowStep = 285;
constexpr double kTextDrop = 30; // a label's text level with the box's

const QString kPayRange = QStringLiteral("a whole number from 0 to 100000");

// The pay-table list's last entry: a table of the player's own.
const QString kCustomTable = QStringLiteral("Custom");

// The smallest letters of a read-out, points: its text whole, then in its
// shorter form.
constexpr double kSmallestWholeText = 7;
constexpr double kSmallestText = 6;

ControlDesign PayName(int category) {
    return {.Name = "payName",
            .Index = category,
            .Kind = ControlKind::Label,
            .Left = 405,
            .Top = kRowTop + kRowStep * (category - 1) + kTextDrop,
            .Width = 2250,
            .Height = 225,
            .ForeColor = kLabelColour,
            .AccessibleHidden = true}; // the row's box is named with it
}

ControlDesign PayBox(int category) {
    return {.Name = "payValue",
            .Index = category,
            .Kind = ControlKind::TextBox,
            .Left = 2715,
            .Top = kRowTop + kRowStep * (category - 1),
            .Width = 900,
            .Height = 270,
            .TabIndex = category + 2};
}

ControlDesign PayMessage(int category) {
    return {.Name = "payMessage",
            .Index = category,
            .Kind = ControlKind::Label,
            .Left = 3705,
            .Top = kRowTop + kRowStep * (category - 1) + kTextDrop,
            .Width = 1650,
            .Height = 225,
            .ForeColor = kPayMessageColour,
            .AccessibleHidden = true}; // the row's box is described with it
}

ui::FormDesign MakeGameDesign() {
    ui::FormDesign d{.Name = "gameDialog",
                     .Caption = "Brindle - Game and Pay Table",
                     .Width = 7080,
                     .Height = 6090,
                     .BackColor = SystemColorRef(syscolor::ActiveCaption)};
    d.Controls = {
        ui::SkinDesign("dialogs/game_skin", 6900, 5910),
        // The list's label: the skin draws the word, and screen readers on
        // this desktop name a drop-down list by the label it is the buddy of.
        {.Name = "gameLabel",
         .Kind = ControlKind::Label,
         .Left = 405,
         .Top = 585,
         .Width = 2640,
         .Height = 195,
         .Visible = false,
         .Text = "Game",
         .AccessibleHidden = true},
        {.Name = "gameList",
         .Kind = ControlKind::ComboBox,
         .Left = 405,
         .Top = 780,
         .Width = 2640,
         .Height = 300,
         .TabIndex = 0,
         .AccessibleName = "Game"},
        // The well-known tables of the game, and "Custom" for a table of
        // the player's own.
        {.Name = "tableLabel",
         .Kind = ControlKind::Label,
         .Left = 405,
         .Top = 1245,
         .Width = 870,
         .Height = 210,
         .Text = "Pay Table",
         .ForeColor = kLabelColour,
         .AccessibleHidden = true},
        {.Name = "tableList",
         .Kind = ControlKind::ComboBox,
         .Left = 1305,
         .Top = 1200,
         .Width = 1740,
         .Height = 300,
         .TabIndex = 1,
         .AccessibleName = "Pay table"},
        {.Name = "warnWeakerDraw",
         .Kind = ControlKind::CheckBox,
         .Left = 3405,
         .Top = 1095,
         .Width = 3390,
         .Height = 270,
         .TabIndex = 2,
         .Text = "Warn Before A Weaker Draw",
         .AccessibleDescription = "Stop a DRAW whose holds return less than the best holds"},
        {.Name = "returnText",
         .Kind = ControlKind::Label,
         .Left = 3405,
         .Top = 825,
         .Width = 3390,
         .Height = 210,
         .ForeColor = kLabelColour,
         .Bold = true,
         .AccessibleDescription = "The return of the pay table shown, played perfectly"},
        {.Name = "breakEvenText",
         .Kind = ControlKind::Label,
         .Left = 3405,
         .Top = 1395,
         .Width = 3390,
         .Height = 210,
         .ForeColor = kLabelColour,
         .AccessibleDescription =
             "The royal flush, a coin with five coins bet, with which the table returns 100 %"},
    };
    for (int category = 1; category <= kPayRows; ++category) {
        d.Controls.push_back(PayName(category));
        d.Controls.push_back(PayBox(category));
        d.Controls.push_back(PayMessage(category));
    }
    const std::initializer_list<ControlDesign> rest = {
        ui::Spoken(ui::PictureButtonDesign("defaultButton", "default", 5565, 2055, 1200, 375,
                                           kPayRows + 3),
                   "Default", "Show the game's own pay table"),
        ui::Spoken(ui::PictureButtonDesign("okButton", "ok", 5565, 4845, 1200, 375, kPayRows + 4),
                   "OK"),
        ui::Spoken(
            ui::PictureButtonDesign("cancelButton", "cancel", 5565, 5385, 1200, 375, kPayRows + 5),
            "Cancel"),
        // Caption strip.
        ui::CaptionIconDesign(),
        ui::CaptionLabelDesign(2925, "Brindle - Game and Pay Table"),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Help, 4905),
        ui::CaptionButtonDesign(ui::CaptionButtonKind::Close, 6500),
    };
    d.Controls.insert(d.Controls.end(), rest);
    return d;
}

PayEntry Wrong(const QString& message) {
    return {.value = std::nullopt,
            .message = message,
            .description = message + QStringLiteral(": a pay is ") + kPayRange};
}

} // namespace

const ui::FormDesign& GameDesign() {
    static const ui::FormDesign design = MakeGameDesign();
    return design;
}

FittedText FitText(int room, const QFont& designed, const QString& whole, const QString& shorter) {
    auto fits = [room](const QString& words, const QFont& font) {
        const QFontMetrics metrics(font);
        return std::max(metrics.horizontalAdvance(words), metrics.boundingRect(words).width()) <=
               room;
    };
    auto inSize = [&designed](double points) {
        QFont font = designed;
        font.setPointSizeF(points);
        return font;
    };
    const double size = designed.pointSizeF();
    for (double points = size; points >= std::min(size, kSmallestWholeText); points -= 0.5) {
        if (fits(whole, inSize(points)))
            return {whole, points == size ? designed : inSize(points)};
    }
    const QString second = shorter.isEmpty() ? whole : shorter;
    const double smallest = std::min(size, kSmallestText);
    for (double points = size; points >= smallest; points -= 0.5) {
        if (fits(second, inSize(points)))
            return {second, points == size ? designed : inSize(points)};
    }
    const QFont font = inSize(smallest);
    return {QFontMetrics(font).elidedText(second, Qt::ElideRight, room), font};
}

PayEntry ReadPayEntry(const QString& text) {
    static const QRegularExpression kWhole(QStringLiteral("^-?[0-9]+$"));
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return Wrong(QStringLiteral("Enter a pay"));
    if (!kWhole.match(typed).hasMatch())
        return Wrong(QStringLiteral("Not a whole number"));
    const bool negative = typed.startsWith(QLatin1Char('-'));
    bool fits = false;
    const qlonglong value = typed.toLongLong(&fits);
    // Digits too many for any number are out of range all the same.
    if (negative && (!fits || value < 0))
        return Wrong(QStringLiteral("Less than 0"));
    if (!fits || value > kMaxPlayMultiplier)
        return Wrong(QStringLiteral("More than 100000"));
    return {.value = static_cast<int64_t>(value), .message = {}, .description = {}};
}

GameDialog::GameDialog(const DialogDeps& deps, GameSettings& choice, QWidget* parent)
    : SkinnedWindow(deps.Hook, deps.Metrics, parent), deps_(deps), choice_(choice),
      game_(&StoredGame(choice)), breakEvenCalculator_(nullptr, deps.BreakEvenAnalysis) {
    LoadDesign(GameDesign(), deps_.Pictures);
    ui_ = BindHandles(Controls());
    FitLabelsToText(*this);
    returnFont_ = ui_.returnText->font();
    SetHelp(deps_.Help, HelpFileOf(deps_), HelpCommand::Context, help::kGamesTopic);

    // The list is filled before it is listened to: its first entry is
    // chosen as it is added.
    ui::ComboBox* list = ui_.gameList;
    ui_.gameLabel->setBuddy(list);
    for (const Game& game : kGames)
        list->AddItem(QString::fromUtf8(game.name));
    connect(list, &ui::ComboBox::Click, this, [this, list] {
        const int index = list->ListIndex();
        if (index >= 0 && index < static_cast<int>(kGames.size()))
            ShowGame(kGames[static_cast<size_t>(index)]);
    });
    for (int category = 1; category <= kPayRows; ++category) {
        ui::TextBox* box = PayBox(category);
        connect(box, &ui::TextBox::Change, this, [this] {
            if (!filling_)
                TableEdited();
        });
        connect(box, &ui::TextBox::EnterPressed, this, &GameDialog::StoreAndClose);
    }
    ui_.tableLabel->setBuddy(ui_.tableList);
    connect(ui_.tableList, &ui::ComboBox::Click, this, [this] {
        const int index = ui_.tableList->ListIndex();
        if (!filling_ && index >= 0 && index < static_cast<int>(game_->tables.size()))
            ShowTable(game_->tables[static_cast<size_t>(index)].pays);
    });
    connect(&calculator_, &ReturnCalculator::Computed, this, &GameDialog::ShowReturn);
    connect(&breakEvenCalculator_, &ReturnCalculator::Computed, this, &GameDialog::ShowBreakEven);
    connect(ui_.restoreDefault, &ui::PictureButton::Click, this, &GameDialog::RestoreDefault);
    connect(ui_.ok, &ui::PictureButton::Click, this, &GameDialog::StoreAndClose);
    connect(ui_.cancel, &ui::PictureButton::Click, this, &GameDialog::Cancel);
    OnEscape(*this, [this] { Cancel(); });
    ui::AddWindowKeys(*this, [this] { HelpButtonClicked(); });
}

GameDialog::Handles GameDialog::BindHandles(const ui::ControlCollection& controls) {
    using ui::Bind;
    Handles h{.gameLabel = Bind<ui::Label>(controls, "gameLabel"),
              .gameList = Bind<ui::ComboBox>(controls, "gameList"),
              .tableLabel = Bind<ui::Label>(controls, "tableLabel"),
              .tableList = Bind<ui::ComboBox>(controls, "tableList"),
              .pays = {},
              .returnText = Bind<ui::Label>(controls, "returnText"),
              .breakEvenText = Bind<ui::Label>(controls, "breakEvenText"),
              .warnWeakerDraw = Bind<ui::CheckBox>(controls, "warnWeakerDraw"),
              .restoreDefault = Bind<ui::PictureButton>(controls, "defaultButton"),
              .ok = Bind<ui::PictureButton>(controls, "okButton"),
              .cancel = Bind<ui::PictureButton>(controls, "cancelButton")};
    for (size_t row = 0; row < h.pays.size(); ++row) {
        const int category = static_cast<int>(row) + 1;
        h.pays[row] = {.name = Bind<ui::Label>(controls, "payName", category),
                       .value = Bind<ui::TextBox>(controls, "payValue", category),
                       .message = Bind<ui::Label>(controls, "payMessage", category)};
    }
    return h;
}

void GameDialog::OnOpen() {
    ShowOwnerIcons(*this, deps_);
    ApplySkin();
    ui::CentreOnScreen(*this);
    HookSelf();
    ui_.warnWeakerDraw->SetValue(choice_.warnWeakerDraw ? 1 : 0);
    const Game& shown = *game_;
    game_ = nullptr; // so the game is shown afresh
    ShowGame(shown);
    ui_.gameList->setFocus(Qt::OtherFocusReason);
}

void GameDialog::ShowGame(const Game& game) {
    if (game_ && *game_ == game)
        return;
    if (game_)
        typed_[static_cast<size_t>(game_ - kGames.data())] = BoxTexts();
    game_ = &game;
    const auto index = static_cast<int>(&game - kGames.data());
    if (ui_.gameList->ListIndex() != index)
        ui_.gameList->SetListIndex(index); // its Click finds the game shown
    const int winning = game.CategoryCount() - 1;
    for (int category = 1; category <= kPayRows; ++category) {
        const bool used = category <= winning;
        const PayRow& row = Row(category);
        for (QWidget* w : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.value),
                           static_cast<QWidget*>(row.message)})
            w->setVisible(used);
        if (!used)
            continue;
        const QString name = QString::fromUtf8(game.categories[static_cast<size_t>(category)].name);
        row.name->SetCaption(name);
        ui::SetAccessibleName(PayBox(category), name + QStringLiteral(", pays a coin"));
    }
    filling_ = true;
    ui_.tableList->clear();
    for (const NamedPayTable& table : game.tables)
        ui_.tableList->AddItem(QString::fromUtf8(table.name));
    ui_.tableList->AddItem(kCustomTable);
    filling_ = false;
    if (const std::optional<QStringList>& typed = typed_[static_cast<size_t>(index)])
        ShowTexts(*typed);
    else
        ShowTable(StoredPayTable(choice_, game));
}

void GameDialog::RestoreDefault() {
    ShowTable(game_->defaultPays);
}

void GameDialog::ShowTable(const GamePayTable& pays) {
    QStringList texts;
    for (int category = 1; category < game_->CategoryCount(); ++category)
        texts.append(QString::number(pays[static_cast<size_t>(category)]));
    ShowTexts(texts);
}

void GameDialog::ShowTexts(const QStringList& texts) {
    filling_ = true;
    for (int category = 1; category < game_->CategoryCount(); ++category)
        PayBox(category)->SetText(texts.value(category - 1));
    filling_ = false;
    TableEdited();
}

QStringList GameDialog::BoxTexts() const {
    QStringList texts;
    for (int category = 1; category < game_->CategoryCount(); ++category)
        texts.append(PayBox(category)->Text());
    return texts;
}

std::optional<GamePayTable> GameDialog::TypedTable() const {
    GamePayTable pays = game_->defaultPays;
    pays[0] = 0;
    for (int category = 1; category < game_->CategoryCount(); ++category) {
        const PayEntry entry = ReadPayEntry(PayBox(category)->Text());
        if (!entry.value)
            return std::nullopt;
        pays[static_cast<size_t>(category)] = *entry.value;
    }
    return pays;
}

void GameDialog::TableEdited() {
    bool allRead = true;
    for (int category = 1; category < game_->CategoryCount(); ++category) {
        const PayEntry entry = ReadPayEntry(PayBox(category)->Text());
        Row(category).message->SetCaption(entry.message);
        ui::SetAccessibleDescription(PayBox(category), entry.value
                                                           ? QStringLiteral("A pay is ") + kPayRange
                                                           : entry.description);
        allRead = allRead && entry.value.has_value();
    }
    // The list names the table typed, or calls it the player's own.
    const std::optional<GamePayTable> typed = allRead ? TypedTable() : std::nullopt;
    const NamedPayTable* named = typed ? NamedTableOf(*game_, *typed) : nullptr;
    filling_ = true;
    ui_.tableList->SetListIndex(named ? static_cast<int>(named - game_->tables.data())
                                      : static_cast<int>(game_->tables.size()));
    filling_ = false;
    ui_.breakEvenText->SetCaption(QString());
    ui::SetAccessibleName(ui_.breakEvenText, QString());
    returnShown_ = false;
    breakEvenWaiting_.clear();
    if (!typed) {
        awaited_ = 0;
        awaitedBreakEven_ = 0;
        SetReturnText(QStringLiteral("Return: correct the pays marked"));
        AnnounceReturn(QStringLiteral("Return: correct the pays marked"));
        return;
    }
    calculator_.Request(*game_, *typed);
    awaited_ = calculator_.LatestRequest();
    breakEvenCalculator_.Request(*game_, *typed);
    awaitedBreakEven_ = breakEvenCalculator_.LatestRequest();
    SetReturnText(QStringLiteral("Return being worked out..."));
}

void GameDialog::ShowBreakEven(uint64_t request, const ReturnFigures& figures) {
    if (request != awaitedBreakEven_)
        return;
    // Shown and said after the return it follows from, never before it.
    const QString text = BreakEvenText(figures);
    if (returnShown_)
        ShowBreakEvenText(text);
    else
        breakEvenWaiting_ = text;
}

void GameDialog::ShowBreakEvenText(const QString& text) {
    ui_.breakEvenText->SetCaption(text);
    ui::SetAccessibleName(ui_.breakEvenText, text);
    if (!text.isEmpty())
        ui::AnnouncerOf(this).Say(text);
}

void GameDialog::ShowReturn(uint64_t request, const ReturnFigures& figures) {
    if (request != awaited_)
        return;
    SetReturnText(ReturnText(figures), ShortReturnText(figures));
    AnnounceReturn(ReturnText(figures));
    returnShown_ = true;
    if (!breakEvenWaiting_.isEmpty())
        ShowBreakEvenText(std::exchange(breakEvenWaiting_, QString()));
}

void GameDialog::SetReturnText(const QString& text, const QString& shorter) {
    ui::Label* label = ui_.returnText;
    const FittedText fitted = FitText(label->contentsRect().width(), returnFont_, text, shorter);
    label->setFont(fitted.font);
    label->SetCaption(fitted.text);
    const bool asDesigned = fitted.text == text && fitted.font == returnFont_;
    label->setToolTip(asDesigned ? QString() : text);
    ui::SetAccessibleName(label, text);
}

void GameDialog::AnnounceReturn(const QString& text) {
    // Said once for each change: not again for the same figures after each
    // key typed, nor while they are worked out.
    if (text == returnSaid_)
        return;
    returnSaid_ = text;
    ui::AnnouncerOf(this).Say(text);
}

void GameDialog::StoreAndClose() {
    const std::optional<GamePayTable> pays = TypedTable();
    if (!pays) {
        for (int category = 1; category < game_->CategoryCount(); ++category) {
            if (!ReadPayEntry(PayBox(category)->Text()).value) {
                PayBox(category)->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        return;
    }
    // A choice that is already stored is left as it is written, and so is a
    // stored table that reads as the one typed, whatever its spelling: a
    // table the file holds as the game's own stays there, no empty line
    // written in its place.
    const bool sameTable = StoredPayTable(choice_, *game_) == *pays;
    if (!(StoredGame(choice_) == *game_ && sameTable)) {
        std::string* stored = StoredPays(choice_, game_->key);
        const std::string asWritten = stored ? *stored : std::string();
        StoreChoice(choice_, *game_, *pays);
        if (sameTable && stored)
            *stored = asWritten;
    }
    choice_.warnWeakerDraw = ui_.warnWeakerDraw->Value() != 0;
    Accept();
}

void GameDialog::Cancel() {
    Reject();
}

} // namespace kestrel::dialogs
