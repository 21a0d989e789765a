// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableDesign.h"

#include "assets/GameHelpPages.h"
#include "engine/PayTable.h"
#include "platform/SystemColors.h"
#include "ui/DesignParts.h"

#include <QStringList>
#include <array>

namespace kestrel {

namespace {

using ui::ControlDesign;
using ui::ControlKind;
using ui::PictureButtonDesign;
using ui::Spoken;
using ui::Unspoken;

constexpr uint32_t kDrawMask = 0x00040204; // the DRAW button's own mask colour
constexpr uint32_t kNavy = 0x00800000;

QString Numbered(const char* stem, int k) {
    return QString::fromLatin1(stem) + QString::number(k);
}

// The extras of a picture button on the skin: its size in HIMETRIC and a tooltip.
ui::PictureButtonExtras OnSkin(ui::HimetricSize extent, const char* tip = "") {
    return {.Extent = extent, .ToolTip = QString::fromLatin1(tip), .Container = ui::kSkinName};
}

// A plain picture inside the skin.
ControlDesign Picture(const char* name, int index, double left, double top, double width,
                      double height, bool visible, QString picture = {}) {
    return {.Name = QString::fromLatin1(name),
            .Index = index,
            .Kind = ControlKind::Image,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = height,
            .Visible = visible,
            .Picture = std::move(picture),
            .Container = ui::kSkinName};
}

// A picture store on the window itself: a source of pictures, never shown.
ControlDesign Store(const char* name, int index, QString picture) {
    return {.Name = QString::fromLatin1(name),
            .Index = index,
            .Kind = ControlKind::Image,
            .Width = 240,
            .Height = 240,
            .Visible = false,
            .Picture = std::move(picture),
            .AccessibleHidden = true};
}

std::vector<ControlDesign> TableControls() {
    std::vector<ControlDesign> c;
    c.push_back(ui::SkinDesign(QStringLiteral("table/skin"), 7665, 6150, {13520, 10848}));

    // Caption strip on the window itself.
    c.push_back(ui::CaptionIconDesign(QStringLiteral("icons/caption")));
    c.push_back(ui::CaptionLabelDesign(1050, QStringLiteral("Brindle")));
    c.push_back({.Name = QStringLiteral("playerText"),
                 .Kind = ControlKind::Label,
                 .Left = 4920,
                 .Top = 105,
                 .Width = 180,
                 .Height = 195,
                 .Text = table::kPlayerWord,
                 .ForeColor = SystemColorRef(syscolor::CaptionText),
                 .Bold = true,
                 .AutoSize = true,
                 .AccessibleHidden = true});

    // Caption-strip buttons inside the skin.
    using ui::CaptionButtonKind;
    c.push_back(ui::CaptionButtonDesign(CaptionButtonKind::Help, 5640, ui::kSkinName, {529, 529}));
    c.push_back(
        ui::CaptionButtonDesign(CaptionButtonKind::Minimize, 6735, ui::kSkinName, {476, 423}));
    c.push_back(ui::CaptionButtonDesign(CaptionButtonKind::Close, 7235, ui::kSkinName, {476, 423}));

    // Read-outs in the black strip. The six credit places are read as one
    // (the table groups them).
    ControlDesign result = Picture("resultCaption", -1, 720, 690, 4200, 420, true);
    result.AccessibleRole = QAccessible::StaticText;
    c.push_back(result);
    for (int k = 0; k <= 5; ++k)
        c.push_back(Picture("creditDigit", k, 5670 + 270 * k, 735, 240, 330, false));

    // The five card places: hold mark, card, key label.
    for (int k = 1; k <= 5; ++k) {
        const bool first = k == 1;
        c.push_back({.Name = QStringLiteral("holdMark"),
                     .Index = k,
                     .Kind = ControlKind::TransparentPicture,
                     .Left = 1185.0 + 1200 * (k - 1),
                     .Top = 1440,
                     .Width = 495,
                     .Height = first ? 195.0 : 180.0,
                     .Visible = false,
                     .MaskColor = ui::kMaskCyan,
                     .Picture = first ? QStringLiteral("table/hold") : QString(),
                     .ExtentX = 873,
                     .ExtentY = first ? 344 : 318,
                     .Container = ui::kSkinName,
                     // Said by the card (held), so left out of the tree; named
                     // for what reaches it all the same (its being shown).
                     .AccessibleName = QStringLiteral("Hold"),
                     .AccessibleHidden = true});
    }
    for (int k = 1; k <= 5; ++k) {
        c.push_back({.Name = QStringLiteral("cardSlot"),
                     .Index = k,
                     .Kind = ControlKind::TransparentPicture,
                     .Left = 900.0 + 1200 * (k - 1),
                     .Top = 1680,
                     .Width = 1065,
                     .Height = 1440,
                     .Visible = false,
                     // Tab reaches the cards after DEAL/DRAW; a click leaves
                     // the focus on the button.
                     .TabIndex = table::kFirstCardTabIndex + k - 1,
                     .MaskColor = ui::kMaskCard,
                     .ExtentX = 1879,
                     .ExtentY = 2540,
                     .Container = ui::kSkinName,
                     // A card is a button that holds it; it reads as the card.
                     .AccessibleName = table::kFaceDownWords,
                     .AccessibleDescription = table::CardPlaceDescription(k, false),
                     .AccessibleRole = QAccessible::Button});
    }
    // The key caps: said by the card (its key), so left out of the tree, and
    // named for what reaches them all the same (their being shown).
    for (int k = 1; k <= 5; ++k)
        c.push_back(Unspoken(Spoken(Picture("keyLabel", k, 1357.0 + 1200 * (k - 1), 3195, 150, 180,
                                            false, Numbered("table/klabel_", k)),
                                    QStringLiteral("Key %1").arg(k))));

    // Buttons, bet read-out, labels and the sound switch.
    c.push_back(Spoken(PictureButtonDesign("optionsButton", "options", 240, 3690, 1200, 375, 9,
                                           OnSkin({2117, 661})),
                       "Options"));
    c.push_back(Spoken(
        PictureButtonDesign("dealButton", "deal", 2910, 3660, 1935, 600, 0, OnSkin({3413, 1058})),
        "Deal"));
    {
        ControlDesign draw = PictureButtonDesign(
            "drawButton", "draw", 2910, 3780, 1935, 600, 1,
            {.Extent = {3413, 1058}, .Mask = kDrawMask, .Container = ui::kSkinName});
        draw.Visible = false;
        c.push_back(Spoken(draw, "Draw"));
    }
    c.push_back(Spoken(PictureButtonDesign("betUpButton", "betup", 6060, 3720, 360, 330, 7,
                                           OnSkin({635, 582}, "Increase")),
                       "Raise bet", "One coin more"));
    c.push_back(Spoken(PictureButtonDesign("betDownButton", "betdown", 6060, 4080, 360, 330, 8,
                                           OnSkin({635, 582}, "Decrease")),
                       "Lower bet", "One coin less"));
    ControlDesign bet = Picture("betDigit", -1, 6690, 3900, 240, 330, true);
    bet.AccessibleRole = QAccessible::StaticText;
    c.push_back(bet);
    c.push_back(Spoken(PictureButtonDesign("statisticsButton", "stats", 315, 4290, 1050, 315, 10,
                                           OnSkin({1852, 556})),
                       "Statistics"));
    c.push_back(Spoken(PictureButtonDesign("payoffsButton", "payoffs", 315, 4710, 1050, 315, 11,
                                           OnSkin({1852, 556})),
                       "Payoffs"));
    c.push_back({.Name = QStringLiteral("winLoseText"),
                 .Kind = ControlKind::Label,
                 .Left = table::kWinLoseLeft,
                 .Top = 4380,
                 .Width = table::kWinLoseWidth,
                 .Height = 195,
                 .Container = ui::kSkinName,
                 .ForeColor = kNavy,
                 .Bold = true,
                 .AutoSize = true});
    c.push_back({.Name = QStringLiteral("messageText"),
                 .Kind = ControlKind::Label,
                 .Left = 1770,
                 .Top = 4740,
                 .Width = 4185,
                 .Height = 1125,
                 .Container = ui::kSkinName,
                 .ForeColor = kNavy,
                 .WordWrap = true});
    // The sound button is checked while the sound is on; the indicator beside
    // it says no more than that.
    c.push_back(Spoken(PictureButtonDesign("soundButton", "sound", 450, 5610, 300, 300, 12,
                                           OnSkin({529, 529}, "Toggle Sound")),
                       "Sound on/off", "Toggle Sound (F12)"));
    c.push_back(Unspoken(Picture("soundIndicator", -1, 810, 5640, 240, 240, true)));
    c.push_back(Spoken(
        PictureButtonDesign("exitButton", "exit", 6000, 5400, 1200, 375, 13, OnSkin({2117, 661})),
        "Exit"));

    // Picture stores: sources of the read-out and switch pictures.
    for (int k = 0; k <= 9; ++k)
        c.push_back(Store("digitPicture", k, Numbered("table/digit_", k)));
    c.push_back(Store("minusPicture", -1, QStringLiteral("table/minus")));
    c.push_back(Store("soundOnPicture", -1, QStringLiteral("table/sound_on")));
    c.push_back(Store("soundOffPicture", -1, QStringLiteral("table/sound_off")));
    for (int k = 0; k <= 9; ++k)
        c.push_back(Store("captionPicture", k, Numbered("table/result_", k)));
    return c;
}

} // namespace

const ui::FormDesign& TableDesign() {
    static const ui::FormDesign design{.Name = QStringLiteral("tableWindow"),
                                       .Caption = QStringLiteral("Brindle"),
                                       .Width = 7845,
                                       .Height = 6330,
                                       .BackColor = SystemColorRef(syscolor::ActiveCaption),
                                       .Icon = QStringLiteral("icons/app_48"),
                                       .Controls = TableControls()};
    return design;
}

namespace table {

QString HintText(unsigned hold, double expectedValue) {
    QStringList keys;
    for (int slot = 1; slot <= 5; ++slot) {
        if (hold & (1u << (slot - 1)))
            keys << QString::number(slot);
    }
    const QString cards =
        keys.isEmpty() ? QStringLiteral("none (draw five new cards)") : keys.join(QLatin1Char(' '));
    return QStringLiteral("Best hold: %1\r\nExpected return: %2 coins per coin bet")
        .arg(cards, QString::number(expectedValue, 'f', 4));
}

QString CardWords(Card card) {
    if (card.IsJoker())
        return QStringLiteral("Joker");
    static const std::array<const char*, 13> ranks = {"Ace",  "Two",   "Three", "Four", "Five",
                                                      "Six",  "Seven", "Eight", "Nine", "Ten",
                                                      "Jack", "Queen", "King"};
    static const std::array<const char*, 4> suits = {"spades", "diamonds", "clubs", "hearts"};
    return QStringLiteral("%1 of %2")
        .arg(QLatin1String(ranks[size_t(card.Rank() - 1)]),
             QLatin1String(suits[size_t(card.SuitOf())]));
}

QString CardPlaceDescription(int slot, bool held) {
    QString text = QStringLiteral("Card %1, key %1").arg(slot);
    if (held)
        text += QStringLiteral(", held");
    return text;
}

QString CreditsWords(int64_t credits) {
    return QStringLiteral("Credits: %1").arg(credits);
}

QString BetWords(int bet) {
    return bet == 1 ? QStringLiteral("Bet: 1 coin") : QStringLiteral("Bet: %1 coins").arg(bet);
}

QString ResultWords(const Game& game, int category) {
    if (category < 0 || category >= game.CategoryCount())
        return {};
    // The caption as a sentence: "FULL HOUSE" reads "Full house".
    const std::string_view text = game.categories[size_t(category)].caption;
    const QString caption = QString::fromLatin1(text).toLower();
    return caption.left(1).toUpper() + caption.mid(1);
}

QString HoldWords(Card card, bool held) {
    return CardWords(card) + (held ? QStringLiteral(" held") : QStringLiteral(" not held"));
}

QString HandWords(const std::array<Card, kSlotCount>& cards, unsigned held) {
    QStringList words;
    for (size_t i = 0; i < cards.size(); ++i) {
        const bool isHeld = (held & (1u << i)) != 0;
        words.append(isHeld ? HoldWords(cards[i], true) : CardWords(cards[i]));
    }
    return words.join(QStringLiteral(", "));
}

QString InfoAtOpen(const Game& game, const GamePayTable& pays) {
    return help::WinLine(game, pays) + QStringLiteral(".\r\nClick DEAL to deal hand.");
}

QString OutcomeWords(const Game& game, int category, int64_t payoff) {
    if (payoff <= 0)
        return ResultWords(game, category);
    return QStringLiteral("%1. Payoff is %2").arg(ResultWords(game, category)).arg(payoff);
}

QString SoundWords(bool on) {
    return on ? QStringLiteral("Sound on") : QStringLiteral("Sound off");
}

} // namespace table
} // namespace kestrel
