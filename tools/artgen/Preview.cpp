// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/Preview.h"

#include "assets/art/PayTableArt.h"
#include "engine/Game.h"
#include "tools/artgen/Art.h"
#include "tools/artgen/ButtonArt.h"
#include "tools/artgen/CardArt.h"
#include "tools/artgen/SkinArt.h"
#include "tools/artgen/TableBits.h"

#include <QPainter>
#include <array>
#include <string>
#include <string_view>

namespace artgen {
namespace {

constexpr int Px(int twips) {
    return twips / 15;
}

// The picture with its see-through colour removed.
QImage Clear(const QImage& img, QColor mask) {
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xffffff) == (mask.rgb() & 0xffffff))
                out.setPixel(x, y, 0);
    return out;
}

const QColor kCyan(0, 255, 255);

QImage Button(const char* kind, int scale, ButtonState state = ButtonState::Normal) {
    const QImage img = ButtonPicture(kind, state, scale);
    const QString k(kind);
    QColor mask = kCyan;
    if (k == "draw")
        mask = QColor(4, 2, 4);
    else if (k == "min" || k == "close")
        mask = QColor(252, 2, 4);
    else if (k == "xclose")
        mask = QColor(255, 0, 13);
    return Clear(img, mask);
}

// A skinned window: caption colour round the skin, then the skin on it.
QImage Window(const QImage& skin, const char* caption) {
    const int s = ScaleOf(skin);
    QImage win((LogicalWidth(skin) + 12) * s, (LogicalHeight(skin) + 12) * s,
               QImage::Format_ARGB32);
    win.setDevicePixelRatio(s);
    win.fill(QColor(10, 36, 106));
    QPainter p(&win);
    p.drawImage(5, 5, Clear(skin, kCaptionBlue));
    p.end();
    const Bitmap t = Text5x7(caption, {.bold = true});
    Blit(win, t, 32, 7, QColor(255, 255, 255));
    QPainter q(&win);
    q.drawImage(7, 4, AppIcon(16, s));
    return win;
}

void Navy(QImage& img, const char* text, int x, int y) {
    Blit(img, Text5x7(text), x, y, QColor(0, 0, 128));
}

// A hand on the table: the five cards, which of them are held, and the
// result caption shown above them.
struct Hand {
    std::string_view caption;
    std::array<int, 5> cards;
    std::array<bool, 5> held;
};

QImage TablePreview(int s, const Hand& hand) {
    QImage skin = TableSkin(s);
    QPainter p(&skin);
    p.drawImage(Px(5640), Px(120), Button("help", s));
    p.drawImage(Px(6735), Px(120), Button("min", s));
    p.drawImage(Px(7235), Px(120), Button("close", s));
    const QImage caption = LedCaption(hand.caption, s);
    const int captionTwips = LogicalWidth(caption) * 15;
    p.drawImage(Px((5292 - captionTwips) / 2 + 210), Px(690), caption);
    const char* credits = "  1250";
    for (int k = 0; k < 6; ++k)
        if (credits[k] != ' ')
            p.drawImage(Px(5670 + 270 * k), Px(735), LedDigit(credits[k] - '0', s));
    for (int k = 0; k < 5; ++k) {
        const bool held = hand.held[size_t(k)];
        const int card = hand.cards[size_t(k)];
        const QImage face = CardFace(card, held ? kCardHeld : kCardWhite, s);
        p.drawImage(Px(900 + 1200 * k), Px(1680), Clear(face, kCardMask));
        if (held)
            p.drawImage(Px(1185 + 1200 * k), Px(1440), Clear(HoldMarker(s), kCyan));
        p.drawImage(Px(1357 + 1200 * k), Px(3195), KeyCap(k + 1, s));
    }
    p.drawImage(Px(240), Px(3690), Button("options", s, ButtonState::Focus));
    p.drawImage(Px(2910), Px(3660), Button("draw", s));
    p.drawImage(Px(6060), Px(3720), Button("betup", s));
    p.drawImage(Px(6060), Px(4080), Button("betdown", s, ButtonState::Down));
    p.drawImage(Px(6690), Px(3900), LedDigit(5, s));
    p.drawImage(Px(315), Px(4290), Button("stats", s));
    p.drawImage(Px(315), Px(4710), Button("payoffs", s));
    p.drawImage(Px(450), Px(5610), Button("sound", s));
    p.drawImage(Px(810), Px(5640), SoundIndicator(true, s));
    p.drawImage(Px(6000), Px(5400), Button("exit", s));
    p.end();
    Navy(skin, "YOU WIN!  Payoff is 250", Px(3705), Px(4380) + 2);
    Navy(skin, "Click on the cards you wish to keep or hold.", Px(1770) + 2, Px(4740) + 2);
    Navy(skin, "Click on held cards to release hold.", Px(1770) + 2, Px(4740) + 14);
    Navy(skin, "Click DRAW to draw new cards for the", Px(1770) + 2, Px(4740) + 26);
    Navy(skin, "ones not held.", Px(1770) + 2, Px(4740) + 38);
    return Window(skin, "Brindle");
}

// Dialog controls are placed in window twips; the skin sits at (75, 75).
constexpr int D(int twips) {
    return (twips - 75) / 15;
}

QImage OptionsPreview(int s) {
    QImage skin = OptionsSkin(s);
    QPainter p(&skin);
    p.drawImage(D(4605), D(120), Button("help", s));
    p.drawImage(D(5700), D(120), Button("min", s));
    p.drawImage(D(6200), D(120), Button("close", s));
    p.drawImage(D(1080), D(1020), OptionCircle(false, s));
    p.drawImage(D(1080), D(1260), OptionCircle(true, s));
    p.drawImage(D(1080), D(1500), OptionCircle(false, s));
    p.drawImage(D(3480), D(1185), CheckBox(true, s));
    p.drawImage(D(3480), D(1455), CheckBox(false, s));
    p.drawImage(D(3000), D(2175), CheckBox(true, s));
    p.drawImage(D(3000), D(2490), CheckBox(true, s));
    p.drawImage(D(3000), D(2805), CheckBox(false, s));
    p.drawImage(D(1140), D(2280), Clear(CardBackPicture(0, s), kCardMask));
    p.drawImage(D(1140), D(3780), Button("change", s));
    p.drawImage(D(3000), D(3600), Button("game", s));
    p.drawImage(D(5010), D(3000), Button("ok", s, ButtonState::Focus));
    p.drawImage(D(5010), D(3600), Button("cancel", s));
    p.end();
    Navy(skin, "Slow", D(1230) + 4, D(990) + 3);
    Navy(skin, "Medium", D(1230) + 4, D(1230) + 3);
    Navy(skin, "Fast", D(1230) + 4, D(1470) + 3);
    Navy(skin, "Shuffle & Card Flips", D(3630) + 7, D(1170) + 3);
    Navy(skin, "Coin Payoff", D(3630) + 7, D(1440) + 3);
    Navy(skin, "Show Card Key Labels", D(3150) + 7, D(2160) + 3);
    Navy(skin, "Flash Winner Display", D(3150) + 7, D(2475) + 3);
    Navy(skin, "Stats On Exit", D(3150) + 7, D(2790) + 3);
    return Window(skin, "Brindle Options");
}

// The game dialog with Jacks or Better's rows (the boxes are the program's
// own text boxes, drawn here as white fields).
QImage GamePreview(int s) {
    const kestrel::Game& game = kestrel::kGames[1];
    QImage skin = GameSkin(s);
    QPainter p(&skin);
    p.drawImage(D(4905), D(120), Button("help", s));
    p.drawImage(D(6500), D(120), Button("close", s));
    p.fillRect(QRect(D(405), D(780), 176, 20), QColor(255, 255, 255));
    p.fillRect(QRect(D(1305), D(1200), 116, 20), QColor(255, 255, 255));
    for (int c = 1; c < game.CategoryCount(); ++c)
        p.fillRect(QRect(D(2715), D(2055 + 285 * (c - 1)), 60, 18), QColor(255, 255, 255));
    p.drawImage(D(5565), D(2055), Button("default", s));
    p.drawImage(D(5565), D(4845), Button("ok", s));
    p.drawImage(D(5565), D(5385), Button("cancel", s));
    p.end();
    Navy(skin, "Jacks or Better", D(405) + 4, D(780) + 6);
    Navy(skin, "Pay Table", D(405), D(1245) + 2);
    Navy(skin, "9/6", D(1305) + 4, D(1200) + 6);
    Navy(skin, "Return 99.5439 %  (variance 19.51)", D(3405), D(825) + 2);
    Navy(skin, "Pays 100 % with a royal of 976 a coin", D(3405), D(1395) + 2);
    for (int c = 1; c < game.CategoryCount(); ++c) {
        const std::string_view name = game.categories[size_t(c)].name;
        const int y = D(2085 + 285 * (c - 1)) + 2;
        Navy(skin, std::string(name).c_str(), D(405), y);
        Navy(skin, std::to_string(game.defaultPays[size_t(c)]).c_str(), D(2715) + 4, y);
    }
    return Window(skin, "Brindle - Game and Pay Table");
}

// The payoffs window showing the game's standard pay table.
QImage DispPreview(int s, const kestrel::Game& game) {
    QImage skin = DispSkin(s);
    QPainter p(&skin);
    p.drawImage(D(4100), D(120), Button("close", s));
    const QImage page = kestrel::art::PayTableImage(game, game.defaultPays, s);
    p.drawImage(D(1140), D(600), Clear(page, QColor(255, 255, 255)));
    p.drawImage(D(1665), D(2970), Button("ok", s));
    p.end();
    return Window(skin, "Brindle - Payoffs");
}

QImage CardBackPreview(int s) {
    QImage skin = CardBackSkin(s);
    QPainter p(&skin);
    p.drawImage(D(5505), D(120), Button("help", s));
    p.drawImage(D(7100), D(120), Button("close", s));
    p.drawImage(D(210), D(780), Clear(CardBackPicture(0, s), kCardMask));
    p.drawImage(D(1320), D(780), Clear(CardBackPicture(1, s), kCardMask));
    p.drawImage(D(6030), D(900), Clear(CardBackPicture(1, s), kCardMask));
    p.drawImage(D(2400), D(2970), SuitsSample(DeckInks::FourColour, s));
    p.drawImage(D(5970), D(2730), Button("ok", s));
    p.drawImage(D(5970), D(3330), Button("cancel", s));
    p.end();
    return Window(skin, "Brindle - Select Card Back");
}

QImage SplashPreview(bool loading, int s) {
    QImage art = SplashArt(s);
    QPainter p(&art);
    if (loading) {
        p.drawImage(0, Px(3600), SplashBottom(s));
    } else {
        p.drawImage(Px(600), Px(5160), Button("play", s));
        p.drawImage(Px(3420), Px(5250), Button("exit", s));
        p.drawImage(Px(4440), Px(360), Button("xclose", s));
    }
    return art;
}

} // namespace

std::vector<QImage> WindowPreviews(int scale) {
    using kestrel::kJokerIndex;
    const Hand royal{
        kestrel::kResultCaptions[8], {9, 10, 11, 12, 0}, {true, true, false, true, true}};
    // A long caption of a game with the joker, the joker held.
    const Hand withJoker{
        "WILD ROYAL FLUSH", {kJokerIndex, 48, 49, 50, 51}, {true, false, true, false, true}};
    std::vector<QImage> all{TablePreview(scale, royal), TablePreview(scale, withJoker),
                            OptionsPreview(scale), CardBackPreview(scale), GamePreview(scale)};
    for (const kestrel::Game& game : kestrel::kGames)
        all.push_back(DispPreview(scale, game));
    all.push_back(SplashPreview(false, scale));
    all.push_back(SplashPreview(true, scale));
    return all;
}

} // namespace artgen
