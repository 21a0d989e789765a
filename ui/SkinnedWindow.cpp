// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinnedWindow.h"

#include "platform/SystemColors.h"
#include "ui/Controls.h"
#include "ui/HelpViewer.h"
#include "ui/MouseInput.h"
#include "ui/PictureButton.h"
#include "ui/SkinRoutines.h"
#include "ui/TransparentPicture.h"
#include "ui/WindowMover.h"
#include "ui/WindowSystem.h"

#include <QMenu>
#include <QPainter>

namespace kestrel::ui {

namespace {
constexpr int kCornerEllipse = 25;
}

SkinnedWindow::SkinnedWindow(AppFocusHook& hook, const ScreenMetrics& metrics, QWidget* parent)
    : Form(metrics, parent), hook_(hook), mover_(new WindowMover(this)) {
    // A compositor clips only the mouse area to the outline: the corners are
    // cut by a transparent background with nothing painted outside the
    // outline (RoundForm). On X11 the outline cuts the picture itself.
    if (CompositorPlacesWindows()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_OpaquePaintEvent, false); // the corners are not painted
    }
    SetBackColor(SystemColorRef(syscolor::ActiveCaption));
    BuildSystemMenu();
}

SkinnedWindow::~SkinnedWindow() {
    if (hook_.Hooked() == this)
        hook_.UnhookAppFocus();
}

void SkinnedWindow::LoadDesign(const FormDesign& design, const PictureSource& pictures) {
    Form::LoadDesign(design, pictures);
    BindCaptionStrip();
    // A skinned window starts with the active caption colours, whatever the
    // design says.
    SetCaptionColours(true);
}

QPoint SkinnedWindow::GlobalFromTwips(const QWidget* widget, double x, double y) const {
    const QPoint local(Metrics().ToPixelsX(x), Metrics().ToPixelsY(y));
    return widget->mapToGlobal(local);
}

void SkinnedWindow::BindCaptionStrip() {
    if (auto* caption = Ctl<Label>(QStringLiteral("captionText")))
        AddCaptionText(caption);
    if (auto* icon = Ctl<Image>(QStringLiteral("captionIcon"))) {
        connect(icon, &Image::MouseUp, this,
                [this, icon](int b, Qt::KeyboardModifiers s, double x, double y) {
                    pressOrigin_ = icon->mapToGlobal(QPoint(0, icon->height()));
                    CaptionIconMouseUp(b, s, x, y);
                });
    } else if (auto* iconPicture = Ctl<TransparentPicture>(QStringLiteral("captionIcon"))) {
        connect(iconPicture, &TransparentPicture::MouseUp, this,
                [this, iconPicture](int b, Qt::KeyboardModifiers s, double x, double y) {
                    pressOrigin_ = iconPicture->mapToGlobal(QPoint(0, iconPicture->height()));
                    CaptionIconMouseUp(b, s, x, y);
                });
    }
    if (auto* close = Ctl<CaptionButton>(QStringLiteral("closeButton")))
        connect(close, &CaptionButton::Click, this, [this] { CloseButtonClicked(); });
    if (auto* min = Ctl<CaptionButton>(QStringLiteral("minimizeButton")))
        connect(min, &CaptionButton::Click, this, [this] { MinimizeButtonClicked(); });
    if (auto* helpButton = Ctl<CaptionButton>(QStringLiteral("helpButton")))
        connect(helpButton, &CaptionButton::Click, this, [this] { HelpButtonClicked(); });
}

void SkinnedWindow::AddCaptionText(Label* text) {
    if (!text)
        return;
    captionTexts_.push_back(text);
    connect(text, &Label::MouseDown, this,
            [this, text](int b, Qt::KeyboardModifiers s, double x, double y) {
                pressOrigin_ = GlobalFromTwips(text, x, y);
                CaptionMouseDown(b, s, x, y);
            });
}

void SkinnedWindow::BuildSystemMenu() {
    systemMenu_ = new QMenu(this);
    QAction* restore = systemMenu_->addAction(tr("&Restore"), this, [this] { showNormal(); });
    QAction* move =
        systemMenu_->addAction(tr("&Move"), this, [this] { mover_->StartMove(QCursor::pos()); });
    QAction* minimize =
        systemMenu_->addAction(tr("Mi&nimize"), this, [this] { MinimizeButtonClicked(); });
    systemMenu_->addSeparator();
    QAction* close =
        systemMenu_->addAction(tr("&Close"), this, [this] { Close(CloseReason::SystemMenu); });
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    restore->setObjectName(QStringLiteral("Restore"));
    move->setObjectName(QStringLiteral("Move"));
    minimize->setObjectName(QStringLiteral("Minimize"));
    close->setObjectName(QStringLiteral("Close"));
    connect(systemMenu_, &QMenu::aboutToShow, this, [this, restore, minimize] {
        restore->setEnabled(isMinimized());
        minimize->setEnabled(!isMinimized() &&
                             Ctl<CaptionButton>(QStringLiteral("minimizeButton")) != nullptr);
    });
}

void SkinnedWindow::OpenSystemMenu(const QPoint& globalPos) {
    systemMenu_->popup(globalPos);
}

void SkinnedWindow::StartWindowMove(const QPoint& globalPress) {
    mover_->StartDrag(globalPress);
}

void SkinnedWindow::SizeToSkin() {
    const Control* back = Controls().Find(QStringLiteral("skin"));
    if (!back || !back->HasPosition())
        return;
    const ScreenMetrics& m = Metrics();
    // The window's own scale is pixels: the skin's place read in pixels.
    const double topPx = m.InPixelsY(back->Top());
    const double heightPx = m.InPixelsY(back->Height());
    const double leftPx = m.InPixelsX(back->Left());
    const double widthPx = m.InPixelsX(back->Width());
    SetHeight(m.ToTwipsY(2 * topPx + heightPx + 2));
    SetWidth(m.ToTwipsX(2 * leftPx + widthPx + 2));
}

void SkinnedWindow::RoundForm() {
    if (NeedsScaling(Metrics()))
        ScaleFormControls(*this);
    const int w = static_cast<int>(RoundHalfEven(Metrics().InPixelsX(Width())));
    const int h = static_cast<int>(RoundHalfEven(Metrics().InPixelsY(Height())));
    region_ = RoundRectRegion(w, h, kCornerEllipse, kCornerEllipse);
    frame_ = FrameRegion(region_);
    setMask(region_);
    if (testAttribute(Qt::WA_TranslucentBackground))
        SetBackgroundOutline(region_);
    update();
}

void SkinnedWindow::ApplySkin() {
    RemoveTitleBar(*this);
    SizeToSkin();
    RoundForm();
}

void SkinnedWindow::HookSelf() {
    hook_.HookedWindow = this;
    hook_.HookAppFocus();
}

void SkinnedWindow::SetCaptionColours(bool active) {
    captionActive_ = active;
    SetBackColor(SystemColorRef(active ? syscolor::ActiveCaption : syscolor::InactiveCaption));
    const uint32_t text =
        SystemColorRef(active ? syscolor::CaptionText : syscolor::InactiveCaptionText);
    for (Label* label : captionTexts_)
        label->SetForeColor(text);
    repaint();
}

void SkinnedWindow::ShowModalDialog(std::unique_ptr<SkinnedWindow> dialog,
                                    std::function<void(DialogResult)> finished) {
    if (!dialog) {
        if (finished)
            finished(DialogResult::Rejected);
        return;
    }
    hook_.UnhookAppFocus();
    SetCaptionColours(false);
    // ShowModal makes it a child window of this one; it is deleted once closed.
    SkinnedWindow* shown = dialog.release();
    shown->ShowModal(this, [this, shown, finished = std::move(finished)](DialogResult result) {
        shown->deleteLater();
        hook_.HookedWindow = this;
        hook_.HookAppFocus();
        SetCaptionColours(true);
        if (finished)
            finished(result);
    });
}

void SkinnedWindow::SetHelp(HelpViewer* viewer, const QString& helpFile, HelpCommand command,
                            int data) {
    help_ = viewer;
    helpFile_ = helpFile;
    helpCommand_ = command;
    helpData_ = data;
}

void SkinnedWindow::CaptionMouseDown(int button, Qt::KeyboardModifiers, double, double) {
    if (button == mouse::Left)
        StartWindowMove(pressOrigin_);
}

void SkinnedWindow::OnMouseDown(int button, Qt::KeyboardModifiers, double x, double y) {
    if (button == mouse::Left)
        StartWindowMove(GlobalFromTwips(this, x, y));
}

void SkinnedWindow::CaptionIconMouseUp(int button, Qt::KeyboardModifiers, double, double) {
    if (button == mouse::Right)
        OpenSystemMenu(pressOrigin_);
}

void SkinnedWindow::CloseButtonClicked() {
    Close(CloseReason::Program);
}

void SkinnedWindow::MinimizeButtonClicked() {
    showMinimized();
}

void SkinnedWindow::HelpButtonClicked() {
    if (help_)
        help_->Help(this, helpFile_, helpCommand_, helpData_);
}

void SkinnedWindow::OnPaint() {
    DrawFormFrame();
}

void SkinnedWindow::DrawFormFrame() {
    if (region_.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(frame_);
    painter.fillRect(rect(), Qt::white);
}

void SkinnedWindow::OnClose() {
    if (hook_.Hooked() == this)
        hook_.UnhookAppFocus();
}

} // namespace kestrel::ui
