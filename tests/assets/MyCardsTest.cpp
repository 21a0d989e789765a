// SPDX-License-Identifier: GPL-3.0-or-later
// The card image store hands out the 52 faces and the joker's, their held
// versions, in two or four suit colours, and the two backs, and nothing for
// an index it does not have.

#include "assets/MyCards.h"

#include "assets/Pictures.h"
#include "engine/Cards.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

bool SamePixels(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_RGB32) ==
           b.toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(MyCards, HoldsEveryFaceOfTheTwoJokerDeckItsHeldFaceAndTwoBacks) {
    const MyCards& store = MyCards::Instance();
    for (int k = 0; k < kMaxDeckCount; ++k) {
        const QString n = QString::number(k).rightJustified(2, '0');
        ASSERT_FALSE(store.Face(k).isNull()) << k;
        ASSERT_FALSE(store.HiLite(k).isNull()) << k;
        EXPECT_EQ(store.Face(k).size(), QSize(71, 96));
        EXPECT_EQ(store.HiLite(k).size(), QSize(71, 96));
        EXPECT_TRUE(SamePixels(store.Face(k), Picture("cards/face_" + n))) << k;
        EXPECT_TRUE(SamePixels(store.HiLite(k), Picture("cards/hilite_" + n))) << k;
        EXPECT_FALSE(SamePixels(store.Face(k), store.HiLite(k))) << k;
    }
    for (int k = 0; k < 2; ++k) {
        ASSERT_FALSE(store.CardBack(k).isNull());
        EXPECT_TRUE(SamePixels(store.CardBack(k), Picture("cards/back_" + QString::number(k))));
    }
}

// In four colours the diamonds and clubs are their own pictures, plain and
// held; the spades, hearts and joker are the two-colour deck's.
TEST(MyCards, GivesTheFourColourDecksOwnDiamondsAndClubs) {
    const MyCards& store = MyCards::Instance();
    for (int k = 0; k < kMaxDeckCount; ++k) {
        const QString n = QString::number(k).rightJustified(2, '0');
        const Suit suit = Card{static_cast<uint8_t>(k)}.SuitOf();
        const bool own = suit == Suit::Diamonds || suit == Suit::Clubs;
        const QPixmap& face = store.Face(k, DeckColours::Four);
        const QPixmap& held = store.HiLite(k, DeckColours::Four);
        ASSERT_FALSE(face.isNull()) << k;
        ASSERT_FALSE(held.isNull()) << k;
        EXPECT_TRUE(SamePixels(store.Face(k, DeckColours::Two), store.Face(k))) << k;
        EXPECT_TRUE(SamePixels(store.HiLite(k, DeckColours::Two), store.HiLite(k))) << k;
        if (own) {
            EXPECT_TRUE(SamePixels(face, Picture("cards/fourcolour_face_" + n))) << k;
            EXPECT_TRUE(SamePixels(held, Picture("cards/fourcolour_hilite_" + n))) << k;
            EXPECT_FALSE(SamePixels(face, store.Face(k))) << k;
            EXPECT_FALSE(SamePixels(held, store.HiLite(k))) << k;
        } else {
            EXPECT_TRUE(SamePixels(face, store.Face(k))) << k;
            EXPECT_TRUE(SamePixels(held, store.HiLite(k))) << k;
        }
        EXPECT_FALSE(SamePixels(face, held)) << k;
    }
    for (int k : {-1, kMaxDeckCount}) {
        EXPECT_TRUE(store.Face(k, DeckColours::Four).isNull()) << k;
        EXPECT_TRUE(store.HiLite(k, DeckColours::Four).isNull()) << k;
    }
}

class JokerPictures : public ::testing::TestWithParam<int> {};

// Each joker's pictures differ from every other face's, the other joker's
// included, so the two jokers of a hand can be told apart.
TEST_P(JokerPictures, DifferFromEveryOtherFace) {
    const MyCards& store = MyCards::Instance();
    const int jokerIndex = GetParam();
    const QPixmap& joker = store.Face(jokerIndex);
    const QPixmap& held = store.HiLite(jokerIndex);
    ASSERT_FALSE(joker.isNull());
    ASSERT_FALSE(held.isNull());
    for (int k = 0; k < kMaxDeckCount; ++k) {
        if (k == jokerIndex)
            continue;
        EXPECT_FALSE(SamePixels(joker, store.Face(k))) << k;
        EXPECT_FALSE(SamePixels(joker, store.HiLite(k))) << k;
        EXPECT_FALSE(SamePixels(held, store.Face(k))) << k;
        EXPECT_FALSE(SamePixels(held, store.HiLite(k))) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(BothJokers, JokerPictures,
                         ::testing::Values(kJokerIndex, kSecondJokerIndex));

struct OutOfRange {
    const char* array;
    int index;
};

void PrintTo(const OutOfRange& o, std::ostream* os) {
    *os << o.array << "(" << o.index << ")";
}

class MyCardsOutOfRange : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(MyCardsOutOfRange, GivesANullPicture) {
    const MyCards store;
    const std::string a = GetParam().array;
    const int k = GetParam().index;
    const QPixmap& p = a == "Face"     ? store.Face(k)
                       : a == "HiLite" ? store.HiLite(k)
                                       : store.CardBack(k);
    EXPECT_TRUE(p.isNull());
}

INSTANTIATE_TEST_SUITE_P(Indices, MyCardsOutOfRange,
                         ::testing::Values(OutOfRange{"Face", -1}, OutOfRange{"Face", 54},
                                           OutOfRange{"HiLite", -1}, OutOfRange{"HiLite", 54},
                                           OutOfRange{"CardBack", -1}, OutOfRange{"CardBack", 2},
                                           OutOfRange{"CardBack", 7}, OutOfRange{"Face", 1 << 20}),
                         [](const auto& tc) {
                             return std::string(tc.param.array) + "_" +
                                    (tc.param.index < 0 ? "minus" : "") +
                                    std::to_string(std::abs(tc.param.index));
                         });

} // namespace
} // namespace kestrel::test
