// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's control collection: every control of its design data, in
// declaration order, by name (and index for control arrays), with its type
// name and its position in twips.

#include "ui/FormDesign.h"
#include "ui/Units.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace kestrel::ui {

class Control {
  public:
    Control(QString name, int index, ControlKind kind, QObject* object, Control* container,
            const ScreenMetrics* metrics);

    const QString& Name() const { return name_; }
    int Index() const { return index_; } // -1 when not an array element
    ControlKind Kind() const { return kind_; }
    QString TypeName() const { return ui::TypeName(kind_); }
    QObject* Object() const { return object_; }
    QWidget* Widget() const; // null once the widget is gone
    Control* Container() const { return container_; }
    template <class T> T* As() const { return qobject_cast<T*>(object_.data()); }

    // Position and size in twips relative to the container. A control whose
    // widget is gone reads 0 and refuses to move (the setters return false
    // and change nothing).
    bool HasPosition() const { return Widget() != nullptr; }
    double Left() const { return Geometry().left(); }
    double Top() const { return Geometry().top(); }
    double Width() const { return Geometry().width(); }
    double Height() const { return Geometry().height(); }
    QRectF Geometry() const;
    bool Move(double left, double top);
    bool Move(double left, double top, double width, double height);
    bool SetLeft(double left);
    bool SetTop(double top);
    bool SetWidth(double width);
    bool SetHeight(double height);

    bool Visible() const;
    void SetVisible(bool visible);

  private:
    bool SetGeometry(const QRectF& twips);

    QString name_;
    int index_;
    ControlKind kind_;
    QPointer<QObject> object_;
    Control* container_;
    const ScreenMetrics* metrics_;
};

class ControlCollection {
  public:
    explicit ControlCollection(const ScreenMetrics& metrics) : metrics_(metrics) {}
    ControlCollection(const ControlCollection&) = delete;
    ControlCollection& operator=(const ControlCollection&) = delete;

    const ScreenMetrics& Metrics() const { return metrics_; }
    // The name of the window's design, for messages about its controls.
    const QString& WindowName() const { return windowName_; }
    void SetWindowName(const QString& name) { windowName_ = name; }

    Control& Add(QString name, int index, ControlKind kind, QObject* object, Control* container);

    // The control of that name (and array index); null when there is none.
    Control* Find(const QString& name, int index = -1) const;
    // The elements of a control array, by ascending index.
    std::vector<Control*> Array(const QString& name) const;
    // The typed object of a control; null when absent or of another kind.
    template <class T> T* Get(const QString& name, int index = -1) const {
        const Control* c = Find(name, index);
        return c ? c->As<T>() : nullptr;
    }

    size_t Count() const { return controls_.size(); }
    // Declaration order.
    auto begin() const { return controls_.begin(); }
    auto end() const { return controls_.end(); }

  private:
    ScreenMetrics metrics_;
    QString windowName_;
    std::vector<std::unique_ptr<Control>> controls_;
};

} // namespace kestrel::ui
