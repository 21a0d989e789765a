// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pictures made in code for the widget tests, and the mouse events the
// tests send.

#include "ui/FormDesign.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <map>

namespace kestrel::ui::test {

// A w x h picture of one colour.
inline QPixmap Solid(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// A w x h picture whose left half is `mask` and right half `colour`.
inline QPixmap HalfMasked(int w, int h, QColor mask, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h, mask);
    p.end();
    return QPixmap::fromImage(image);
}

// A picture source over named pictures; unknown names give a null picture.
inline PictureSource Source(std::map<QString, QPixmap> pictures) {
    return [pictures = std::move(pictures)](const QString& name) {
        const auto it = pictures.find(name);
        return it == pictures.end() ? QPixmap() : it->second;
    };
}

// Sends one mouse event straight to a widget.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, mods);
    QApplication::sendEvent(w, &event);
}

inline void Press(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = {}) {
    SendMouse(w, QEvent::MouseButtonPress, pos, b, b, mods);
}
inline void DoubleClickPress(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonDblClick, pos, b, b);
}
inline void MoveHeld(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}
inline void Release(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton,
                    Qt::KeyboardModifiers mods = {}) {
    SendMouse(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton, mods);
}

} // namespace kestrel::ui::test
