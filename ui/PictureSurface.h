// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface shared by the picture controls (TransparentPicture, PictureButton,
// CaptionButton): shows one picture at its natural size with the mask colour see-
// through, both for painting and for the mouse. Showing a non-empty picture
// sizes the control to it (the HIMETRIC rule of Units.h); an empty picture
// keeps the size and shows nothing.
//
// Child widgets of a surface stay visible and clickable even where the
// surface's own picture is see-through: the input area is the opaque part of
// the picture joined with the areas of the visible children.

#include "ui/MaskedPicture.h"

#include <QWidget>
#include <cstdint>

namespace kestrel::ui {

struct ScreenMetrics;

inline constexpr uint32_t kDefaultMaskColor = 0x00C0C0C0;

class PictureSurface : public QWidget {
    Q_OBJECT
  public:
    explicit PictureSurface(QWidget* parent = nullptr, const ScreenMetrics* metrics = nullptr);

    uint32_t MaskColor() const { return maskColor_; }
    void SetMaskColor(uint32_t color);

    // Repaints at once.
    void Refresh();

    // The picture on the surface now and the area that takes mouse input.
    const QPixmap& ShownPicture() const { return shown_; }
    QRegion InputRegion() const { return mask(); }

    const ScreenMetrics& Metrics() const { return *metrics_; }
    void SetMetrics(const ScreenMetrics* metrics);

  protected:
    // The surface's picture becomes p; a non-empty p resizes the control.
    void ShowSurfacePicture(const QPixmap& p);
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RebuildPicture();
    void UpdateInputRegion();
    void NotifyParentSurface();

    const ScreenMetrics* metrics_;
    uint32_t maskColor_ = kDefaultMaskColor;
    QPixmap shown_;
    MaskedPicture masked_;
};

} // namespace kestrel::ui
