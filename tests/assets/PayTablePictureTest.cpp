// SPDX-License-Identifier: GPL-3.0-or-later
// The payoffs page is drawn for the game and the pay table in play. With the
// machine's own game and its standard table it is the stored picture pixel
// for pixel; for every game and any table the player sets, it lists every
// winning hand in order with its pay for one coin, and the five-coin pay of
// a royal flush that pays more for the full bet, within the page.

#include "assets/PayTablePicture.h"

#include "assets/Pictures.h"
#include "assets/art/PayTableArt.h"
#include "assets/art/PixelFont.h"
#include "engine/Game.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace kestrel::test {
namespace {

QImage Pixels(const QPixmap& pm) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    img.setDevicePixelRatio(1);
    return img;
}

TEST(PayTablePicture, OwnGameWithItsStandardTableIsTheStoredPictureAtBothDensities) {
    const Game& own = DefaultGame();
    for (int density : {1, 2}) {
        const QPixmap drawn = PayTablePicture(own, own.defaultPays, density);
        const QPixmap stored = PictureAtDensity("dialogs/payoffs", density);
        ASSERT_FALSE(stored.isNull()) << density;
        EXPECT_EQ(drawn.devicePixelRatio(), stored.devicePixelRatio()) << density;
        EXPECT_EQ(Pixels(drawn), Pixels(stored)) << "density " << density;
    }
}

TEST(PayTablePicture, IsDrawnAtTheDensityOfTheScreen) {
    const Game& game = kGames[1];
    for (const auto& [ratio, density] :
         {std::pair{1.0, 1}, std::pair{1.25, 2}, std::pair{2.0, 2}, std::pair{3.0, 2}}) {
        const QPixmap page = PayTablePicture(game, game.defaultPays, ratio);
        EXPECT_EQ(page.devicePixelRatio(), density) << ratio;
        EXPECT_EQ(page.size(), QSize(art::kPayTableWidth, art::kPayTableHeight) * density) << ratio;
    }
}

struct NameCase {
    std::string_view caption, name;
};

class PayTablePictureHandName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PayTablePictureHandName, WritesTheNumberOfCardsOfAKindAsAFigure) {
    EXPECT_EQ(art::PayTableName(GetParam().caption), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, PayTablePictureHandName,
    ::testing::Values(NameCase{"TWO PAIR", "2 PAIR"}, NameCase{"THREE OF A KIND", "3 OF A KIND"},
                      NameCase{"FOUR OF A KIND", "4 OF A KIND"},
                      NameCase{"FIVE OF A KIND", "5 OF A KIND"}, NameCase{"HIGH PAIR", "HIGH PAIR"},
                      NameCase{"FOUR ACES", "FOUR ACES"}, NameCase{"FOUR DEUCES", "FOUR DEUCES"}));

// ---- Every game, standard and changed tables ---------------------------------

struct PageCase {
    std::string label;
    const Game* game;
    GamePayTable pays;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.label << " " << PayTableText(c.pays);
}

GamePayTable Changed(const Game& game, std::initializer_list<std::pair<int, int64_t>> changes) {
    GamePayTable pays = game.defaultPays;
    for (const auto& [category, pay] : changes)
        pays[size_t(category)] = pay;
    return pays;
}

std::vector<PageCase> Pages() {
    std::vector<PageCase> all;
    for (const Game& game : kGames)
        all.push_back({std::string(game.key), &game, game.defaultPays});
    const Game& jacks = *FindGame("jacks-or-better");
    const Game& deuces = *FindGame("deuces-wild");
    all.push_back({"kestrel_richer_flush", &DefaultGame(), Changed(DefaultGame(), {{5, 7}})});
    all.push_back({"jacks_royal_4000", &jacks, Changed(jacks, {{9, 4000}})});
    all.push_back({"jacks_royal_below_the_cap", &jacks, Changed(jacks, {{9, 200}})});
    all.push_back({"deuces_wild_changed", &deuces, Changed(deuces, {{9, 1000}, {10, 99999}})});
    // Every pay the largest a table may hold.
    for (const Game& game : kGames) {
        GamePayTable largest = game.defaultPays;
        for (int c = 1; c < game.CategoryCount(); ++c)
            largest[size_t(c)] = kMaxPlayMultiplier;
        all.push_back({std::string(game.key) + "_largest", &game, largest});
    }
    // The largest pay on the hand with the longest name.
    all.push_back({"deuces_wild_natural_royal_largest", &deuces,
                   Changed(deuces, {{10, kMaxPlayMultiplier}})});
    return all;
}

bool NameInk(QColor c) {
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}
bool PayInk(QColor c) {
    return c.red() > c.green() + 100 && c.red() > c.blue() + 100;
}

// The first top row from `from` to `to` at which the text stands on the page
// with its left edge at x (or its right edge at the page's right margin when
// x < 0), in the ink and
// bold, plain or in narrow capitals: its letters' pixels are of the ink, the
// others in its box are
// not, and nor are the six columns on its open side, so that "STRAIGHT" is
// not found in "STRAIGHT FLUSH" nor "1:1" in "11:1". -1 when it is nowhere.
int FindText(const QImage& page, const std::string& text, int x, bool (*ink)(QColor), int from,
             int to) {
    for (const art::TextStyle style :
         {art::TextStyle{.bold = true}, art::TextStyle{}, art::TextStyle{.narrow = true}}) {
        const art::Bitmap b = art::Text5x7(text, style);
        const int left = x >= 0 ? x : art::kPayTableWidth - 2 - b.w;
        const int open = x >= 0 ? left + b.w : left - 6;
        auto inked = [&](int px, int py) {
            return page.rect().contains(px, py) && ink(page.pixelColor(px, py));
        };
        for (int y = std::max(from, 0); y <= to && y + 7 <= page.height(); ++y) {
            bool match = true;
            for (int j = 0; j < 7 && match; ++j) {
                for (int i = 0; i < b.w && match; ++i)
                    match = inked(left + i, y + j) == b.at(i, j);
                for (int i = 0; i < 6 && match; ++i)
                    match = !inked(open + i, y + j);
            }
            if (match)
                return y;
        }
    }
    return -1;
}

// "(800:1 AT 5 COINS)", or "(800 FOR 1 AT 5 COINS)" where the bet is
// always taken.
std::string FullBetNote(const Game& game, int64_t pay) {
    return "(" + std::to_string(pay) +
           (game.payRule == PayRule::StakeAlwaysTaken ? " FOR 1" : ":1") + " AT 5 COINS)";
}

class PayTablePicturePage : public ::testing::TestWithParam<PageCase> {};

TEST_P(PayTablePicturePage, ListsEveryWinningHandInOrderWithItsPayForOneCoin) {
    const Game& game = *GetParam().game;
    const GamePayTable& pays = GetParam().pays;
    ASSERT_NO_THROW(CheckPayTable(game, pays));
    const QImage page = Pixels(PayTablePicture(game, pays, 1.0));
    ASSERT_EQ(page.size(), QSize(art::kPayTableWidth, art::kPayTableHeight));
    // The top of the last line found; every line of a hand comes after it,
    // and its next line at most one line pitch further down.
    int last = -9;
    // A game that always takes the bet says first what its figures are, where
    // the page has room for it.
    const int atHeading =
        FindText(page, std::string(art::kPaidForEachCoin), 2, NameInk, 0, page.height());
    if (game.payRule == PayRule::StakeAlwaysTaken && game.CategoryCount() < 13) {
        ASSERT_EQ(atHeading, 4);
        last = atHeading;
    } else {
        EXPECT_EQ(atHeading, -1);
    }
    for (int c = 1; c < game.CategoryCount(); ++c) {
        const std::string name = art::PayTableName(game.categories[size_t(c)].caption);
        const int atName = FindText(page, name, 2, NameInk, last + 1, page.height());
        ASSERT_GE(atName, last + 9) << name << " is missing, out of order or overlaps";
        const int64_t one = PayPerCoin(game, pays, c, 1), five = PayPerCoin(game, pays, c, 5);
        const std::string pay = art::PayText(game, one);
        const int atPay = FindText(page, pay, -1, PayInk, atName, atName + 15);
        EXPECT_TRUE(atPay == atName || atPay >= atName + 9)
            << name << " pays " << pay << ": found at " << atPay << ", name at " << atName;
        last = std::max(atName, atPay);
        const std::string note = FullBetNote(game, five);
        const int atNote = FindText(page, note, -1, PayInk, last + 1, last + 15);
        if (five != one) {
            EXPECT_GE(atNote, last + 9) << name << ": " << note;
            last = std::max(last, atNote);
        } else {
            EXPECT_EQ(atNote, -1) << name << " pays the same at every bet";
        }
    }
    EXPECT_LE(last + 7, art::kPayTableHeight - 4) << "the last line runs off the page";
}

// However large, a pay stands on the line of its hand's name, never on a
// line of its own below it.
TEST_P(PayTablePicturePage, SetsEveryPayOnItsHandsLine) {
    const Game& game = *GetParam().game;
    const GamePayTable& pays = GetParam().pays;
    const QImage page = Pixels(PayTablePicture(game, pays, 1.0));
    int last = -9;
    for (int c = 1; c < game.CategoryCount(); ++c) {
        const std::string name = art::PayTableName(game.categories[size_t(c)].caption);
        const int atName = FindText(page, name, 2, NameInk, last + 1, page.height());
        ASSERT_GE(atName, 0) << name;
        const std::string pay = art::PayText(game, PayPerCoin(game, pays, c, 1));
        EXPECT_EQ(FindText(page, pay, -1, PayInk, atName, atName), atName)
            << name << " " << pay << " is not on its line";
        last = atName;
    }
}

TEST_P(PayTablePicturePage, KeepsItsMarginsWhite) {
    const QImage page = Pixels(PayTablePicture(*GetParam().game, GetParam().pays, 1.0));
    const QColor white(255, 255, 255);
    for (int y = 0; y < page.height(); ++y)
        for (int x : {0, 1, page.width() - 2, page.width() - 1})
            ASSERT_EQ(page.pixelColor(x, y), white) << x << "," << y;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < page.width(); ++x)
            ASSERT_EQ(page.pixelColor(x, y), white) << x << "," << y;
}

// At twice the density the page is the same page drawn finer: every inked
// pixel of the ordinary page is a block of four of that ink.
TEST_P(PayTablePicturePage, AtTwiceTheDensityInksWhatTheOrdinaryPageInks) {
    const QImage one = Pixels(PayTablePicture(*GetParam().game, GetParam().pays, 1.0));
    const QImage two = Pixels(PayTablePicture(*GetParam().game, GetParam().pays, 2.0));
    ASSERT_EQ(two.size(), one.size() * 2);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb p = one.pixel(x, y);
            if (p == QColor(255, 255, 255).rgba())
                continue;
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(two.pixel(2 * x + d % 2, 2 * y + d / 2), p) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Games, PayTablePicturePage, ::testing::ValuesIn(Pages()),
                         [](const auto& tc) {
                             std::string n = tc.param.label;
                             for (char& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace kestrel::test
