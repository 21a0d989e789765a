// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SplashWindow.h"

#include "assets/GameHelpPages.h"
#include "assets/art/SplashWinLine.h"
#include "platform/CommonAppPath.h"
#include "platform/Log.h"
#include "settings/GameChoice.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
#include "ui/Bind.h"
#include "ui/Controls.h"
#include "ui/MouseInput.h"
#include "ui/PictureButton.h"
#include "ui/SkinRoutines.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace kestrel {

using namespace ui;

namespace {

// How often the wall clock is looked at while the artwork shows alone.
constexpr int kArtworkStepMs = 20;

} // namespace

InstanceHandle InstanceGuardCalls::TakeInstanceMark(const std::string& name, bool& heldElsewhere) {
    return kestrel::TakeInstanceMark(name, &heldElsewhere);
}

const FormDesign& SplashDesign() {
    // The designed window still has a caption and a border; OnOpen takes
    // them off and sizes the window to the artwork.
    static const FormDesign design{
        .Name = "splashWindow",
        .Caption = "Kestrel",
        .Width = 5280,
        .Height = 6360,
        .BackColor = 0x00000000,
        .Icon = "icons/caption",
        .Controls = {
            {.Name = "artwork",
             .Kind = ControlKind::Image,
             .Left = 0,
             .Top = 0,
             .Width = 5160,
             .Height = 5940,
             .Picture = "splash/splash",
             // The words on the artwork.
             .AccessibleName = "Kestrel draw poker",
             .AccessibleDescription = "Jacks or better to win. Five-card draw "
                                      "poker machine. Good luck!"},
            {.Name = "loadingStrip",
             .Kind = ControlKind::Image,
             .Left = 0,
             .Top = 3600,
             .Width = 5160,
             .Height = 330,
             .Visible = false,
             .Picture = "splash/bottom",
             .AccessibleName = "Loading the table, please wait...",
             .AccessibleRole = QAccessible::StaticText},
            {.Name = "closeMark",
             .Kind = ControlKind::CaptionButton,
             .Left = 4440,
             .Top = 360,
             .Width = 255,
             .Height = 255,
             .ToolTip = "Close",
             .MaskColor = 0x000D00FF,
             .Picture = "buttons/xclose_normal",
             .PictureDown = "buttons/xclose_down",
             .AccessibleName = "Close"},
            {.Name = "playButton",
             .Kind = ControlKind::PictureButton,
             .Left = 600,
             .Top = 5160,
             .Width = 1500,
             .Height = 480,
             .Visible = false,
             .TabIndex = 0,
             .MaskColor = 0x00FFFF00,
             .Picture = "buttons/play_normal",
             .PictureDown = "buttons/play_down",
             .PictureFocus = "buttons/play_focus",
             .AccessibleName = "Play"},
            {.Name = "exitButton",
             .Kind = ControlKind::PictureButton,
             .Left = 3420,
             .Top = 5250,
             .Width = 1200,
             .Height = 375,
             .Visible = false,
             .TabIndex = 1,
             .MaskColor = 0x00FFFF00,
             .Picture = "buttons/exit_normal",
             .PictureDown = "buttons/exit_down",
             .PictureFocus = "buttons/exit_focus",
             .AccessibleName = "Exit"},
        }};
    return design;
}

SplashWindow::SplashWindow(const ScreenMetrics& metrics, const PictureSource& pictures,
                           std::string& settingsPath, InstanceHandle& instanceMutex, Clock& clock,
                           InstanceGuardCalls& guard)
    : Form(metrics), pictures_(pictures), settingsPath_(settingsPath),
      instanceMutex_(instanceMutex), clock_(clock), guard_(guard) {
    LoadDesign(SplashDesign(), pictures);
    ui_ = BindHandles(Controls());
    connect(ui_.play, &PictureButton::Click, this, [this] { Play(); });
    connect(ui_.exit, &PictureButton::Click, this, [this] { Exit(); });
    connect(ui_.closeMark, &CaptionButton::Click, this, [this] { Exit(); });
}

SplashWindow::Handles SplashWindow::BindHandles(const ControlCollection& controls) {
    return {.artwork = Bind<Image>(controls, "artwork"),
            .loadingStrip = Bind<Image>(controls, "loadingStrip"),
            .closeMark = Bind<CaptionButton>(controls, "closeMark"),
            .play = Bind<PictureButton>(controls, "playButton"),
            .exit = Bind<PictureButton>(controls, "exitButton")};
}

void SplashWindow::OnOpen() {
    RemoveTitleBar(*this);

    // Another copy of this user's game is running: end without showing
    // anything (the log says why); the other copy is left alone. Taking the
    // mark is the check, so two copies started together never both run. A
    // mark that cannot be made at all does not keep the game from running.
    bool heldElsewhere = false;
    instanceMutex_ = guard_.TakeInstanceMark(kInstanceMutexName, heldElsewhere);
    if (heldElsewhere) {
        qCWarning(logInstance) << "Kestrel is already running for this user; this copy ends";
        Close(CloseReason::Program);
        return;
    }

    settingsPath_ = SettingsFilePath();
    const GameChoice chosen = PeekChosenGame(settingsPath_);
    ShowWinLine(help::WinLine(*chosen.game, chosen.pays));

    // The controls keep their size in pixels on a screen that is not 96
    // dpi; then the artwork's place and the inside of the window become
    // exactly the artwork, whatever the density.
    if (NeedsScaling(Metrics()))
        ScaleSplashControls(*this);
    if (!ui_.artwork->Picture().isNull()) {
        const QSizeF px = ui_.artwork->Picture().deviceIndependentSize();
        QRectF art = TwipsGeometry(ui_.artwork, Metrics());
        art.setWidth(Metrics().ToTwipsX(px.width()));
        art.setHeight(Metrics().ToTwipsY(px.height()));
        SetTwipsGeometry(ui_.artwork, art, Metrics());
    }
    const QRectF art = TwipsGeometry(ui_.artwork, Metrics());
    SetWidth(Width() - ScaleWidth() + art.width());
    SetHeight(Height() - ScaleHeight() + art.height());

    CentreOnScreen(*this);

    show();
    QCoreApplication::instance()->installEventFilter(this);
    artwork_ = ArtworkSteps();
}

TimedSteps SplashWindow::ArtworkSteps() {
    co_await YieldToEvents();

    // Two to three seconds of artwork: until three boundaries of the wall
    // clock's seconds have passed, looked at in short steps. The player's
    // input meanwhile is held for the end of this time.
    const int64_t t0 = clock_.NowSeconds();
    while (clock_.NowSeconds() - t0 < 3)
        co_await Wait(kArtworkStepMs);

    QCoreApplication::instance()->removeEventFilter(this);
    ui_.play->setVisible(true);
    ui_.exit->setVisible(true);
    ReplayHeldInput();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (ShowingArtwork() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            heldInput_.emplace_back(static_cast<QInputEvent*>(event->clone()));
            return true;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, event);
}

void SplashWindow::ReplayHeldInput() {
    const auto held = std::move(heldInput_);
    heldInput_.clear();
    const QPointer<SplashWindow> alive(this);
    for (const auto& event : held) {
        if (!alive || !IsOpen())
            return; // a click closed the splash or started the table
        if (const auto* mouse = dynamic_cast<const QMouseEvent*>(event.get())) {
            // To whatever lies under the mouse now.
            const QPointF global = mouse->globalPosition();
            QWidget* target = childAt(mapFromGlobal(global.toPoint()));
            if (!target)
                target = this;
            QMouseEvent again(mouse->type(), target->mapFromGlobal(global), global, mouse->button(),
                              mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(target, &again);
        } else if (const auto* key = dynamic_cast<const QKeyEvent*>(event.get())) {
            QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(),
                            key->isAutoRepeat());
            QCoreApplication::sendEvent(focusWidget() ? focusWidget() : this, &again);
        }
    }
}

void SplashWindow::ShowWinLine(const QString& line) {
    Image* art = ui_.artwork;
    if (art->Picture().isNull() || line == QString::fromUtf8(art::kSplashWinLine))
        return;
    const QImage ground = pictures_(QStringLiteral("splash/winline_ground")).toImage();
    art->SetPicture(QPixmap::fromImage(
        art::SplashWithWinLine(art->Picture().toImage(), ground, line.toStdString())));
    ui::SetAccessibleDescription(
        art, line + QStringLiteral(". Five-card draw poker machine. Good luck!"));
}

void SplashWindow::OnClose() {
    QCoreApplication::instance()->removeEventFilter(this);
    artwork_.Abandon();
}

void SplashWindow::Play() {
    ui_.loadingStrip->setVisible(true);
    // Exit goes before Play: a focused button that is hidden hands the focus
    // on to the next one shown, and Exit is never to get it on its way out.
    ui_.closeMark->setVisible(false);
    ui_.exit->setVisible(false);
    ui_.play->setVisible(false);
    AnnouncerOf(this).Say(ui_.loadingStrip->accessibleName());
    ui_.artwork->setCursor(Qt::WaitCursor);
    ui_.loadingStrip->setCursor(Qt::WaitCursor);
    // The loading strip is painted before the table is built.
    clock_.Soon(this, [this] {
        if (loadTable_)
            loadTable_();
    });
}

void SplashWindow::Exit() {
    Close(CloseReason::Program);
}

} // namespace kestrel
