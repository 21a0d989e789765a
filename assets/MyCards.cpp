// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/MyCards.h"

#include "assets/Pictures.h"

namespace kestrel {
namespace {

QString TwoDigits(int k) {
    return QString::number(k).rightJustified(2, QLatin1Char('0'));
}

const QPixmap& Null() {
    static const QPixmap none;
    return none;
}

} // namespace

MyCards::MyCards() {
    for (int k = 0; k < kMaxDeckCount; ++k) {
        faces_[size_t(k)] = Picture(QStringLiteral("cards/face_") + TwoDigits(k));
        hilites_[size_t(k)] = Picture(QStringLiteral("cards/hilite_") + TwoDigits(k));
    }
    for (int k = 0; k < 2; ++k)
        backs_[size_t(k)] = Picture(QStringLiteral("cards/back_") + QString::number(k));
}

const MyCards& MyCards::Instance() {
    static const MyCards store;
    return store;
}

const QPixmap& MyCards::Face(int k) const {
    return k >= 0 && k < kMaxDeckCount ? faces_[size_t(k)] : Null();
}

const QPixmap& MyCards::HiLite(int k) const {
    return k >= 0 && k < kMaxDeckCount ? hilites_[size_t(k)] : Null();
}

const QPixmap& MyCards::CardBack(int k) const {
    return k >= 0 && k < 2 ? backs_[size_t(k)] : Null();
}

} // namespace kestrel
