// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessibleText.h"

#include "ui/AccessibleControls.h"

#include <QAccessibleEvent>
#include <QVariant>
#include <QWidget>

namespace kestrel::ui {

namespace {

// Where the values live on a control that Qt has no place for.
constexpr const char* kNameProperty = "kestrelAccessibleName";
constexpr const char* kDescriptionProperty = "kestrelAccessibleDescription";
constexpr const char* kRoleProperty = "kestrelAccessibleRole";
constexpr const char* kCheckedProperty = "kestrelAccessibleChecked";
constexpr const char* kValueProperty = "kestrelAccessibleValue";
constexpr const char* kMinimumProperty = "kestrelAccessibleMinimum";
constexpr const char* kMaximumProperty = "kestrelAccessibleMaximum";
constexpr const char* kHiddenProperty = "kestrelAccessibleHidden";
constexpr const char* kGroupProperty = "kestrelAccessibleGroup";

void Raise(QObject* control, QAccessible::Event type) {
    QAccessibleEvent event(control, type);
    QAccessible::updateAccessibility(&event);
}

std::optional<double> NumberProperty(const QObject* control, const char* name) {
    const QVariant v = control->property(name);
    if (!v.isValid())
        return std::nullopt;
    return v.toDouble();
}

} // namespace

void SetAccessibleName(QObject* control, const QString& name) {
    if (!control || AccessibleName(control) == name)
        return;
    if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setAccessibleName(name); // raises NameChanged itself
        return;
    }
    control->setProperty(kNameProperty, name);
    Raise(control, QAccessible::NameChanged);
}

QString AccessibleName(const QObject* control) {
    if (const auto* widget = qobject_cast<const QWidget*>(control))
        return widget->accessibleName();
    return control ? control->property(kNameProperty).toString() : QString();
}

void SetAccessibleDescription(QObject* control, const QString& description) {
    if (!control || AccessibleDescription(control) == description)
        return;
    if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setAccessibleDescription(description); // raises DescriptionChanged itself
        return;
    }
    control->setProperty(kDescriptionProperty, description);
    Raise(control, QAccessible::DescriptionChanged);
}

QString AccessibleDescription(const QObject* control) {
    if (const auto* widget = qobject_cast<const QWidget*>(control))
        return widget->accessibleDescription();
    return control ? control->property(kDescriptionProperty).toString() : QString();
}

void SetAccessibleRole(QObject* control, QAccessible::Role role) {
    if (control)
        control->setProperty(kRoleProperty, role == QAccessible::NoRole
                                                ? QVariant()
                                                : QVariant(static_cast<int>(role)));
}

QAccessible::Role AccessibleRoleSet(const QObject* control) {
    const QVariant v = control ? control->property(kRoleProperty) : QVariant();
    return v.isValid() ? static_cast<QAccessible::Role>(v.toInt()) : QAccessible::NoRole;
}

void SetAccessibleChecked(QObject* control, bool checked) {
    if (!control)
        return;
    const std::optional<bool> was = AccessibleChecked(control);
    if (was == checked)
        return;
    control->setProperty(kCheckedProperty, checked);
    QAccessible::State changed;
    changed.checkable = !was.has_value();
    changed.checked = was.value_or(false) != checked;
    NotifyAccessibleState(control, changed);
}

std::optional<bool> AccessibleChecked(const QObject* control) {
    const QVariant v = control ? control->property(kCheckedProperty) : QVariant();
    if (!v.isValid())
        return std::nullopt;
    return v.toBool();
}

void SetAccessibleValue(QObject* control, double value) {
    if (!control || AccessibleValue(control) == value)
        return;
    control->setProperty(kValueProperty, value);
    QAccessibleValueChangeEvent event(control, value);
    QAccessible::updateAccessibility(&event);
}

void SetAccessibleRange(QObject* control, double minimum, double maximum) {
    if (!control)
        return;
    control->setProperty(kMinimumProperty, minimum);
    control->setProperty(kMaximumProperty, maximum);
}

std::optional<double> AccessibleValue(const QObject* control) {
    return control ? NumberProperty(control, kValueProperty) : std::nullopt;
}

std::optional<double> AccessibleMinimum(const QObject* control) {
    return control ? NumberProperty(control, kMinimumProperty) : std::nullopt;
}

std::optional<double> AccessibleMaximum(const QObject* control) {
    return control ? NumberProperty(control, kMaximumProperty) : std::nullopt;
}

void HideFromAccessibility(QWidget* control, bool hidden) {
    if (control)
        control->setProperty(kHiddenProperty, hidden ? QVariant(true) : QVariant());
}

bool HiddenFromAccessibility(const QWidget* control) {
    return control && control->property(kHiddenProperty).toBool();
}

void NotifyAccessibleState(QObject* control, const QAccessible::State& changed) {
    if (!control)
        return;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

// ---- groups ------------------------------------------------------------------

AccessibleGroup::AccessibleGroup(QWidget* parent, const QList<QWidget*>& members,
                                 QAccessible::Role role)
    : QObject(parent), role_(role) {
    InstallAccessibleControls();
    for (QWidget* member : members) {
        if (!member)
            continue;
        members_.append(member);
        member->setProperty(kGroupProperty, QVariant::fromValue<QObject*>(this));
    }
}

AccessibleGroup* GroupOf(const QWidget* member) {
    if (!member)
        return nullptr;
    return qobject_cast<AccessibleGroup*>(member->property(kGroupProperty).value<QObject*>());
}

QList<QObject*> AccessibleChildren(const QWidget* container) {
    QList<QObject*> children;
    if (!container)
        return children;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (AccessibleGroup* group = GroupOf(widget); group && group->parent() == container) {
            if (!children.contains(group))
                children.append(group);
            continue;
        }
        if (!HiddenFromAccessibility(widget))
            children.append(widget);
    }
    return children;
}

} // namespace kestrel::ui
