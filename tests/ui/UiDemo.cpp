// SPDX-License-Identifier: GPL-3.0-or-later
// A look at a skinned window made only of pictures drawn here: rounded
// outline, white frame, caption strip with icon, caption and buttons, a
// picture with see-through corners and a picture button. Run it under an X
// server (for instance /work/shared/tools/look.sh) and look.
#include "platform/SystemColors.h"
#include "ui/AppFocusHook.h"
#include "ui/HelpViewer.h"
#include "ui/PictureButton.h"
#include "ui/SkinnedWindow.h"
#include "ui/TransparentPicture.h"

#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <map>

using namespace kestrel;
using namespace kestrel::ui;

namespace {

const QColor kMaskBlue(0, 0, 255);
const QColor kMaskCyan(0, 255, 255);

QPixmap Skin() {
    QImage image(420, 300, QImage::Format_RGB32);
    image.fill(kMaskBlue);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient felt(0, 22, 0, 300);
    felt.setColorAt(0, QColor(20, 110, 60));
    felt.setColorAt(1, QColor(8, 60, 30));
    p.fillRect(0, 22, 420, 278, felt);
    p.setPen(QColor(200, 170, 60));
    p.drawRect(10, 32, 399, 257);
    p.setPen(QColor(230, 230, 200));
    p.setFont(QFont(QStringLiteral("Nimbus Sans"), 14, QFont::Bold));
    p.drawText(QRect(0, 40, 420, 30), Qt::AlignCenter, QStringLiteral("Jacks or better to win."));
    return QPixmap::fromImage(image);
}

QPixmap CardPicture() {
    QImage image(71, 96, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0)); // mask green around the rounded corners
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    p.drawRoundedRect(0, 0, 70, 95, 6, 6);
    p.setPen(QColor(200, 0, 0));
    p.setFont(QFont(QStringLiteral("Nimbus Sans"), 20, QFont::Bold));
    p.drawText(QRect(0, 0, 71, 96), Qt::AlignCenter, QStringLiteral("A"));
    return QPixmap::fromImage(image);
}

QPixmap TextButton(int w, int h, QColor face, const QString& text) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kMaskCyan);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(face);
    p.setPen(face.darker(160));
    p.drawRoundedRect(0, 0, w - 1, h - 1, 5, 5);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Nimbus Sans"), 10, QFont::Bold));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    return QPixmap::fromImage(image);
}

QPixmap CaptionButton(QColor face, bool down, const QString& glyph) {
    QImage image(18, 16, QImage::Format_RGB32);
    image.fill(QColor(252, 2, 4));
    QPainter p(&image);
    p.fillRect(1, 1, 16, 14, down ? face.darker(140) : face);
    p.setPen(Qt::black);
    p.drawRect(1, 1, 15, 13);
    p.setFont(QFont(QStringLiteral("Nimbus Sans"), 8, QFont::Bold));
    p.drawText(QRect(1, 1, 16, 14), Qt::AlignCenter, glyph);
    return QPixmap::fromImage(image);
}

QPixmap Icon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 180, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    return QPixmap::fromImage(image);
}

PictureSource DemoPictures() {
    std::map<QString, QPixmap> pictures{
        {"skin", Skin()},
        {"card", CardPicture()},
        {"icon", Icon()},
        {"ok_n", TextButton(80, 25, QColor(30, 120, 30), "OK")},
        {"ok_d", TextButton(80, 25, QColor(20, 80, 20), "OK")},
        {"ok_f", TextButton(80, 25, QColor(40, 160, 40), "OK")},
        {"min_n", CaptionButton(QColor(210, 210, 210), false, "_")},
        {"min_d", CaptionButton(QColor(210, 210, 210), true, "_")},
        {"close_n", CaptionButton(QColor(220, 80, 80), false, "x")},
        {"close_d", CaptionButton(QColor(220, 80, 80), true, "x")},
        {"help_n", CaptionButton(QColor(120, 160, 230), false, "?")},
        {"help_d", CaptionButton(QColor(120, 160, 230), true, "?")},
    };
    return [pictures](const QString& name) {
        const auto it = pictures.find(name);
        return it == pictures.end() ? QPixmap() : it->second;
    };
}

FormDesign DemoDesign() {
    FormDesign d{.Name = "frmDemo", .Caption = "Skinned window", .BackColor = SystemColorRef(2)};
    d.Controls = {
        {.Name = "skin",
         .Kind = ControlKind::TransparentPicture,
         .Left = 75,
         .Top = 75,
         .MaskColor = 0x00FF0000,
         .Picture = "skin"},
        {.Name = "captionIcon",
         .Kind = ControlKind::Image,
         .Left = 105,
         .Top = 120,
         .Width = 240,
         .Height = 240,
         .Picture = "icon"},
        {.Name = "captionText",
         .Kind = ControlKind::Label,
         .Left = 420,
         .Top = 135,
         .Width = 2400,
         .Height = 210,
         .Text = "Brindle - Skinned window",
         .ForeColor = SystemColorRef(9),
         .Bold = true},
        {.Name = "minimizeButton",
         .Kind = ControlKind::CaptionButton,
         .Left = 5640,
         .Top = 45,
         .ToolTip = "Minimize",
         .MaskColor = 0x000402FC,
         .Picture = "min_n",
         .PictureDown = "min_d",
         .Container = "skin"},
        {.Name = "closeButton",
         .Kind = ControlKind::CaptionButton,
         .Left = 5985,
         .Top = 45,
         .ToolTip = "Close",
         .MaskColor = 0x000402FC,
         .Picture = "close_n",
         .PictureDown = "close_d",
         .Container = "skin"},
        {.Name = "helpButton",
         .Kind = ControlKind::CaptionButton,
         .Left = 5295,
         .Top = 45,
         .ToolTip = "Help",
         .MaskColor = 0x000402FC,
         .Picture = "help_n",
         .PictureDown = "help_d",
         .Container = "skin"},
        {.Name = "cardSlot",
         .Index = 1,
         .Kind = ControlKind::TransparentPicture,
         .Left = 900,
         .Top = 1500,
         .MaskColor = 0x00008000,
         .Picture = "card",
         .Container = "skin"},
        {.Name = "cardSlot",
         .Index = 2,
         .Kind = ControlKind::TransparentPicture,
         .Left = 2100,
         .Top = 1500,
         .MaskColor = 0x00008000,
         .Picture = "card",
         .Container = "skin"},
        {.Name = "okButton",
         .Kind = ControlKind::PictureButton,
         .Left = 4500,
         .Top = 3600,
         .TabIndex = 0,
         .MaskColor = 0x00FFFF00,
         .Picture = "ok_n",
         .PictureDown = "ok_d",
         .PictureFocus = "ok_f",
         .Container = "skin"},
        {.Name = "messageText",
         .Kind = ControlKind::Label,
         .Left = 900,
         .Top = 3600,
         .Width = 3000,
         .Height = 400,
         .Container = "skin",
         .Text = "Drag the caption; right-click the icon.",
         .ForeColor = 0x00FFFFFF},
    };
    return d;
}

class DemoWindow : public SkinnedWindow {
  public:
    DemoWindow(AppFocusHook& hook, const ScreenMetrics& metrics) : SkinnedWindow(hook, metrics) {
        LoadDesign(DemoDesign(), DemoPictures());
        connect(Ctl<PictureButton>("okButton"), &PictureButton::Click, this,
                [this] { Close(CloseReason::Program); });
    }

  protected:
    void OnOpen() override {
        ApplySkin();
        const ScreenMetrics& m = Metrics();
        Move(static_cast<long>(m.ScreenWidthTwips() - Width()) / 2,
             static_cast<long>(m.ScreenHeightTwips() - Height()) / 2);
        HookSelf();
    }
};

} // namespace

// A help file of a few topics, to see the viewer.
QString WriteDemoHelp(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("Kestrel.hlp"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("KESTREL-HELP 1\n"
                   "@topic 0 Contents\n"
                   "This window is drawn from pictures made by the program.\n\n"
                   "- [[2|The caption strip]]\n"
                   "- [[3|Pictures with see-through colours]]\n"
                   "@topic 2 The caption strip\n"
                   "## Moving\n"
                   "Drag the caption text to move the window.\n\n"
                   "Markup such as <b>this</b> is shown as written. [[0|Contents]]\n"
                   "@topic 3 Pictures with see-through colours\n"
                   "The cards' green corners are not painted.\n");
    }
    return path;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppFocusHook hook;
    HelpViewer help;
    QTemporaryDir helpDir;
    DemoWindow window(hook, ScreenMetrics::FromPrimaryScreen());
    window.SetHelp(&help, WriteDemoHelp(helpDir), kestrel::HelpCommand::Contents, 0);
    window.Open();
    window.show();
    return app.exec();
}
