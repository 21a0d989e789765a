// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture has a twin drawn at twice the density for screens at 200 %:
// name@2x.png beside name.png, and both are in the resource list the program
// is built from. A twin is exactly twice as wide and high, see-through where
// its original is (and its see-through edges as crisp), keeps to the colours
// its kind of picture allows, lines up with its original, and is drawn at its
// size rather than blown up pixel by pixel.

#include "engine/Cards.h"
#include "tests/assets/PictureCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kestrel::test {
namespace {

const QString kPictures = QStringLiteral(KESTREL_ASSETS_DIR "/pictures/");

// The files pictures.qrc lists, relative to pictures/.
std::set<QString> ListedFiles() {
    QFile f(kPictures + "pictures.qrc");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression file("<file>([^<]+)</file>");
    std::set<QString> out;
    for (auto it = file.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        out.insert(it.next().captured(1));
    return out;
}

std::set<QString> PngFilesOnDisk() {
    std::set<QString> out;
    QDirIterator it(kPictures, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.insert(QDir(kPictures).relativeFilePath(it.next()));
    return out;
}

// Names of the pictures for ordinary screens as the program asks for them.
std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (const QString& f : ListedFiles())
        if (!f.endsWith("@2x.png"))
            names.push_back(f.chopped(4).toStdString());
    return names;
}

// The picture or its twin, in device pixels.
QImage Load(const std::string& name, bool twin) {
    QImage img(kPictures + QString::fromStdString(name) + (twin ? "@2x.png" : ".png"));
    img = img.convertToFormat(QImage::Format_ARGB32);
    img.setDevicePixelRatio(1);
    return img;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// What the windows show through in a picture: the pixels of its exact mask
// colour, or for pictures with their own alpha the fully transparent ones.
// Most pictures are cut out along an outline by it, the cards, buttons and
// hold mark with a rim of one colour all round; the pay table's white
// ground is left out round and inside its letters.
struct SeeThrough {
    enum Kind { None, Outline, Ground, Alpha } kind = None;
    QColor mask;
    bool rim = false;
    bool operator()(QRgb p) const {
        return kind == Alpha ? qAlpha(p) == 0 : (p & 0xffffff) == (mask.rgb() & 0xffffff);
    }
    // Nothing of the see-through shows in it.
    bool Solid(QRgb p) const { return kind == Alpha ? qAlpha(p) == 255 : !(*this)(p); }
};

SeeThrough SeeThroughOf(const std::string& name) {
    auto outline = [](int r, int g, int b) {
        return SeeThrough{SeeThrough::Outline, QColor(r, g, b), true};
    };
    if (StartsWith(name, "cards/"))
        return outline(0, 128, 0);
    if (StartsWith(name, "buttons/draw_"))
        return outline(4, 2, 4);
    if (StartsWith(name, "buttons/min_") || StartsWith(name, "buttons/close_"))
        return outline(252, 2, 4);
    if (StartsWith(name, "buttons/xclose_"))
        return outline(255, 0, 13);
    if (StartsWith(name, "buttons/") || name == "table/hold")
        return outline(0, 255, 255);
    if (name == "table/skin" || (StartsWith(name, "dialogs/") && name.ends_with("_skin")))
        return SeeThrough{SeeThrough::Outline, QColor(0, 0, 255)};
    if (name == "dialogs/payoffs")
        return SeeThrough{SeeThrough::Ground, QColor(255, 255, 255)};
    if (StartsWith(name, "icons/") || StartsWith(name, "dialogs/option_"))
        return SeeThrough{SeeThrough::Alpha, {}};
    return {};
}

std::string CaseName(const std::string& name) {
    std::string s = name;
    std::replace(s.begin(), s.end(), '/', '_');
    return s;
}

std::set<QRgb> Colours(const QImage& img) {
    std::set<QRgb> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.insert(img.pixel(x, y));
    return out;
}

// How far the twin, averaged over each 2 x 2 block and moved by (dx, dy)
// device pixels, is from the original: the mean over the original's pixels
// of the largest difference in one channel. Pixels at an outline or an edge
// of transparency in either picture are left out: there the two are meant
// to differ.
double Distance(const QImage& original, const QImage& twin, const SeeThrough& clear, int dx = 0,
                int dy = 0) {
    auto at = [&](int x, int y) {
        return twin.pixel(std::clamp(x, 0, twin.width() - 1), std::clamp(y, 0, twin.height() - 1));
    };
    double sum = 0;
    int n = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const QRgb p = original.pixel(x, y);
            const QRgb q[4] = {at(2 * x + dx, 2 * y + dy), at(2 * x + 1 + dx, 2 * y + dy),
                               at(2 * x + dx, 2 * y + 1 + dy), at(2 * x + 1 + dx, 2 * y + 1 + dy)};
            const bool cut = clear.kind == SeeThrough::Outline || clear.kind == SeeThrough::Alpha;
            if (cut && (clear(p) || std::any_of(q, q + 4, [&](QRgb c) { return clear(c); })))
                continue;
            int r = 0, g = 0, b = 0, a = 0;
            for (QRgb c : q) {
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
                a += qAlpha(c);
            }
            sum += std::max({std::abs(r / 4 - qRed(p)), std::abs(g / 4 - qGreen(p)),
                             std::abs(b / 4 - qBlue(p)), std::abs(a / 4 - qAlpha(p))});
            ++n;
        }
    return n > 0 ? sum / n : 0;
}

TEST(HighDensityArt, ResourceListHoldsEveryPictureFileAndEveryPictureHasATwin) {
    const std::set<QString> listed = ListedFiles();
    ASSERT_TRUE(listed.count("cards/face_00.png")) << "pictures.qrc is missing or unreadable";
    EXPECT_EQ(listed, PngFilesOnDisk()) << "pictures.qrc and the files in pictures/ differ";
    for (const QString& f : listed) {
        if (f.endsWith("@2x.png"))
            EXPECT_TRUE(listed.count(f.chopped(7) + ".png"))
                << "twin without an original: " << f.toStdString();
        else
            EXPECT_TRUE(listed.count(f.chopped(4) + "@2x.png")) << "no twin: " << f.toStdString();
    }
}

class Twin : public ::testing::TestWithParam<std::string> {};
// The pictures that are partly see-through.
class SeeThroughTwin : public Twin {};

TEST_P(Twin, IsExactlyTwiceAsWideAndHigh) {
    const QImage original = Load(GetParam(), false), twin = Load(GetParam(), true);
    ASSERT_FALSE(original.isNull());
    ASSERT_FALSE(twin.isNull());
    EXPECT_EQ(twin.size(), original.size() * 2);
}

// Where the original is see-through and so are the four pixels next to it,
// the twin's 2 x 2 block is wholly see-through; where the original is solid
// with solid all round, the block has no see-through pixel. Along the edge
// itself the twin follows the outline more finely, so that is left alone.
TEST_P(SeeThroughTwin, IsSeeThroughWhereTheOriginalIs) {
    const SeeThrough clear = SeeThroughOf(GetParam());
    const QImage original = Load(GetParam(), false), twin = Load(GetParam(), true);
    ASSERT_EQ(twin.size(), original.size() * 2);
    // Outside the picture counts as see-through.
    auto clearAt = [&](int x, int y) {
        return !original.rect().contains(x, y) || clear(original.pixel(x, y));
    };
    auto solidAt = [&](int x, int y) {
        return original.rect().contains(x, y) && clear.Solid(original.pixel(x, y));
    };
    int clearBlocks = 0, solidBlocks = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const bool allClear = clearAt(x, y) && clearAt(x - 1, y) && clearAt(x + 1, y) &&
                                  clearAt(x, y - 1) && clearAt(x, y + 1);
            bool allSolid = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    allSolid = allSolid && solidAt(x + dx, y + dy);
            if (!allClear && !allSolid)
                continue;
            for (int by = 0; by < 2; ++by)
                for (int bx = 0; bx < 2; ++bx) {
                    const bool twinClear = clear(twin.pixel(2 * x + bx, 2 * y + by));
                    ASSERT_EQ(twinClear, allClear)
                        << "twin pixel " << 2 * x + bx << "," << 2 * y + by << " over original "
                        << x << "," << y << (allClear ? " (see-through)" : " (solid)");
                }
            (allClear ? clearBlocks : solidBlocks)++;
        }
    EXPECT_GT(solidBlocks, 0) << "the original has no solid area to compare";
    // Small rounded corners may be a single see-through pixel, too few for
    // the rule above: the twin's outermost pixel there is see-through too.
    const int r = original.width() - 1, b = original.height() - 1;
    for (const QPoint& c : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
        if (clear(original.pixel(c))) {
            EXPECT_TRUE(clear(twin.pixel(c.x() * 2 + c.x() / r, c.y() * 2 + c.y() / b)))
                << "corner " << c.x() << "," << c.y();
            ++clearBlocks;
        }
    EXPECT_GT(clearBlocks, 0) << "the original has no see-through area to compare";
}

TEST_P(SeeThroughTwin, HasCrispSeeThroughEdgesAndNoHoles) {
    const SeeThrough clear = SeeThroughOf(GetParam());
    if (clear.kind == SeeThrough::Alpha)
        return; // no colour to blend in: its edges are smooth by design
    const QImage twin = Load(GetParam(), true);
    const auto blend = FindMaskBlend(twin, clear.mask);
    EXPECT_FALSE(blend.has_value())
        << "see-through colour blended in at " << blend->x() << "," << blend->y();
    if (clear.kind == SeeThrough::Ground)
        return; // the insides of its letters are see-through on purpose
    const auto hole = FindEnclosedColour(twin, clear.mask);
    EXPECT_FALSE(hole.has_value())
        << "enclosed see-through pixel at " << hole->x() << "," << hole->y();
}

// The pixels round a cut-out shape: inside it, next to the see-through or
// on the picture's border.
std::set<QRgb> RimColours(const QImage& img, const SeeThrough& clear) {
    std::set<QRgb> out;
    auto clearAt = [&](int x, int y) {
        return !img.rect().contains(x, y) || clear(img.pixel(x, y));
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!clearAt(x, y) &&
                (clearAt(x - 1, y) || clearAt(x + 1, y) || clearAt(x, y - 1) || clearAt(x, y + 1)))
                out.insert(img.pixel(x, y));
    return out;
}

// The outline is as crisp as the original's: its outermost pixels all round
// are of the rim colour, with no smoothing into the see-through colour or
// past the picture's border.
TEST_P(SeeThroughTwin, HasTheOriginalsRimAllRound) {
    const SeeThrough clear = SeeThroughOf(GetParam());
    if (!clear.rim)
        return;
    const std::set<QRgb> rim = RimColours(Load(GetParam(), false), clear);
    for (QRgb c : RimColours(Load(GetParam(), true), clear))
        EXPECT_TRUE(rim.count(c)) << "rim pixel of colour " << std::hex << c;
}

// Averaged back down, the twin matches its original, and matches it worse
// when moved by a pixel of the original either way: the same picture, in the
// same place.
TEST_P(Twin, LinesUpWithItsOriginal) {
    const QImage original = Load(GetParam(), false), twin = Load(GetParam(), true);
    ASSERT_EQ(twin.size(), original.size() * 2);
    const SeeThrough clear = SeeThroughOf(GetParam());
    const double here = Distance(original, twin, clear);
    EXPECT_LT(here, 16) << "the twin does not look like its original";
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            if (dx != 0 || dy != 0) {
                EXPECT_LT(here, Distance(original, twin, clear, dx, dy))
                    << "the twin fits its original better moved by " << dx << "," << dy;
            }
}

// A twin that is only its original blown up has every 2 x 2 block of one
// colour. Only a picture made of nothing but upright rectangles has no
// edge to draw more finely.
TEST_P(Twin, IsDrawnAtItsSizeNotBlownUp) {
    if (GetParam() == "dialogs/check_0")
        GTEST_SKIP() << "upright rectangles only";
    const QImage twin = Load(GetParam(), true);
    int mixed = 0, blocks = 0;
    for (int y = 0; y + 1 < twin.height(); y += 2)
        for (int x = 0; x + 1 < twin.width(); x += 2) {
            const QRgb c = twin.pixel(x, y);
            mixed += (twin.pixel(x + 1, y) != c || twin.pixel(x, y + 1) != c ||
                      twin.pixel(x + 1, y + 1) != c)
                         ? 1
                         : 0;
            ++blocks;
        }
    EXPECT_GE(mixed * 100, blocks) << mixed << " of " << blocks << " blocks show finer detail";
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, Twin, ::testing::ValuesIn(PictureNames()),
                         [](const auto& tc) { return CaseName(tc.param); });

std::vector<std::string> SeeThroughPictureNames() {
    std::vector<std::string> names = PictureNames();
    std::erase_if(names,
                  [](const std::string& n) { return SeeThroughOf(n).kind == SeeThrough::None; });
    return names;
}

INSTANTIATE_TEST_SUITE_P(EverySeeThroughPicture, SeeThroughTwin,
                         ::testing::ValuesIn(SeeThroughPictureNames()),
                         [](const auto& tc) { return CaseName(tc.param); });

// The skins' caption strip, where the window's caption colour shows, has
// twice as many rows in the twin, and nothing below it is see-through.
TEST(HighDensityArt, SkinTwinsHaveTheCaptionStripTwiceAsHigh) {
    for (const char* name : {"table/skin", "dialogs/options_skin", "dialogs/disp_skin",
                             "dialogs/cardback_skin", "dialogs/game_skin"}) {
        const QColor blue(0, 0, 255);
        auto stripRows = [&](const QImage& img) {
            int rows = 0;
            for (; rows < img.height(); ++rows)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, rows) != blue)
                        return rows;
            return rows;
        };
        const QImage original = Load(name, false), twin = Load(name, true);
        const int rows = stripRows(original);
        EXPECT_GT(rows, 0) << name;
        EXPECT_EQ(stripRows(twin), 2 * rows) << name;
        EXPECT_EQ(CountColour(twin, blue), 2 * rows * twin.width()) << name;
    }
}

// The read-out shows its digits and captions in the lamp colours of the
// ordinary pictures and nothing else: no smoothing into in-between greens.
TEST(HighDensityArt, ReadoutTwinsLightOnlyTheReadoutsLampColours) {
    std::vector<std::string> readouts{"table/minus"};
    for (int k = 0; k < 10; ++k) {
        readouts.push_back("table/digit_" + std::to_string(k));
        readouts.push_back("table/result_" + std::to_string(k));
    }
    for (const std::string& name : PictureNames())
        if (StartsWith(name, "table/caption_"))
            readouts.push_back(name);
    std::set<QRgb> lamps;
    for (const std::string& name : readouts)
        for (QRgb c : Colours(Load(name, false)))
            lamps.insert(c);
    for (const std::string& name : readouts)
        for (QRgb c : Colours(Load(name, true)))
            EXPECT_TRUE(lamps.count(c)) << name << " twin has colour " << std::hex << c;
}

// Pictures set pixel by pixel (text, ticks, rectangles) stay so at twice
// the density: the twin uses no colour its original does not.
TEST(HighDensityArt, PixelSetTwinsUseOnlyTheirOriginalsColours) {
    std::vector<std::string> names{"dialogs/payoffs", "dialogs/check_0", "dialogs/check_1"};
    for (int n = 1; n <= 5; ++n)
        names.push_back("table/klabel_" + std::to_string(n));
    for (const std::string& name : names) {
        const std::set<QRgb> allowed = Colours(Load(name, false));
        for (QRgb c : Colours(Load(name, true)))
            EXPECT_TRUE(allowed.count(c)) << name << " twin has colour " << std::hex << c;
    }
}

TEST(HighDensityArt, CardTwinsKeepTheirInkAndGround) {
    // The four-colour deck's diamonds and clubs keep their blue and green.
    for (int k = 13; k < 39; ++k) {
        const QColor ink = k < 26 ? QColor(22, 50, 224) : QColor(8, 130, 84);
        for (const std::string ground : {"face", "hilite"}) {
            const std::string name = "cards/fourcolour_" + ground + "_" + std::to_string(k);
            const std::set<QRgb> twin = Colours(Load(name, true));
            EXPECT_TRUE(twin.count(ink.rgb())) << name;
            if (k % 13 + 1 <= 10) { // court figures wear red whatever their suit
                EXPECT_FALSE(HasRedInk(Load(name, true))) << name;
            }
        }
    }
    for (int k = 0; k < kMaxDeckCount; ++k) {
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        const QImage plain = Load("cards/face_" + n, true), held = Load("cards/hilite_" + n, true);
        // Court figures wear red whatever their suit, and so does the joker.
        if (k < kCardCount && k % 13 + 1 <= 10) {
            EXPECT_EQ(HasRedInk(plain), k / 13 == 1 || k / 13 == 3) << "face " << k;
        }
        // Just inside the top edge, between the index and the middle.
        for (const QPoint& p : {QPoint(80, 6), QPoint(81, 7)}) {
            EXPECT_EQ(plain.pixelColor(p), QColor(255, 255, 255)) << k;
            EXPECT_EQ(held.pixelColor(p), Load("cards/hilite_" + n, false).pixelColor(40, 3)) << k;
        }
    }
}

// The box round the ink of a card's corner index, in the original's pixels:
// the pixels far from the card's ground inside the index area, which keeps
// clear of the card's rounded outline and ends before the court cards' frame.
QRect IndexInk(const QImage& card, bool bottomRight) {
    const int s = card.width() / 71;
    const QColor ground = card.pixelColor(40 * s, 3 * s);
    QRect box;
    for (int y = 3 * s; y < 23 * s; ++y)
        for (int x = 2 * s; x < 12 * s; ++x) {
            const int px = bottomRight ? card.width() - 1 - x : x;
            const int py = bottomRight ? card.height() - 1 - y : y;
            const QColor c = card.pixelColor(px, py);
            if (std::max({std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                          std::abs(c.blue() - ground.blue())}) > 128)
                box |= QRect(x / s, y / s, 1, 1);
        }
    return box;
}

TEST(HighDensityArt, CardTwinsHaveTheirIndexWhereTheOriginalHasIt) {
    for (int k = 0; k < kMaxDeckCount; ++k) {
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        std::vector<std::string> names{"cards/face_" + n, "cards/hilite_" + n};
        if (k >= 13 && k < 39) // the four-colour deck's diamonds and clubs
            for (const char* ground : {"face_", "hilite_"})
                names.push_back("cards/fourcolour_" + std::string(ground) + n);
        for (const std::string& name : names) {
            const QImage original = Load(name, false), twin = Load(name, true);
            for (bool bottomRight : {false, true}) {
                const QRect a = IndexInk(original, bottomRight), b = IndexInk(twin, bottomRight);
                ASSERT_FALSE(a.isEmpty()) << name;
                EXPECT_LE(std::abs(a.left() - b.left()), 1) << name << " " << bottomRight;
                EXPECT_LE(std::abs(a.right() - b.right()), 1) << name << " " << bottomRight;
                EXPECT_LE(std::abs(a.top() - b.top()), 1) << name << " " << bottomRight;
                EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << name << " " << bottomRight;
            }
        }
    }
}

} // namespace
} // namespace kestrel::test
