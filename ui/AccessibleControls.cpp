// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessibleControls.h"

#include "ui/AccessibleText.h"
#include "ui/PictureButton.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <mutex>

namespace kestrel::ui {

namespace {

enum class Kind { Window, PictureButton, Picture, Frame };

bool IsPressRole(QAccessible::Role role) {
    return role == QAccessible::Button || role == QAccessible::CheckBox ||
           role == QAccessible::RadioButton;
}

// A left click in the middle of the widget, from the event loop: the press
// and the release go through the program's event filters like the player's.
void ClickSoon(QWidget* widget) {
    QTimer::singleShot(0, widget, [target = QPointer<QWidget>(widget)] {
        if (!target || !target->isVisible() || !target->isEnabled())
            return;
        const QPointF centre = QRectF(target->rect()).center();
        const QPointF global = target->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        if (!target)
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    });
}

QString ValueText(const QObject* control) {
    const std::optional<double> value = AccessibleValue(control);
    return value ? QString::number(*value) : QString();
}

// The value interface of a read-out: the number it shows, read only.
class ReadOnlyValue : public QAccessibleValueInterface {
  public:
    explicit ReadOnlyValue(const QObject* control) : control_(control) {}
    QVariant currentValue() const override { return Number(AccessibleValue(control_)); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return Number(AccessibleMaximum(control_)); }
    QVariant minimumValue() const override { return Number(AccessibleMinimum(control_)); }
    QVariant minimumStepSize() const override { return 1.0; }

  private:
    static QVariant Number(std::optional<double> v) { return v ? QVariant(*v) : QVariant(); }
    const QObject* control_;
};

// The interface of a window, picture, picture button or frame.
class WidgetAccessible : public QAccessibleWidget, public ReadOnlyValue {
  public:
    WidgetAccessible(QWidget* widget, Kind kind)
        : QAccessibleWidget(widget, QAccessible::Client), ReadOnlyValue(widget), kind_(kind) {}

    QAccessible::Role role() const override {
        if (const QAccessible::Role set = AccessibleRoleSet(widget()); set != QAccessible::NoRole)
            return set;
        switch (kind_) {
        case Kind::Window:
            return widget()->windowModality() == Qt::NonModal ? QAccessible::Window
                                                              : QAccessible::Dialog;
        case Kind::PictureButton:
            return QAccessible::Button;
        case Kind::Frame:
            return QAccessible::Grouping;
        case Kind::Picture:
            break;
        }
        return AccessibleChildren(widget()).isEmpty() ? QAccessible::Graphic : QAccessible::Pane;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const auto* button = qobject_cast<const PictureButtonBase*>(widget()))
            s.pressed = button->IsDown();
        if (const std::optional<bool> checked = AccessibleChecked(widget())) {
            s.checkable = true;
            s.checked = *checked;
        }
        return s;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Description: {
            const QString set = widget()->accessibleDescription();
            if (!set.isEmpty())
                return set;
            // A tooltip that only repeats the name is not read twice.
            const QString tip = widget()->toolTip();
            return tip == text(QAccessible::Name) ? QString() : tip;
        }
        case QAccessible::Value:
            return ValueText(widget());
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override {
        return static_cast<int>(AccessibleChildren(widget()).size());
    }
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> children = AccessibleChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        return static_cast<int>(AccessibleChildren(widget()).indexOf(child->object()));
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (Pressable())
                ClickSoon(widget());
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface && AccessibleValue(widget()))
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

  private:
    bool Pressable() const {
        const QWidget* w = widget();
        if (!w->isVisible() || !w->isEnabled() || kind_ == Kind::Window)
            return false;
        return kind_ == Kind::PictureButton || IsPressRole(role());
    }

    Kind kind_;
};

// The interface of a group of widgets seen as one.
class GroupAccessible : public QAccessibleObject, public ReadOnlyValue {
  public:
    explicit GroupAccessible(AccessibleGroup* group)
        : QAccessibleObject(group), ReadOnlyValue(group) {}

    AccessibleGroup* Group() const { return static_cast<AccessibleGroup*>(object()); }

    QWindow* window() const override {
        const auto* parent = qobject_cast<QWidget*>(Group()->parent());
        return parent ? parent->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Group()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return AccessibleName(Group());
        case QAccessible::Description:
            return AccessibleDescription(Group());
        case QAccessible::Value:
            return ValueText(Group());
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return Group()->Role(); }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !AnyMemberShown();
        return s;
    }
    // The members' places joined, on the screen.
    QRect rect() const override {
        QRect area;
        for (const QPointer<QWidget>& member : Group()->Members()) {
            if (member && member->isVisible())
                area |= QRect(member->mapToGlobal(QPoint(0, 0)), member->size());
        }
        return area;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface && AccessibleValue(Group()))
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

  private:
    bool AnyMemberShown() const {
        for (const QPointer<QWidget>& member : Group()->Members()) {
            if (member && member->isVisible())
                return true;
        }
        return false;
    }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (!object)
        return nullptr;
    if (className == QLatin1String("kestrel::ui::AccessibleGroup"))
        return new GroupAccessible(static_cast<AccessibleGroup*>(object));
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("kestrel::ui::Form"))
        return new WidgetAccessible(widget, Kind::Window);
    if (className == QLatin1String("kestrel::ui::PictureButtonBase"))
        return new WidgetAccessible(widget, Kind::PictureButton);
    if (className == QLatin1String("kestrel::ui::PictureSurface") ||
        className == QLatin1String("kestrel::ui::Image"))
        return new WidgetAccessible(widget, Kind::Picture);
    if (className == QLatin1String("kestrel::ui::Frame"))
        return new WidgetAccessible(widget, Kind::Frame);
    // Named with its news (Announcer.h).
    if (className == QLatin1String("kestrel::ui::Announcer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&MakeInterface); });
}

} // namespace kestrel::ui
