// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the accessibility tests share: the accessible tree of a window read
// the way assistive technology reads it, and a log of every accessibility
// event the program raises.
//
// Qt delivers accessibility events only while assistive technology is
// listening; the tests run on the private desktop of a11y-start.sh, where the
// accessibility bus makes it listen (TestMain.cpp), and the log takes the
// events in place of the bus.

#include "tests/QStringPrint.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <ostream>
#include <vector>

namespace kestrel::access::test {

struct RecordedEvent {
    QAccessible::Event type;
    QPointer<QObject> object;
    QAccessible::State changed; // StateChanged: the flags that changed
    QVariant value;             // ValueChanged: the new value
};

class EventLog {
  public:
    // Installs the recorder in place of the accessibility bus.
    static void Install() { QAccessible::installUpdateHandler(&EventLog::Record); }
    static std::vector<RecordedEvent>& Events() {
        static std::vector<RecordedEvent> events;
        return events;
    }
    static void Clear() { Events().clear(); }
    // The events of one type about one object.
    static std::vector<RecordedEvent> Of(const QObject* object, QAccessible::Event type) {
        std::vector<RecordedEvent> found;
        for (const RecordedEvent& e : Events()) {
            if (e.object == object && e.type == type)
                found.push_back(e);
        }
        return found;
    }
    static int Count(const QObject* object, QAccessible::Event type) {
        return static_cast<int>(Of(object, type).size());
    }

  private:
    static void Record(QAccessibleEvent* event) {
        RecordedEvent e{event->type(), event->object(), {}, {}};
        if (event->type() == QAccessible::StateChanged)
            e.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (event->type() == QAccessible::ValueChanged)
            e.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        Events().push_back(e);
    }
};

inline QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

inline QString Name(QObject* object) {
    return Accessible(object)->text(QAccessible::Name);
}
inline QString Description(QObject* object) {
    return Accessible(object)->text(QAccessible::Description);
}

// Every object below `root` in the accessible tree, depth first, in order.
inline std::vector<QAccessibleInterface*> Descendants(QAccessibleInterface* root) {
    std::vector<QAccessibleInterface*> found;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child)
                continue;
            found.push_back(child);
            walk(child);
        }
    };
    walk(root);
    return found;
}

inline std::vector<QObject*> ObjectsInTree(QWidget* window) {
    std::vector<QObject*> objects;
    for (QAccessibleInterface* node : Descendants(Accessible(window)))
        objects.push_back(node->object());
    return objects;
}

inline bool InTree(QWidget* window, const QObject* object) {
    for (QObject* o : ObjectsInTree(window)) {
        if (o == object)
            return true;
    }
    return false;
}

// The objects of the window's tree with that name.
inline std::vector<QAccessibleInterface*> Named(QWidget* window, const QString& name) {
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* node : Descendants(Accessible(window))) {
        if (node->text(QAccessible::Name) == name)
            found.push_back(node);
    }
    return found;
}

inline bool Offers(QAccessibleInterface* node, const QString& action) {
    QAccessibleActionInterface* actions = node->actionInterface();
    return actions && actions->actionNames().contains(action);
}

// Presses a control through its accessible action and lets the click that
// follows happen.
inline void PressThroughAccessibility(QObject* control) {
    Accessible(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

} // namespace kestrel::access::test
