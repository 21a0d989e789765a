// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Form.h"

#include "platform/SystemColors.h"
#include "ui/AccessibleControls.h"
#include "ui/AccessibleText.h"
#include "ui/FormLoader.h"
#include "ui/KeyReleaseGuard.h"
#include "ui/MouseInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>

namespace kestrel::ui {

Form::Form(const ScreenMetrics& metrics, QWidget* parent)
    : QWidget(parent, Qt::Window), controls_(metrics) {
    InstallAccessibleControls();
    GuardKeyReleases();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Form::~Form() {
    SetInterceptKeys(false);
}

void Form::LoadDesign(const FormDesign& design, const PictureSource& pictures) {
    setObjectName(design.Name);
    setWindowTitle(design.Caption);
    backColor_ = design.BackColor;
    if (!design.Icon.isEmpty() && pictures) {
        const QPixmap icon = pictures(design.Icon);
        if (!icon.isNull())
            setWindowIcon(QIcon(icon));
    }
    SetTwipsRect(QRectF(design.Left, design.Top, design.Width, design.Height));
    tabStops_ = LoadControls(design, this, controls_, pictures);
}

void Form::SetTwipsRect(const QRectF& twips) {
    geometry_ = twips;
    ApplyGeometry();
}

void Form::ApplyGeometry() {
    const QRect px = Metrics().ToPixels(geometry_);
    setGeometry(px.x(), px.y(), std::max(1, px.width()), std::max(1, px.height()));
}

void Form::SetLeft(double left) {
    SetTwipsRect(geometry_.translated(left - geometry_.left(), 0));
}
void Form::SetTop(double top) {
    SetTwipsRect(geometry_.translated(0, top - geometry_.top()));
}

void Form::SetWidth(double width) {
    QRectF g = geometry_;
    g.setWidth(width);
    SetTwipsRect(g);
}

void Form::SetHeight(double height) {
    QRectF g = geometry_;
    g.setHeight(height);
    SetTwipsRect(g);
}

void Form::Move(double left, double top) {
    QRectF g = geometry_;
    g.moveTo(left, top);
    SetTwipsRect(g);
}

void Form::SetBackColor(uint32_t color) {
    backColor_ = color;
    update();
}

void Form::SetBackgroundOutline(const QRegion& outline) {
    backgroundOutline_ = outline;
    update();
}

bool Form::Open() {
    if (unloaded_)
        return false;
    if (!loaded_) {
        loaded_ = true;
        const QPointer<Form> alive(this);
        OnOpen();
        if (!alive)
            return false;
    }
    return !unloaded_;
}

bool Form::Close(CloseReason reason) {
    if (unloaded_)
        return true;
    pendingReason_ = reason;
    const QPointer<Form> alive(this);
    close();
    if (!alive)
        return true;
    pendingReason_.reset();
    return unloaded_;
}

void Form::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    // A close that does not come through Unload comes from the window system.
    const CloseReason reason = pendingReason_.value_or(CloseReason::SystemMenu);
    bool keepOpen = false;
    OnCloseRequest(reason, keepOpen);
    if (keepOpen) {
        event->ignore();
        return;
    }
    OnClose();
    event->accept();
    unloaded_ = true;
    const QPointer<Form> alive(this);
    emit Closed();
    if (alive && finished_)
        std::exchange(finished_, nullptr)(result_);
}

void Form::Accept() {
    result_ = DialogResult::Accepted;
    Close(CloseReason::Program);
}

void Form::Reject() {
    result_ = DialogResult::Rejected;
    Close(CloseReason::Program);
}

void Form::ShowModal(QWidget* owner, std::function<void(DialogResult)> finished) {
    result_ = DialogResult::Rejected;
    if (!Open()) {
        if (finished)
            finished(result_);
        return;
    }
    if (owner && parentWidget() != owner) {
        const QRect keep = geometry();
        setParent(owner, windowFlags() | Qt::Window);
        setGeometry(keep);
    }
    finished_ = std::move(finished);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void Form::paintEvent(QPaintEvent*) {
    {
        QPainter painter(this);
        if (!backgroundOutline_.isEmpty())
            painter.setClipRegion(backgroundOutline_);
        painter.fillRect(rect(), ColorFromRef(backColor_));
    }
    OnPaint();
}

// Moved by the user or the window manager: the twips position follows.
void Form::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isWindow())
        return;
    const QRect expected = Metrics().ToPixels(geometry_);
    if (expected.topLeft() != pos())
        geometry_.moveTo(Metrics().ToTwipsX(x()), Metrics().ToTwipsY(y()));
}

namespace {

// One of a group of choices: an option button, or a picture read as one (a
// card back to choose).
bool IsChoice(const QObject* w) {
    return qobject_cast<const QRadioButton*>(w) ||
           (AccessibleRoleSet(w) == QAccessible::RadioButton && AccessibleChecked(w));
}

bool IsChosen(const QObject* w) {
    if (const auto* option = qobject_cast<const QRadioButton*>(w))
        return option->isChecked();
    return AccessibleChecked(w).value_or(false);
}

} // namespace

bool Form::IsTabStop(QWidget* w) const {
    if (!w->isVisibleTo(this) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    if (!IsChoice(w) || IsChosen(w))
        return true;
    // A choice not chosen is a stop only while its group has none chosen.
    for (QObject* sibling : w->parent()->children()) {
        if (IsChoice(sibling) && IsChosen(sibling))
            return false;
    }
    return true;
}

// Tab and Shift+Tab follow the design's tab order (QWidget::setTabOrder
// cannot be relied on to reorder neighbouring widgets in Qt 6.4).
bool Form::focusNextPrevChild(bool next) {
    const auto n = static_cast<long>(tabStops_.size());
    QWidget* current = focusWidget();
    long at = -1;
    for (long i = 0; i < n; ++i) {
        if (tabStops_[static_cast<size_t>(i)] == current)
            at = i;
    }
    if (n == 0 || (at < 0 && current))
        return QWidget::focusNextPrevChild(next);
    // With no stop focused, the first step lands on the first (or last) stop.
    const long start = at >= 0 ? at : (next ? n - 1 : 0);
    for (long step = 1; step <= n; ++step) {
        const long i = next ? (start + step) % n : (start - step + n) % n;
        QWidget* candidate = tabStops_[static_cast<size_t>(i)];
        // Tab leaves a group of choices, even from one that is not chosen.
        if (current && IsChoice(current) && IsChoice(candidate) &&
            candidate->parent() == current->parent())
            continue;
        if (IsTabStop(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void Form::SetInterceptKeys(bool on) {
    if (on == interceptKeys_)
        return;
    interceptKeys_ = on;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    // A key goes first to the focus widget (or the window itself when nothing
    // has the focus); copies passed on to parents are not seen twice.
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this)
        return false;
    if (target != (focusWidget() ? focusWidget() : this))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const QPointer<Form> alive(this);
    if (type == QEvent::KeyPress) {
        const bool keep = InterceptKeyPress(*key);
        return !alive || keep;
    }
    if (key->isAutoRepeat())
        return false;
    InterceptKeyRelease(*key);
    return !alive;
}

void Form::OnMouseDown(int, Qt::KeyboardModifiers, double, double) {}

void Form::mousePressEvent(QMouseEvent* event) {
    const MouseArgs a = MouseArgsFrom(*event, Metrics());
    OnMouseDown(a.Button, a.Shift, a.X, a.Y);
}

void Form::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace kestrel::ui
