// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture the windows ask for exists with its exact size, and the
// pictures that are cut out by a see-through colour are cut cleanly.

#include "assets/Pictures.h"

#include "engine/Cards.h"
#include "tests/assets/PictureCheck.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kestrel::test {
namespace {

struct Sized {
    std::string name;
    int w, h;
};

void PrintTo(const Sized& s, std::ostream* os) {
    *os << s.name << " " << s.w << "x" << s.h;
}

// A card number 0..99 as two decimal digits: "07", "51".
std::string TwoDigits(int k) {
    return {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
}

std::vector<Sized> AllSizedPictures() {
    std::vector<Sized> all;
    for (int k = 0; k < kMaxDeckCount; ++k) {
        all.push_back({"cards/face_" + TwoDigits(k), 71, 96});
        all.push_back({"cards/hilite_" + TwoDigits(k), 71, 96});
    }
    // The four-colour deck's own faces: its diamonds and clubs.
    for (const char* ground : {"face", "hilite"})
        for (int k = 13; k < 39; ++k)
            all.push_back({std::string("cards/fourcolour_") + ground + "_" + TwoDigits(k), 71, 96});
    all.push_back({"cards/back_0", 71, 96});
    all.push_back({"cards/back_1", 71, 96});
    all.push_back({"table/skin", 511, 410});
    all.push_back({"table/hold", 33, 13});
    for (int n = 1; n <= 5; ++n)
        all.push_back({"table/klabel_" + std::to_string(n), 10, 12});
    all.push_back({"table/sound_on", 16, 16});
    all.push_back({"table/sound_off", 16, 16});
    for (int d = 0; d <= 9; ++d)
        all.push_back({"table/digit_" + std::to_string(d), 16, 22});
    all.push_back({"table/minus", 16, 22});
    all.push_back({"icons/caption", 16, 16});
    for (int n : {16, 32, 48, 64, 128, 256})
        all.push_back({"icons/app_" + std::to_string(n), n, n});
    all.push_back({"dialogs/options_skin", 440, 290});
    all.push_back({"dialogs/disp_skin", 300, 240});
    all.push_back({"dialogs/cardback_skin", 500, 270});
    all.push_back({"dialogs/suits_two_colours", 50, 28});
    all.push_back({"dialogs/suits_four_colours", 50, 28});
    all.push_back({"dialogs/game_skin", 460, 394});
    all.push_back({"dialogs/check_0", 11, 11});
    all.push_back({"dialogs/check_1", 11, 11});
    all.push_back({"dialogs/option_0", 10, 10});
    all.push_back({"dialogs/option_1", 10, 10});
    all.push_back({"dialogs/payoffs", 148, 138});
    all.push_back({"splash/splash", 344, 396});
    all.push_back({"splash/bottom", 344, 22});
    struct Button {
        const char* kind;
        int w, h;
        bool focus;
    };
    const Button buttons[] = {
        {"deal", 129, 40, true},   {"draw", 129, 40, true},   {"betup", 24, 22, true},
        {"betdown", 24, 22, true}, {"sound", 20, 20, true},   {"exit", 80, 25, true},
        {"options", 80, 25, true}, {"stats", 70, 21, true},   {"payoffs", 70, 21, true},
        {"play", 100, 32, true},   {"ok", 80, 25, true},      {"cancel", 80, 25, true},
        {"change", 71, 22, true},  {"min", 18, 16, false},    {"close", 18, 16, false},
        {"help", 20, 20, false},   {"xclose", 17, 17, false}, {"game", 80, 25, true},
        {"default", 80, 25, true},
    };
    for (const Button& b : buttons) {
        const std::string base = std::string("buttons/") + b.kind;
        all.push_back({base + "_normal", b.w, b.h});
        all.push_back({base + "_down", b.w, b.h});
        if (b.focus)
            all.push_back({base + "_focus", b.w, b.h});
    }
    return all;
}

std::string CaseName(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (c == '/')
            c = '_';
    return s;
}

QImage Load(const std::string& name) {
    return Picture(QString::fromStdString(name)).toImage().convertToFormat(QImage::Format_RGB32);
}

class PictureSize : public ::testing::TestWithParam<Sized> {};

TEST_P(PictureSize, ExistsWithItsSize) {
    const QPixmap pm = Picture(QString::fromStdString(GetParam().name));
    ASSERT_FALSE(pm.isNull()) << GetParam().name;
    EXPECT_EQ(pm.width(), GetParam().w);
    EXPECT_EQ(pm.height(), GetParam().h);
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureSize, ::testing::ValuesIn(AllSizedPictures()),
                         [](const auto& tc) { return CaseName(tc.param.name); });

TEST(Pictures, UnknownNamesGiveNullPixmaps) {
    for (const char* name : {"", "cards/face_54", "cards/face_0", "table/digit_10", "nonsense",
                             "cards/face_00.png", "../assets/cards/face_00", "buttons/min_focus"})
        EXPECT_TRUE(Picture(name).isNull()) << name;
}

TEST(Pictures, EveryCardPictureIsDifferent) {
    std::set<QByteArray> seen;
    for (const Sized& s : AllSizedPictures()) {
        if (s.name.rfind("cards/", 0) != 0)
            continue;
        const QImage img = Load(s.name);
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes).second) << s.name << " repeats another card";
    }
}

TEST(Pictures, ReadoutDigitsAndMinusAreAllDifferent) {
    std::set<QByteArray> seen;
    for (const char* n : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        const QImage img = Load(std::string("table/digit_") + n);
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    const QImage minus = Load("table/minus");
    seen.insert(QByteArray(reinterpret_cast<const char*>(minus.constBits()), minus.sizeInBytes()));
    EXPECT_EQ(seen.size(), 11u);
}

TEST(Pictures, NumberCardsAreInkedInTheirSuitColour) {
    for (int k = 0; k < 52; ++k) {
        const int rank = k % 13 + 1;
        if (rank > 10)
            continue; // court figures wear red robes whatever their suit
        const bool red = k / 13 == 1 || k / 13 == 3;
        EXPECT_EQ(HasRedInk(Load("cards/face_" + TwoDigits(k))), red) << "face " << k;
    }
}

// The four-colour deck prints its diamonds blue and its clubs green, plain
// and held, every rank (pips, index, the court card's mark and frame), with
// none of the two-colour deck's ink left on them, on the same grounds.
struct FourColourInk {
    const char* suit;
    int first; // the suit's ace
    QColor ink, twoColourInk;
};

void PrintTo(const FourColourInk& c, std::ostream* os) {
    *os << c.suit;
}

class FourColourFaces : public ::testing::TestWithParam<FourColourInk> {};

TEST_P(FourColourFaces, ArePrintedInTheirOwnInkOnly) {
    const FourColourInk& c = GetParam();
    for (int k = c.first; k < c.first + 13; ++k)
        for (const std::string ground : {"face", "hilite"}) {
            const QImage four = Load("cards/fourcolour_" + ground + "_" + TwoDigits(k));
            const QImage two = Load("cards/" + ground + "_" + TwoDigits(k));
            ASSERT_FALSE(four.isNull()) << ground << " " << k;
            EXPECT_GT(CountColour(four, c.ink), 0) << ground << " " << k;
            EXPECT_EQ(CountColour(four, c.twoColourInk), 0) << ground << " " << k;
            EXPECT_GT(CountColour(two, c.twoColourInk), 0) << ground << " " << k;
            EXPECT_EQ(four.pixelColor(40, 3), two.pixelColor(40, 3)) << ground << " " << k;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Suits, FourColourFaces,
    ::testing::Values(FourColourInk{"Diamonds", 13, QColor(22, 50, 224), QColor(206, 18, 38)},
                      FourColourInk{"Clubs", 26, QColor(8, 130, 84), QColor(18, 18, 24)}),
    [](const auto& tc) { return std::string(tc.param.suit); });

TEST(Pictures, HeldCardsHaveACyanGroundAndPlainCardsAWhiteOne) {
    for (int k = 0; k < kMaxDeckCount; ++k) {
        // Just inside the top edge, between the index and the middle.
        const QColor plain = Load("cards/face_" + TwoDigits(k)).pixelColor(40, 3);
        const QColor held = Load("cards/hilite_" + TwoDigits(k)).pixelColor(40, 3);
        EXPECT_EQ(plain, QColor(255, 255, 255)) << k;
        EXPECT_GT(held.blue(), 200) << k;
        EXPECT_GT(held.green(), 200) << k;
        EXPECT_LT(held.red(), 200) << k;
    }
}

TEST(Pictures, CardBacksAreABlueAndARedLatticeInAWhiteBorder) {
    const QImage blue = Load("cards/back_0"), red = Load("cards/back_1");
    EXPECT_EQ(blue.pixelColor(2, 48), QColor(255, 255, 255));
    EXPECT_EQ(red.pixelColor(2, 48), QColor(255, 255, 255));
    auto dominant = [](const QImage& img) {
        long r = 0, b = 0;
        for (int y = 10; y < 86; ++y)
            for (int x = 10; x < 61; ++x) {
                r += img.pixelColor(x, y).red();
                b += img.pixelColor(x, y).blue();
            }
        return b > r ? 'b' : 'r';
    };
    EXPECT_EQ(dominant(blue), 'b');
    EXPECT_EQ(dominant(red), 'r');
}

// ---- Result captions --------------------------------------------------------

class ResultCaption : public ::testing::TestWithParam<int> {};

bool ColumnLit(const QImage& img, int x) {
    for (int y = 0; y < img.height(); ++y)
        if (img.pixelColor(x, y).green() > 150)
            return true;
    return false;
}

TEST_P(ResultCaption, Is28HighAndExactlyAsWideAsItsText) {
    const QImage img = Load("table/result_" + std::to_string(GetParam()));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.height(), 28);
    EXPECT_GT(img.width(), 0);
    EXPECT_LE(img.width(), 352); // the caption area of the read-out strip
    // Lit dots in the first and the last column: no blank margin.
    EXPECT_TRUE(ColumnLit(img, 0) || ColumnLit(img, 1));
    EXPECT_TRUE(ColumnLit(img, img.width() - 1) || ColumnLit(img, img.width() - 2));
}

INSTANTIATE_TEST_SUITE_P(AllResults, ResultCaption, ::testing::Range(0, 10));

TEST(Pictures, LongerCaptionsAreWider) {
    // "FLUSH" < "STRAIGHT" < "STRAIGHT FLUSH"
    EXPECT_LT(Load("table/result_5").width(), Load("table/result_4").width());
    EXPECT_LT(Load("table/result_4").width(), Load("table/result_8").width());
}

// ---- See-through colours ----------------------------------------------------

struct Masked {
    std::string name;
    QColor mask;
};

std::vector<Masked> MaskedPictures() {
    std::vector<Masked> all;
    const QColor green(0, 128, 0), cyan(0, 255, 255), blue(0, 0, 255);
    for (const Sized& s : AllSizedPictures()) {
        if (s.name.rfind("cards/", 0) == 0)
            all.push_back({s.name, green});
        if (s.name.rfind("buttons/", 0) == 0) {
            QColor m = cyan;
            if (s.name.rfind("buttons/draw_", 0) == 0)
                m = QColor(4, 2, 4);
            if (s.name.rfind("buttons/min_", 0) == 0 || s.name.rfind("buttons/close_", 0) == 0)
                m = QColor(252, 2, 4);
            if (s.name.rfind("buttons/xclose_", 0) == 0)
                m = QColor(255, 0, 13);
            all.push_back({s.name, m});
        }
    }
    all.push_back({"table/hold", cyan});
    for (const char* skin : {"table/skin", "dialogs/options_skin", "dialogs/disp_skin",
                             "dialogs/cardback_skin", "dialogs/game_skin"})
        all.push_back({skin, blue});
    return all;
}

void PrintTo(const Masked& m, std::ostream* os) {
    *os << m.name << " mask " << m.mask.red() << "," << m.mask.green() << "," << m.mask.blue();
}

class MaskedPicture : public ::testing::TestWithParam<Masked> {};

TEST_P(MaskedPicture, HasNoFringeOfBlendedMaskColour) {
    const QImage img = Load(GetParam().name);
    ASSERT_FALSE(img.isNull());
    ASSERT_GT(CountColour(img, GetParam().mask), 0) << "no see-through pixel at all";
    const auto blend = FindMaskBlend(img, GetParam().mask);
    EXPECT_FALSE(blend.has_value()) << "blended edge pixel at " << blend->x() << "," << blend->y();
}

// Every see-through pixel belongs to the outside: none sits in the middle of
// the picture where it would punch a hole.
TEST_P(MaskedPicture, SeeThroughPixelsOnlyOutsideTheShape) {
    const QImage img = Load(GetParam().name);
    const auto hole = FindEnclosedColour(img, GetParam().mask);
    EXPECT_FALSE(hole.has_value())
        << "enclosed see-through pixel " << hole->x() << "," << hole->y();
    const QRgb m = GetParam().mask.rgb() & 0xffffff;
    const QPoint centre(img.width() / 2, img.height() / 2);
    EXPECT_NE(img.pixel(centre) & 0xffffff, m) << "the middle of the picture is see-through";
}

INSTANTIATE_TEST_SUITE_P(CutOut, MaskedPicture, ::testing::ValuesIn(MaskedPictures()),
                         [](const auto& tc) { return CaseName(tc.param.name); });

TEST(Pictures, CardsAndButtonsHaveSeeThroughCorners) {
    for (const Masked& m : MaskedPictures()) {
        if (m.name.find("skin") != std::string::npos || m.name == "table/hold")
            continue;
        const QImage img = Load(m.name);
        const int r = img.width() - 1, b = img.height() - 1;
        for (const QPoint& c : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
            EXPECT_EQ(img.pixel(c) & 0xffffff, m.mask.rgb() & 0xffffff)
                << m.name << " corner " << c.x() << "," << c.y();
    }
}

TEST(Pictures, CardCornersAreTheOnlySeeThroughPartOfACard) {
    for (const Sized& s : AllSizedPictures()) {
        if (s.name.rfind("cards/", 0) != 0)
            continue;
        const QImage img = Load(s.name);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if ((img.pixel(x, y) & 0xffffff) != 0x008000)
                    continue;
                const int dx = std::min(x, img.width() - 1 - x);
                const int dy = std::min(y, img.height() - 1 - y);
                ASSERT_TRUE(dx < 4 && dy < 4) << s.name << " see-through at " << x << "," << y;
            }
    }
}

// The skins are see-through only in the caption strip across the top, where
// the window's caption colour shows.
class SkinCaption : public ::testing::TestWithParam<std::string> {};

TEST_P(SkinCaption, IsSeeThroughOnlyInTheCaptionStrip) {
    const QImage img = Load(GetParam());
    const QRgb blue = 0x0000ff;
    int strip = 0;
    while (strip < img.height()) {
        bool full = true;
        for (int x = 0; x < img.width() && full; ++x)
            full = (img.pixel(x, strip) & 0xffffff) == blue;
        if (!full)
            break;
        ++strip;
    }
    EXPECT_GE(strip, 16);
    EXPECT_LE(strip, 32);
    EXPECT_EQ(CountColour(img, QColor(0, 0, 255)), strip * img.width())
        << "see-through pixels below the caption strip";
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinCaption,
                         ::testing::Values("table/skin", "dialogs/options_skin",
                                           "dialogs/disp_skin", "dialogs/cardback_skin",
                                           "dialogs/game_skin"),
                         [](const auto& tc) { return CaseName(tc.param); });

TEST(Pictures, PayTableIsGreenAndRedInkOnAWhiteGround) {
    const QImage img = Load("dialogs/payoffs");
    int white = 0, green = 0, red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const bool isGreen = c.green() > c.red() + 60 && c.green() > c.blue() + 60;
            const bool isRed = c.red() > c.green() + 100 && c.red() > c.blue() + 100;
            if (c == QColor(255, 255, 255))
                ++white;
            else if (isGreen && x < img.width() / 2)
                ++green;
            else if (isRed && x > img.width() * 2 / 3)
                ++red;
        }
    EXPECT_GT(white, img.width() * img.height() / 2);
    EXPECT_GT(green, 200); // nine hand names on the left
    EXPECT_GT(red, 100);   // nine ratios on the right
    for (const QPoint& c : {QPoint(0, 0), QPoint(147, 0), QPoint(0, 137), QPoint(147, 137)})
        EXPECT_EQ(img.pixelColor(c), QColor(255, 255, 255));
}

TEST(Pictures, ApplicationIconsHaveAClearGround) {
    for (const char* n : {"icons/caption", "icons/app_16", "icons/app_32", "icons/app_48",
                          "icons/app_64", "icons/app_128", "icons/app_256"}) {
        const QImage img = Picture(n).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(img.pixel(0, img.height() - 1)), 0) << n;
        EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255) << n;
    }
}

} // namespace
} // namespace kestrel::test
