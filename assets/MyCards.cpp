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

size_t Deck(DeckColours colours) {
    return colours == DeckColours::Four ? 1 : 0;
}

// The faces whose pictures differ in four colours: the diamonds and clubs.
bool DiffersInFourColours(int k) {
    const Suit suit = Card{static_cast<uint8_t>(k)}.SuitOf();
    return suit == Suit::Diamonds || suit == Suit::Clubs;
}

} // namespace

MyCards::MyCards() {
    const size_t two = Deck(DeckColours::Two), four = Deck(DeckColours::Four);
    for (int k = 0; k < kMaxDeckCount; ++k) {
        const auto i = size_t(k);
        faces_[two][i] = Picture(QStringLiteral("cards/face_") + TwoDigits(k));
        hilites_[two][i] = Picture(QStringLiteral("cards/hilite_") + TwoDigits(k));
        const bool own = DiffersInFourColours(k);
        faces_[four][i] =
            own ? Picture(QStringLiteral("cards/fourcolour_face_") + TwoDigits(k)) : faces_[two][i];
        hilites_[four][i] = own ? Picture(QStringLiteral("cards/fourcolour_hilite_") + TwoDigits(k))
                                : hilites_[two][i];
    }
    for (int k = 0; k < 2; ++k)
        backs_[size_t(k)] = Picture(QStringLiteral("cards/back_") + QString::number(k));
}

const MyCards& MyCards::Instance() {
    static const MyCards store;
    return store;
}

const QPixmap& MyCards::Face(int k, DeckColours colours) const {
    return k >= 0 && k < kMaxDeckCount ? faces_[Deck(colours)][size_t(k)] : Null();
}

const QPixmap& MyCards::HiLite(int k, DeckColours colours) const {
    return k >= 0 && k < kMaxDeckCount ? hilites_[Deck(colours)][size_t(k)] : Null();
}

const QPixmap& MyCards::CardBack(int k) const {
    return k >= 0 && k < 2 ? backs_[size_t(k)] : Null();
}

} // namespace kestrel
