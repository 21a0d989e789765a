#include "TableDesign.h"

#include "SystemColors.h"

namespace kestrel {

namespace {

using ui::ControlDesign;
using ui::ControlKind;

constexpr uint32_t kSkinMask = 0x00FF0000; // blue: the caption strip shows through
constexpr uint32_t kCardMask = 0x00008000; // green: the cards' rounded corners
constexpr uint32_t kCyanMask = 0x00FFFF00; // cyan: hold marks and most buttons
constexpr uint32_t kDrawMask = 0x00040204; // the DRAW button's own mask colour
constexpr uint32_t kCaptionButtonMask = 0x000402FC;
constexpr uint32_t kNavy = 0x00800000;

QString Numbered(const char* stem, int k) {
    return QString::fromLatin1(stem) + QString::number(k);
}

// A picture button of the table: normal, pressed and focus pictures.
ControlDesign Button(const char* name, const char* picture, double left, double top, double width,
                     double height, int extentX, int extentY, int tabIndex,
                     uint32_t mask = kCyanMask, const char* tip = "") {
    const QString stem = QStringLiteral("buttons/") + QLatin1String(picture);
    return {.Name = QString::fromLatin1(name),
            .Kind = ControlKind::IButton,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = height,
            .TabIndex = tabIndex,
            .ToolTip = QString::fromLatin1(tip),
            .MaskColor = mask,
            .Picture = stem + QStringLiteral("_normal"),
            .PictureDown = stem + QStringLiteral("_down"),
            .PictureFocus = stem + QStringLiteral("_focus"),
            .ExtentX = extentX,
            .ExtentY = extentY,
            .Container = QStringLiteral("FormBack")};
}

// A caption-strip button: normal and pressed pictures, mouse only.
ControlDesign CaptionButton(const char* name, const char* picture, double left, double width,
                            double height, int extentX, int extentY, uint32_t mask,
                            const char* tip) {
    const QString stem = QStringLiteral("buttons/") + QLatin1String(picture);
    return {.Name = QString::fromLatin1(name),
            .Kind = ControlKind::IButtonNF,
            .Left = left,
            .Top = 120,
            .Width = width,
            .Height = height,
            .ToolTip = QString::fromLatin1(tip),
            .MaskColor = mask,
            .Picture = stem + QStringLiteral("_normal"),
            .PictureDown = stem + QStringLiteral("_down"),
            .ExtentX = extentX,
            .ExtentY = extentY,
            .Container = QStringLiteral("FormBack")};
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
            .Container = QStringLiteral("FormBack")};
}

// A picture store on the window itself: a source of pictures, never shown.
ControlDesign Store(const char* name, int index, QString picture) {
    return {.Name = QString::fromLatin1(name),
            .Index = index,
            .Kind = ControlKind::Image,
            .Width = 240,
            .Height = 240,
            .Visible = false,
            .Picture = std::move(picture)};
}

std::vector<ControlDesign> TableControls() {
    std::vector<ControlDesign> c;
    c.push_back({.Name = QStringLiteral("FormBack"),
                 .Kind = ControlKind::ImgTrans,
                 .Left = 75,
                 .Top = 75,
                 .Width = 7665,
                 .Height = 6150,
                 .MaskColor = kSkinMask,
                 .Picture = QStringLiteral("table/skin"),
                 .ExtentX = 13520,
                 .ExtentY = 10848});

    // Caption strip on the window itself.
    c.push_back({.Name = QStringLiteral("tBarIcon"),
                 .Kind = ControlKind::Image,
                 .Left = 105,
                 .Top = 60,
                 .Width = 240,
                 .Height = 240,
                 .Picture = QStringLiteral("icons/caption")});
    c.push_back({.Name = QStringLiteral("FormCaption"),
                 .Kind = ControlKind::Label,
                 .Left = 480,
                 .Top = 60,
                 .Width = 1050,
                 .Height = 195,
                 .Text = QStringLiteral("Brindle"),
                 .ForeColor = SystemColorRef(syscolor::CaptionText),
                 .Bold = true});
    c.push_back({.Name = QStringLiteral("tbPlayer"),
                 .Kind = ControlKind::Label,
                 .Left = 4920,
                 .Top = 105,
                 .Width = 180,
                 .Height = 195,
                 .Text = table::kPlayerWord,
                 .ForeColor = SystemColorRef(syscolor::CaptionText),
                 .Bold = true,
                 .AutoSize = true});

    // Caption-strip buttons inside the skin.
    c.push_back(CaptionButton("tbHelp", "help", 5640, 300, 300, 529, 529, kCyanMask, "Help"));
    c.push_back(
        CaptionButton("tbMin", "min", 6735, 270, 240, 476, 423, kCaptionButtonMask, "Minimize"));
    c.push_back(
        CaptionButton("tbClose", "close", 7235, 270, 240, 476, 423, kCaptionButtonMask, "Close"));

    // Read-outs in the black strip.
    c.push_back(Picture("iDisplay", -1, 720, 690, 4200, 420, true));
    for (int k = 0; k <= 5; ++k)
        c.push_back(Picture("iDigit", k, 5670 + 270 * k, 735, 240, 330, false));

    // The five card places: hold mark, card, key label.
    for (int k = 1; k <= 5; ++k) {
        const bool first = k == 1;
        c.push_back({.Name = QStringLiteral("iHold"),
                     .Index = k,
                     .Kind = ControlKind::ImgTrans,
                     .Left = 1185.0 + 1200 * (k - 1),
                     .Top = 1440,
                     .Width = 495,
                     .Height = first ? 195.0 : 180.0,
                     .Visible = false,
                     .MaskColor = kCyanMask,
                     .Picture = first ? QStringLiteral("table/hold") : QString(),
                     .ExtentX = 873,
                     .ExtentY = first ? 344 : 318,
                     .Container = QStringLiteral("FormBack")});
    }
    for (int k = 1; k <= 5; ++k) {
        c.push_back({.Name = QStringLiteral("dCard"),
                     .Index = k,
                     .Kind = ControlKind::ImgTrans,
                     .Left = 900.0 + 1200 * (k - 1),
                     .Top = 1680,
                     .Width = 1065,
                     .Height = 1440,
                     .Visible = false,
                     .MaskColor = kCardMask,
                     .ExtentX = 1879,
                     .ExtentY = 2540,
                     .Container = QStringLiteral("FormBack")});
    }
    for (int k = 1; k <= 5; ++k)
        c.push_back(Picture("kLabel", k, 1357.0 + 1200 * (k - 1), 3195, 150, 180, false,
                            Numbered("table/klabel_", k)));

    // Buttons, bet read-out, labels and the sound switch.
    c.push_back(Button("iButton1", "options", 240, 3690, 1200, 375, 2117, 661, 4));
    c.push_back(Button("cmdDeal", "deal", 2910, 3660, 1935, 600, 3413, 1058, 0));
    {
        ControlDesign draw =
            Button("cmdDraw", "draw", 2910, 3780, 1935, 600, 3413, 1058, 1, kDrawMask);
        draw.Visible = false;
        c.push_back(draw);
    }
    c.push_back(
        Button("cmdBetUp", "betup", 6060, 3720, 360, 330, 635, 582, 2, kCyanMask, "Increase"));
    c.push_back(
        Button("cmdBetDown", "betdown", 6060, 4080, 360, 330, 635, 582, 3, kCyanMask, "Decrease"));
    c.push_back(Picture("iBet", -1, 6690, 3900, 240, 330, true));
    c.push_back(Button("iButton2", "stats", 315, 4290, 1050, 315, 1852, 556, 5));
    c.push_back(Button("iButton3", "payoffs", 315, 4710, 1050, 315, 1852, 556, 6));
    c.push_back({.Name = QStringLiteral("lblWL"),
                 .Kind = ControlKind::Label,
                 .Left = table::kWinLoseLeft,
                 .Top = 4380,
                 .Width = table::kWinLoseWidth,
                 .Height = 195,
                 .Container = QStringLiteral("FormBack"),
                 .ForeColor = kNavy,
                 .Bold = true,
                 .AutoSize = true});
    c.push_back({.Name = QStringLiteral("lblInfo"),
                 .Kind = ControlKind::Label,
                 .Left = 1770,
                 .Top = 4740,
                 .Width = 4185,
                 .Height = 1125,
                 .Container = QStringLiteral("FormBack"),
                 .ForeColor = kNavy,
                 .WordWrap = true});
    c.push_back(
        Button("cmdSound", "sound", 450, 5610, 300, 300, 529, 529, 7, kCyanMask, "Toggle Sound"));
    c.push_back(Picture("imgAudio", -1, 810, 5640, 240, 240, true));
    c.push_back(Button("cmdExit", "exit", 6000, 5400, 1200, 375, 2117, 661, 8));

    // Picture stores: sources of the read-out and switch pictures.
    for (int k = 0; k <= 9; ++k)
        c.push_back(Store("iNum", k, Numbered("table/digit_", k)));
    c.push_back(Store("iMinus", -1, QStringLiteral("table/minus")));
    c.push_back(Store("SoundY", -1, QStringLiteral("table/sound_on")));
    c.push_back(Store("SoundN", -1, QStringLiteral("table/sound_off")));
    for (int k = 0; k <= 9; ++k)
        c.push_back(Store("iResult", k, Numbered("table/result_", k)));

    c.push_back({.Name = QStringLiteral("Timer1"),
                 .Kind = ControlKind::Timer,
                 .Enabled = false,
                 .Interval = table::kBlinkFirstMs});
    return c;
}

} // namespace

const ui::FormDesign& TableDesign() {
    static const ui::FormDesign design{.Name = QStringLiteral("frmMain"),
                                       .Caption = QStringLiteral("Brindle"),
                                       .Width = 7845,
                                       .Height = 6330,
                                       .BackColor = SystemColorRef(syscolor::ActiveCaption),
                                       .Icon = QStringLiteral("icons/app_48"),
                                       .Controls = TableControls()};
    return design;
}

} // namespace kestrel
