// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ControlCollection.h"

#include <QWidget>
#include <algorithm>

namespace kestrel::ui {

QString TypeName(ControlKind kind) {
    switch (kind) {
    case ControlKind::TransparentPicture:
        return QStringLiteral("TransparentPicture");
    case ControlKind::PictureButton:
        return QStringLiteral("PictureButton");
    case ControlKind::CaptionButton:
        return QStringLiteral("CaptionButton");
    case ControlKind::Shape:
        return QStringLiteral("Shape");
    case ControlKind::Label:
        return QStringLiteral("Label");
    case ControlKind::Image:
        return QStringLiteral("Image");
    case ControlKind::CheckBox:
        return QStringLiteral("CheckBox");
    case ControlKind::OptionButton:
        return QStringLiteral("OptionButton");
    case ControlKind::Frame:
        return QStringLiteral("Frame");
    case ControlKind::TextBox:
        return QStringLiteral("TextBox");
    case ControlKind::ComboBox:
        return QStringLiteral("ComboBox");
    }
    return {};
}

Control::Control(QString name, int index, ControlKind kind, QObject* object, Control* container,
                 const ScreenMetrics* metrics)
    : name_(std::move(name)), index_(index), kind_(kind), object_(object), container_(container),
      metrics_(metrics) {}

QWidget* Control::Widget() const {
    return qobject_cast<QWidget*>(object_.data());
}

QRectF Control::Geometry() const {
    const QWidget* w = Widget();
    return w ? TwipsGeometry(w, *metrics_) : QRectF();
}

bool Control::SetGeometry(const QRectF& twips) {
    QWidget* w = Widget();
    if (!w)
        return false;
    SetTwipsGeometry(w, twips, *metrics_);
    return true;
}

bool Control::Move(double left, double top) {
    QRectF g = Geometry();
    g.moveTo(left, top);
    return SetGeometry(g);
}

bool Control::Move(double left, double top, double width, double height) {
    return SetGeometry(QRectF(left, top, width, height));
}

bool Control::SetLeft(double left) {
    return Move(left, Top());
}
bool Control::SetTop(double top) {
    return Move(Left(), top);
}

bool Control::SetWidth(double width) {
    QRectF g = Geometry();
    g.setWidth(width);
    return SetGeometry(g);
}

bool Control::SetHeight(double height) {
    QRectF g = Geometry();
    g.setHeight(height);
    return SetGeometry(g);
}

bool Control::Visible() const {
    const QWidget* w = Widget();
    return w && !w->isHidden();
}

void Control::SetVisible(bool visible) {
    if (QWidget* w = Widget())
        w->setVisible(visible);
}

Control& ControlCollection::Add(QString name, int index, ControlKind kind, QObject* object,
                                Control* container) {
    controls_.push_back(
        std::make_unique<Control>(std::move(name), index, kind, object, container, &metrics_));
    return *controls_.back();
}

Control* ControlCollection::Find(const QString& name, int index) const {
    for (const auto& c : controls_) {
        if (c->Index() == index && c->Name() == name)
            return c.get();
    }
    return nullptr;
}

std::vector<Control*> ControlCollection::Array(const QString& name) const {
    std::vector<Control*> elements;
    for (const auto& c : controls_) {
        if (c->Name() == name && c->Index() >= 0)
            elements.push_back(c.get());
    }
    std::sort(elements.begin(), elements.end(),
              [](const Control* a, const Control* b) { return a->Index() < b->Index(); });
    return elements;
}

} // namespace kestrel::ui
