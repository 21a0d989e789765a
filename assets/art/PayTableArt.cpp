// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/PayTableArt.h"

#include "assets/art/PixelFont.h"
#include "assets/art/Raster.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace kestrel::art {
namespace {

const QColor kNameInk(0, 136, 44);
const QColor kPayInk(210, 20, 28);
const QColor kLeaderDots(190, 196, 190);

constexpr int kSide = 2; // margin left and right
constexpr int kTop = 4;  // above the first line, and at least below the last
constexpr int kTextHeight = 7;
constexpr int kMostPitch = 15; // from one line's top to the next one's
constexpr int kLeastPitch = 9; // two rows of pixels between lines
constexpr int kLeastGap = 6;   // between a name and its pay on one line
// From the first line's top to the lowest top the last line may have.
constexpr int kRoom = kPayTableHeight - kTop - kTextHeight - kTop;
constexpr size_t kMostLines = 1 + kRoom / kLeastPitch;

// The weights the page is set in, boldest first: the first in which the
// page's lines are no more than kMostLines is used.
struct Weights {
    bool boldNames, boldPays;
};
constexpr std::array<Weights, 3> kWeights{{{true, true}, {false, true}, {false, false}}};

// One line of the page: a name on the left, a pay on the right, either may
// be empty; leaders join them.
struct Line {
    Bitmap name, pay;
    bool leaders = true;
};

bool FitOnOneLine(const Bitmap& name, const Bitmap& pay) {
    return kSide + name.w + kLeastGap + pay.w + kSide <= kPayTableWidth;
}

// A hand's name and pay set side by side: in the page's weights where they
// fit, else in lighter and narrower letters, the name giving way first (a
// large pay beside a long name: "NATURAL ROYAL FLUSH", "100000:1"); only
// where none of these fits does the pay go on a line of its own.
void AddHandLines(std::vector<Line>& lines, const std::string& name, const std::string& pay,
                  Weights weights) {
    const std::array<std::pair<TextStyle, TextStyle>, 4> forms{{
        {{.bold = weights.boldNames}, {.bold = weights.boldPays}},
        {{}, {.bold = weights.boldPays}},
        {{.narrow = true}, {.bold = weights.boldPays}},
        {{.narrow = true}, {}},
    }};
    for (const auto& [nameStyle, payStyle] : forms) {
        Bitmap nameText = Text5x7(name, nameStyle);
        Bitmap payText = Text5x7(pay, payStyle);
        if (FitOnOneLine(nameText, payText)) {
            lines.push_back({std::move(nameText), std::move(payText)});
            return;
        }
    }
    lines.push_back({Text5x7(name, {.bold = weights.boldNames}), {}, false});
    lines.push_back({{}, Text5x7(pay, {.bold = weights.boldPays})});
}

// The lines of the page in the given weights, with or without the line that
// says what the figures of a game that always takes the bet are.
std::vector<Line> Lines(const Game& game, const GamePayTable& pays, Weights weights, bool heading) {
    std::vector<Line> lines;
    if (heading)
        lines.push_back({Text5x7(kPaidForEachCoin, {.bold = weights.boldNames}), {}, false});
    for (int c = 1; c < game.CategoryCount(); ++c) {
        const auto caption = game.categories[size_t(c)].caption;
        AddHandLines(lines, PayTableName(caption), PayText(game, PayPerCoin(game, pays, c, 1)),
                     weights);
        const int64_t full = PayPerCoin(game, pays, c, kMaxCoins);
        if (full != PayPerCoin(game, pays, c, 1)) {
            // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict)
            // on "(" + std::string.
            std::string note = "(";
            note += std::to_string(full);
            note += game.payRule == PayRule::StakeAlwaysTaken ? " FOR 1" : ":1";
            note += " AT ";
            note += std::to_string(kMaxCoins);
            note += " COINS)";
            lines.push_back({{}, Text5x7(note), false});
        }
    }
    return lines;
}

} // namespace

std::string PayText(const Game& game, int64_t perCoin) {
    if (game.payRule == PayRule::StakeAlwaysTaken)
        return std::to_string(perCoin);
    return std::to_string(perCoin) + ":1";
}

std::string PayTableName(std::string_view caption) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCounted{{
        {"TWO PAIR", "2 PAIR"},
        {"THREE OF A KIND", "3 OF A KIND"},
        {"FOUR OF A KIND", "4 OF A KIND"},
        {"FIVE OF A KIND", "5 OF A KIND"},
    }};
    for (const auto& [words, figure] : kCounted)
        if (caption == words)
            return std::string(figure);
    return std::string(caption);
}

QImage PayTableImage(const Game& game, const GamePayTable& pays, int scale) {
    QImage img = Canvas(kPayTableWidth, kPayTableHeight, QColor(255, 255, 255), scale);
    // The heading goes first in lighter weights, then altogether: a game of
    // thirteen hands and a full-bet note has no room for it, and its note
    // says "FOR 1".
    std::vector<Line> lines;
    const bool forOne = game.payRule == PayRule::StakeAlwaysTaken;
    for (const bool heading : {forOne, false}) {
        for (const Weights& w : kWeights) {
            lines = Lines(game, pays, w, heading);
            if (lines.size() <= kMostLines)
                break;
        }
        if (lines.size() <= kMostLines)
            break;
    }
    const int pitch =
        lines.size() > 1 ? std::min(kMostPitch, kRoom / int(lines.size() - 1)) : kMostPitch;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const int y = kTop + int(i) * pitch;
        Blit(img, line.name, kSide, y, kNameInk);
        const int px = kPayTableWidth - kSide - line.pay.w;
        Blit(img, line.pay, px, y, kPayInk);
        if (!line.leaders)
            continue;
        for (int x = kSide + line.name.w + 3; x < px - 3; ++x)
            if (x % 3 == 0)
                SetLogicalPixel(img, x, y + 6, kLeaderDots);
    }
    return img;
}

} // namespace kestrel::art
