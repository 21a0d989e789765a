#pragma once
// A small skinned window for the tests: a 300 x 220 skin whose top 20 rows
// are the mask blue caption strip, the caption icon and label, the three
// caption buttons and an OK button.

#include "platform/SystemColors.h"
#include "tests/ui/TestPictures.h"
#include "ui/FormDesign.h"
#include "ui/SkinnedWindow.h"

#include <QPainter>
#include <vector>

namespace kestrel::ui::test {

inline QPixmap SkinPicture() {
    QImage image(300, 220, QImage::Format_RGB32);
    image.fill(QColor(120, 120, 120));
    QPainter p(&image);
    p.fillRect(0, 0, 300, 20, QColor(0, 0, 255)); // caption strip: see-through
    p.fillRect(20, 40, 260, 150, QColor(0, 90, 40));
    p.end();
    return QPixmap::fromImage(image);
}

inline PictureSource TestPictures() {
    return Source({{"skin", SkinPicture()},
                   {"icon", Solid(16, 16, QColor(240, 200, 0))},
                   {"min_n", Solid(18, 16, QColor(200, 200, 200))},
                   {"min_d", Solid(18, 16, QColor(100, 100, 100))},
                   {"close_n", Solid(18, 16, QColor(220, 60, 60))},
                   {"close_d", Solid(18, 16, QColor(120, 30, 30))},
                   {"help_n", Solid(20, 20, QColor(60, 60, 220))},
                   {"help_d", Solid(20, 20, QColor(30, 30, 120))},
                   {"ok_n", Solid(80, 25, QColor(0, 160, 0))},
                   {"ok_d", Solid(80, 25, QColor(0, 100, 0))},
                   {"ok_f", Solid(80, 25, QColor(0, 220, 0))}});
}

inline FormDesign TestWindowDesign(bool withMin = true) {
    FormDesign d{.Name = "frmTest",
                 .Caption = "Test",
                 .Width = 4800,
                 .Height = 3800,
                 .BackColor = SystemColorRef(2)};
    d.Controls = {
        {.Name = "skin",
         .Kind = ControlKind::ImgTrans,
         .Left = 75,
         .Top = 75,
         .Width = 4500,
         .Height = 3300,
         .MaskColor = 0x00FF0000,
         .Picture = "skin"},
        {.Name = "captionIcon",
         .Kind = ControlKind::Image,
         .Left = 105,
         .Top = 60,
         .Width = 240,
         .Height = 240,
         .Picture = "icon"},
        {.Name = "captionText",
         .Kind = ControlKind::Label,
         .Left = 480,
         .Top = 60,
         .Width = 1050,
         .Height = 195,
         .Text = "Test window",
         .ForeColor = SystemColorRef(9),
         .Bold = true},
        {.Name = "helpButton",
         .Kind = ControlKind::IButtonNF,
         .Left = 3300,
         .Top = 0,
         .Width = 300,
         .Height = 300,
         .ToolTip = "Help",
         .MaskColor = 0x00FFFF00,
         .Picture = "help_n",
         .PictureDown = "help_d",
         .Container = "skin"},
        {.Name = "closeButton",
         .Kind = ControlKind::IButtonNF,
         .Left = 4150,
         .Top = 30,
         .Width = 270,
         .Height = 240,
         .ToolTip = "Close",
         .MaskColor = 0x000402FC,
         .Picture = "close_n",
         .PictureDown = "close_d",
         .Container = "skin"},
        {.Name = "okButton",
         .Kind = ControlKind::IButton,
         .Left = 1500,
         .Top = 2700,
         .Width = 1200,
         .Height = 375,
         .TabIndex = 0,
         .MaskColor = 0x00FFFF00,
         .Picture = "ok_n",
         .PictureDown = "ok_d",
         .PictureFocus = "ok_f",
         .Container = "skin"},
    };
    if (withMin) {
        d.Controls.push_back({.Name = "minimizeButton",
                              .Kind = ControlKind::IButtonNF,
                              .Left = 3800,
                              .Top = 30,
                              .Width = 270,
                              .Height = 240,
                              .ToolTip = "Minimize",
                              .MaskColor = 0x000402FC,
                              .Picture = "min_n",
                              .PictureDown = "min_d",
                              .Container = "skin"});
    }
    return d;
}

// Skins itself and hooks the focus in OnLoad, records its unloads.
class TestWindow : public SkinnedWindow {
  public:
    TestWindow(AppFocusHook& hook, const ScreenMetrics& metrics, bool withMin = true)
        : SkinnedWindow(hook, metrics) {
        LoadDesign(TestWindowDesign(withMin), TestPictures());
    }

    std::vector<CloseReason> queryReasons;
    int unloads = 0;
    bool keepOpenNext = false;

  protected:
    void OnLoad() override {
        ApplySkin();
        Move(1500, 1500);
        HookSelf();
    }
    void OnCloseRequest(CloseReason reason, bool& keepOpen) override {
        queryReasons.push_back(reason);
        keepOpen = keepOpenNext;
        keepOpenNext = false;
    }
    void OnUnload() override {
        ++unloads;
        SkinnedWindow::OnUnload();
    }
};

} // namespace kestrel::ui::test
