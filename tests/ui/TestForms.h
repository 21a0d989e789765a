// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small skinned window for the tests: a 300 x 220 skin whose top 20 rows
// are the mask blue caption strip, the caption icon and label, the three
// caption buttons and an OK button.

#include "platform/SystemColors.h"
#include "tests/ui/TestPictures.h"
#include "ui/DesignParts.h"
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
                   {"buttons/min_normal", Solid(18, 16, QColor(200, 200, 200))},
                   {"buttons/min_down", Solid(18, 16, QColor(100, 100, 100))},
                   {"buttons/close_normal", Solid(18, 16, QColor(220, 60, 60))},
                   {"buttons/close_down", Solid(18, 16, QColor(120, 30, 30))},
                   {"buttons/help_normal", Solid(20, 20, QColor(60, 60, 220))},
                   {"buttons/help_down", Solid(20, 20, QColor(30, 30, 120))},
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
    // The caption strip as every window of the game declares it.
    d.Controls = {
        SkinDesign(QStringLiteral("skin"), 4500, 3300),
        CaptionIconDesign(QStringLiteral("icon")),
        CaptionLabelDesign(1050, QStringLiteral("Test window")),
        CaptionButtonDesign(CaptionButtonKind::Help, 3300, kSkinName),
        CaptionButtonDesign(CaptionButtonKind::Close, 4150, kSkinName),
        {.Name = "okButton",
         .Kind = ControlKind::PictureButton,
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
    if (withMin)
        d.Controls.push_back(CaptionButtonDesign(CaptionButtonKind::Minimize, 3800, kSkinName));
    return d;
}

// Skins itself and hooks the focus in OnOpen, records its unloads.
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
    void OnOpen() override {
        ApplySkin();
        Move(1500, 1500);
        HookSelf();
    }
    void OnCloseRequest(CloseReason reason, bool& keepOpen) override {
        queryReasons.push_back(reason);
        keepOpen = keepOpenNext;
        keepOpenNext = false;
    }
    void OnClose() override {
        ++unloads;
        SkinnedWindow::OnClose();
    }
};

} // namespace kestrel::ui::test
