// SPDX-License-Identifier: GPL-3.0-or-later
// Every result caption of every game has its dot-matrix picture at both
// densities, found by its text, showing exactly that text and fitting the
// table's caption area.

#include "assets/Pictures.h"
#include "assets/art/CaptionNames.h"
#include "assets/art/PixelFont.h"
#include "engine/Game.h"
#include "table/TableDesign.h"

#include <QImage>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kestrel::test {
namespace {

struct NameCase {
    std::string_view caption;
    const char* picture;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.caption << "\" -> " << c.picture;
}

class CaptionPictureNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CaptionPictureNames, IsTheStablePictureNameOfTheText) {
    EXPECT_EQ(CaptionPictureName(GetParam().caption), QString(GetParam().picture));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaptionPictureNames,
    ::testing::Values(NameCase{"YOU LOSE", "table/result_0"},
                      NameCase{"HIGH PAIR", "table/result_1"},
                      NameCase{"ROYAL FLUSH", "table/result_9"},
                      NameCase{"FOUR ACES", "table/caption_four_aces"},
                      NameCase{"JACKS OR BETTER", "table/caption_jacks_or_better"},
                      NameCase{"FOUR 2S-4S", "table/caption_four_2s_4s"},
                      NameCase{"FOUR 2S-4S + A-4", "table/caption_four_2s_4s_plus_a_4"},
                      NameCase{"FOUR ACES + 2-4", "table/caption_four_aces_plus_2_4"},
                      NameCase{"FOUR 2S-10S", "table/caption_four_2s_10s"},
                      NameCase{"FOUR JACKS-KINGS", "table/caption_four_jacks_kings"},
                      NameCase{"royal flush", "table/caption_royal_flush"}, NameCase{"", ""},
                      NameCase{" - ", ""}));

struct GameCaption {
    std::string_view game;
    int category;
    std::string_view caption;
};

void PrintTo(const GameCaption& c, std::ostream* os) {
    *os << c.game << " " << c.category << " \"" << c.caption << '"';
}

std::vector<GameCaption> EveryCaption() {
    std::vector<GameCaption> all;
    for (const Game& game : kGames)
        for (int c = 0; c < game.CategoryCount(); ++c)
            all.push_back({game.key, c, game.categories[size_t(c)].caption});
    return all;
}

QImage PictureImage(const QString& name, int density) {
    return PictureAtDensity(name, density).toImage().convertToFormat(QImage::Format_RGB32);
}

// The read-out's lights, one a column of 4 pixels and a row of 4: lit where
// the middle of the light is bright green.
art::Bitmap LitDots(const QImage& caption) {
    art::Bitmap dots((caption.width() + 1) / 4, 7);
    for (int r = 0; r < dots.h; ++r)
        for (int c = 0; c < dots.w; ++c)
            dots.set(c, r, caption.pixelColor(4 * c + 1, 4 * r + 1).green() > 150);
    return dots;
}

bool ColumnEmpty(const art::Bitmap& b, int x) {
    for (int y = 0; y < b.h; ++y)
        if (b.at(x, y))
            return false;
    return true;
}

// The letters the lights spell, as runs of lit columns: letters are one dark
// column apart, or two beside a glyph with a dark column of its own at a
// side (the 1); words, a space between them, at least three. No glyph a
// caption uses has a dark column inside it.
std::vector<std::vector<art::Bitmap>> Words(const art::Bitmap& dots) {
    std::vector<std::vector<art::Bitmap>> words;
    int dark = 3;
    for (int x = 0; x < dots.w;) {
        if (ColumnEmpty(dots, x)) {
            ++dark;
            ++x;
            continue;
        }
        int end = x;
        while (end < dots.w && !ColumnEmpty(dots, end))
            ++end;
        art::Bitmap letter(end - x, 7);
        for (int y = 0; y < 7; ++y)
            for (int i = x; i < end; ++i)
                letter.set(i - x, y, dots.at(i, y));
        if (dark > 2 || words.empty())
            words.emplace_back();
        words.back().push_back(letter);
        dark = 0;
        x = end;
    }
    return words;
}

// A glyph without the dark columns at its sides.
art::Bitmap Trimmed(const art::Bitmap& glyph) {
    int left = 0;
    int right = glyph.w;
    while (left < right && ColumnEmpty(glyph, left))
        ++left;
    while (right > left && ColumnEmpty(glyph, right - 1))
        --right;
    art::Bitmap trimmed(right - left, glyph.h);
    for (int y = 0; y < glyph.h; ++y)
        for (int x = left; x < right; ++x)
            trimmed.set(x - left, y, glyph.at(x, y));
    return trimmed;
}

bool SameBits(const art::Bitmap& a, const art::Bitmap& b) {
    if (a.w != b.w)
        return false;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

class CaptionPicture : public ::testing::TestWithParam<GameCaption> {};

TEST_P(CaptionPicture, ExistsAtBothDensitiesAndFitsTheCaptionArea) {
    const QString name = CaptionPictureName(GetParam().caption);
    const QImage one = PictureImage(name, 1), two = PictureImage(name, 2);
    ASSERT_FALSE(one.isNull()) << name.toStdString();
    ASSERT_FALSE(two.isNull()) << name.toStdString() << "@2x";
    EXPECT_EQ(one.height(), 28);
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_LE(one.width() * 15, table::kCaptionAreaWidth) << one.width() << " pixels";
}

TEST_P(CaptionPicture, SpellsItsTextLetterForLetter) {
    const QImage one = PictureImage(CaptionPictureName(GetParam().caption), 1);
    ASSERT_FALSE(one.isNull());
    const auto words = Words(LitDots(one));
    std::vector<std::string> expected;
    for (size_t at = 0; at < GetParam().caption.size();) {
        const size_t end = std::min(GetParam().caption.find(' ', at), GetParam().caption.size());
        if (end > at)
            expected.emplace_back(GetParam().caption.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(words.size(), expected.size());
    for (size_t w = 0; w < words.size(); ++w) {
        ASSERT_EQ(words[w].size(), expected[w].size()) << "word " << expected[w];
        for (size_t i = 0; i < expected[w].size(); ++i) {
            const std::string letter(1, expected[w][i]);
            EXPECT_TRUE(SameBits(words[w][i], Trimmed(art::Text5x7(letter))) ||
                        SameBits(words[w][i], Trimmed(art::Text5x7(letter, {.narrow = true}))))
                << "letter " << i << " of " << expected[w];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, CaptionPicture, ::testing::ValuesIn(EveryCaption()),
                         [](const auto& tc) {
                             std::string n = std::string(tc.param.game) + "_" +
                                             std::to_string(tc.param.category);
                             for (char& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

TEST(CaptionPictures, DifferentTextsHaveDifferentNamesAndPictures) {
    std::map<QString, std::string_view> textOf;
    std::map<QByteArray, QString> pictureOf;
    for (const GameCaption& c : EveryCaption()) {
        const QString name = CaptionPictureName(c.caption);
        const auto [seen, fresh] = textOf.emplace(name, c.caption);
        EXPECT_EQ(seen->second, c.caption) << name.toStdString() << " names two texts";
        if (!fresh)
            continue;
        const QImage img = PictureImage(name, 1);
        const QByteArray bits(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        const auto [same, added] = pictureOf.emplace(bits, name);
        EXPECT_TRUE(added) << name.toStdString() << " looks like " << same->second.toStdString();
    }
}

} // namespace
} // namespace kestrel::test
