// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a control tells assistive technology (a screen reader, a braille
// display): its name, a description, its role, whether it is checked, a
// number it shows, and whether it is left out of the window's accessible
// tree. Everything the game shows is a picture, so the windows say in words
// what their pictures say.
//
// Every setter raises the matching accessibility event when (and only when)
// the value changes, so a screen reader hears of the change:
//
//   SetAccessibleName          QAccessible::NameChanged
//   SetAccessibleDescription   QAccessible::DescriptionChanged
//   SetAccessibleChecked       QAccessibleStateChangeEvent (checked)
//   SetAccessibleValue         QAccessibleValueChangeEvent
//
// A control is a widget or an AccessibleGroup. The roles, states and actions
// the picture controls and windows report are those of AccessibleControls.h.

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

namespace kestrel::ui {

void SetAccessibleName(QObject* control, const QString& name);
QString AccessibleName(const QObject* control);
void SetAccessibleDescription(QObject* control, const QString& description);
QString AccessibleDescription(const QObject* control);

// The role a control reports instead of the one of its kind (NoRole: that of
// its kind again).
void SetAccessibleRole(QObject* control, QAccessible::Role role);
// A role set with SetAccessibleRole; NoRole when none is.
QAccessible::Role AccessibleRoleSet(const QObject* control);

// Makes a control checkable (a toggle button, a choice) and sets whether it
// is checked.
void SetAccessibleChecked(QObject* control, bool checked);
// Whether the control is checked; nothing when it is not checkable.
std::optional<bool> AccessibleChecked(const QObject* control);

// The number a read-out shows, and the range it can show.
void SetAccessibleValue(QObject* control, double value);
void SetAccessibleRange(QObject* control, double minimum, double maximum);
std::optional<double> AccessibleValue(const QObject* control);
std::optional<double> AccessibleMinimum(const QObject* control);
std::optional<double> AccessibleMaximum(const QObject* control);

// Leaves a widget (and what it holds) out of its parent's accessible
// children: pictures that only decorate, or that repeat what another control
// already says (a hold mark, a key label, the label beside a check box).
void HideFromAccessibility(QWidget* control, bool hidden = true);
bool HiddenFromAccessibility(const QWidget* control);

// Raises an accessibility event about a control's state: the flags set in
// `changed` are those that changed.
void NotifyAccessibleState(QObject* control, const QAccessible::State& changed);

// Several widgets that together show one thing (the six places of the credit
// read-out): assistive technology sees one object in their stead, named and
// valued as a whole, where the first of them stands among its siblings. The
// group belongs to the widgets' parent; the widgets themselves are left out
// of the tree.
class AccessibleGroup : public QObject {
    Q_OBJECT
  public:
    AccessibleGroup(QWidget* parent, const QList<QWidget*>& members, QAccessible::Role role);

    const QList<QPointer<QWidget>>& Members() const { return members_; }
    QAccessible::Role Role() const { return role_; }

  private:
    QList<QPointer<QWidget>> members_;
    QAccessible::Role role_;
};

// The group a widget belongs to; null when none.
AccessibleGroup* GroupOf(const QWidget* member);

// What assistive technology sees as the children of `container`, in order:
// its child widgets that are not windows and not hidden from accessibility,
// with each group in the place of its first member.
QList<QObject*> AccessibleChildren(const QWidget* container);

} // namespace kestrel::ui
