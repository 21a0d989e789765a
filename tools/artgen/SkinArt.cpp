// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/SkinArt.h"

#include "assets/art/PayTableArt.h"
#include "assets/art/SplashWinLine.h"
#include "tools/artgen/Art.h"
#include "tools/artgen/CardArt.h"
#include "tools/artgen/Emblem.h"
#include "tools/artgen/Suits.h"
#include "tools/artgen/TableBits.h"

#include <QPainter>
#include <array>
#include <cstdint>
#include <string>

namespace artgen {
namespace {

// Twips to pixels at 15 twips per pixel.
constexpr int Px(int twips) {
    return twips / 15;
}

// A repeatable grain: the same small shade for the same pixel on every run.
int Grain(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return int(h & 0xff) - 128;
}

// Grain over a logical area, one grain to each logical pixel: on a finer
// canvas the grain keeps its size on the screen (and the file stays small).
void AddGrain(QImage& img, const QRect& area, int strength, int seed) {
    const int s = ScaleOf(img);
    const QRect r = QRect(area.topLeft() * s, area.size() * s).intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int d = Grain(x / s, y / s, seed) * strength / 128;
            img.setPixelColor(x, y,
                              QColor(std::clamp(c.red() + d, 0, 255),
                                     std::clamp(c.green() + d, 0, 255),
                                     std::clamp(c.blue() + d, 0, 255)));
        }
}

// A sunken (inset) or raised edge round a rectangle of whole pixels.
void Bevel(QPainter& p, const QRect& r, QColor dark, QColor light, bool sunken) {
    const QColor tl = sunken ? dark : light, br = sunken ? light : dark;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
}

// An etched group frame with its title set into the top line.
void GroupFrame(QImage& img, const QRect& r, const char* title, QColor ink) {
    QPainter p(&img);
    if (ScaleOf(img) > 1) {
        // Unsmoothed one-pixel lines fall on the pixels right of and below
        // their coordinates; with finer pixels the same lines are drawn
        // through the middle of those pixels, and the corners come out round.
        p.translate(0.5, 0.5);
        p.setRenderHint(QPainter::Antialiasing);
    }
    const QColor dark(150, 156, 172), light(255, 255, 255);
    p.setPen(dark);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(light);
    p.drawRoundedRect(r.translated(1, 1), 3, 3);
    p.resetTransform();
    const Bitmap t = Text5x7(title, {.bold = true});
    const QColor under = LogicalPixel(img, r.left() + 10, r.top() - 6);
    p.fillRect(QRect(r.left() + 7, r.top() - 1, t.w + 6, 4), under);
    p.end();
    Blit(img, t, r.left() + 10, r.top() - 4, ink);
}

void CentredText(QImage& img, const char* text, int cx, int y, QColor ink, TextStyle style = {},
                 int size = 1) {
    const Bitmap b = Text5x7(text, style);
    Blit(img, b, cx - b.w * size / 2, y, ink, size);
}

// Large letters made of the pixel font, each pixel a slightly rounded block,
// filled with a vertical gradient, outlined and with a drop shadow.
void BlockTitle(QImage& img, const char* text, int cx, int y, int scale, QColor top, QColor bottom,
                QColor outline, QColor shadow) {
    const Bitmap b = Text5x7(text, {.bold = false, .spacing = 1});
    const int x0 = cx - b.w * scale / 2;
    QPainterPath blocks;
    for (int by = 0; by < b.h; ++by)
        for (int bx = 0; bx < b.w; ++bx)
            if (b.at(bx, by))
                blocks.addRoundedRect(QRectF(x0 + bx * scale, y + by * scale, scale, scale), 1.2,
                                      1.2);
    blocks = blocks.simplified();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(blocks.translated(3, 3), shadow);
    p.setPen(QPen(outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(blocks);
    QLinearGradient g(0, y, 0, y + 7 * scale);
    g.setColorAt(0, top);
    g.setColorAt(0.48, Mix(top, bottom, 0.35));
    g.setColorAt(0.52, Mix(top, bottom, 0.75));
    g.setColorAt(1, bottom);
    p.fillPath(blocks, g);
    // A bright glint along the top of every letter.
    p.setClipPath(blocks);
    p.fillRect(QRectF(0, y, LogicalWidth(img), scale * 0.6), QColor(255, 255, 255, 110));
}

void CaptionStrip(QImage& img, int height) {
    QPainter p(&img);
    p.fillRect(QRect(0, 0, LogicalWidth(img), height), kCaptionBlue);
}

// A light dialog body with a raised edge below the caption strip.
QImage DialogBody(int w, int h, int captionH, int scale) {
    QImage img = Canvas(w, h, QColor(226, 230, 238), scale);
    {
        QPainter p(&img);
        QLinearGradient g(0, captionH, 0, h);
        g.setColorAt(0, QColor(242, 244, 250));
        g.setColorAt(1, QColor(210, 216, 228));
        p.fillRect(QRect(0, captionH, w, h - captionH), g);
        Bevel(p, QRect(0, captionH, w, h - captionH), QColor(150, 158, 178), QColor(255, 255, 255),
              false);
        p.fillRect(QRect(0, captionH, w, 1), QColor(70, 80, 120));
    }
    AddGrain(img, QRect(1, captionH + 1, w - 2, h - captionH - 2), 3, 7);
    CaptionStrip(img, captionH);
    return img;
}

// A card-sized recess with a soft shadow, where a card picture will lie.
void CardWell(QImage& img, int x, int y) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 158, 178));
    p.drawRoundedRect(QRectF(x - 3, y - 3, kCardW + 6, kCardH + 6), 7, 7);
    p.setBrush(QColor(98, 108, 132));
    p.drawRoundedRect(QRectF(x - 2, y - 2, kCardW + 4, kCardH + 4), 6, 6);
    p.setBrush(QColor(76, 84, 106));
    p.drawRoundedRect(QRectF(x - 1, y - 1, kCardW + 2, kCardH + 2), 6, 6);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(x - 3.5, y - 3.5, kCardW + 7, kCardH + 7), 7, 7);
}

} // namespace

// ---- Table --------------------------------------------------------------

QImage TableSkin(int scale) {
    const int W = 511, H = 410, captionH = 28;
    QImage img = Canvas(W, H, QColor(30, 34, 48), scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Cabinet: dark blue-grey metal.
    {
        QLinearGradient g(0, captionH, 0, H);
        g.setColorAt(0, QColor(58, 64, 86));
        g.setColorAt(1, QColor(26, 28, 40));
        p.fillRect(QRect(0, captionH, W, H - captionH), g);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    Bevel(p, QRect(0, captionH, W, H - captionH), QColor(14, 16, 24), QColor(112, 120, 146), false);

    // Read-out strip: black glass in a sunken bezel.
    const QRect strip(8, 34, W - 16, 50);
    Bevel(p, strip.adjusted(-2, -2, 2, 2), QColor(12, 12, 18), QColor(128, 136, 160), true);
    Bevel(p, strip.adjusted(-1, -1, 1, 1), QColor(0, 0, 0), QColor(70, 76, 96), true);
    p.fillRect(strip, QColor(0, 0, 0));
    // Divider between the result caption and the credits.
    p.fillRect(QRect(Px(5502) + 4, strip.top() + 6, 1, strip.height() - 12), QColor(28, 44, 30));
    p.end();
    {
        const Bitmap label = Text5x7("CREDITS");
        Blit(img, label, Px(5670 + 270 * 5) + 16 - label.w, 74, QColor(44, 150, 54));
    }
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Felt with a leather rail and a gold pin line.
    const QRectF rail(6, 88, W - 12, 148);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(84, 34, 22));
    p.drawRoundedRect(rail, 12, 12);
    p.setBrush(QColor(120, 52, 32));
    p.drawRoundedRect(rail.adjusted(1, 1, -1, -2), 11, 11);
    const QRectF felt = rail.adjusted(5, 5, -5, -5);
    QRadialGradient fg(W / 2.0, 160, 260);
    fg.setColorAt(0, QColor(22, 128, 64));
    fg.setColorAt(1, QColor(8, 74, 38));
    p.setBrush(fg);
    p.drawRoundedRect(felt, 8, 8);
    p.end();
    AddGrain(img, felt.toRect().adjusted(2, 2, -2, -2), 6, 11);
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(212, 172, 74), 1));
    p.drawRoundedRect(felt.adjusted(3.5, 3.5, -3.5, -3.5), 6, 6);
    // Card places: faint outlines on the felt.
    for (int k = 0; k < 5; ++k) {
        const QRectF c(Px(900 + 1200 * k), Px(1680), kCardW, kCardH);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 40, 16, 70));
        p.drawRoundedRect(c.adjusted(1, 1, 1, 1), 5, 5);
        p.setPen(QPen(QColor(120, 200, 140, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(c.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }

    // Control panel below the rail.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect panel(6, 240, W - 12, H - 246);
    {
        QLinearGradient g(0, panel.top(), 0, panel.bottom());
        g.setColorAt(0, QColor(70, 76, 100));
        g.setColorAt(1, QColor(40, 44, 60));
        p.fillRect(panel, g);
    }
    Bevel(p, panel, QColor(18, 20, 30), QColor(120, 128, 156), true);

    // Message board: light enough for the navy messages.
    const QRect board(112, 288, 285, 110);
    Bevel(p, board.adjusted(-2, -2, 2, 2), QColor(20, 22, 32), QColor(150, 158, 184), true);
    {
        QLinearGradient g(0, board.top(), 0, board.bottom());
        g.setColorAt(0, QColor(255, 252, 236));
        g.setColorAt(1, QColor(238, 232, 206));
        p.fillRect(board, g);
    }
    Bevel(p, board.adjusted(-1, -1, 1, 1), QColor(120, 116, 96), QColor(255, 255, 255), true);

    // Coins box round the bet digit, with its own small read-out window.
    const QRect coins(436, 242, 38, 52);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(212, 172, 74), 1));
    p.setBrush(QColor(30, 32, 44));
    p.drawRoundedRect(QRectF(coins).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect betWindow(Px(6690) - 4, Px(3900) - 3, 24, 28);
    Bevel(p, betWindow.adjusted(-1, -1, 1, 1), QColor(8, 8, 12), QColor(110, 116, 140), true);
    p.fillRect(betWindow, QColor(0, 0, 0));
    p.end();
    CentredText(img, "COINS", coins.center().x() + 1, 248, QColor(236, 200, 96), {.bold = false});

    // Emblem in the corner above the Exit button.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bird(417, 300, 48, 48);
    p.fillPath(KestrelPath(bird), QColor(200, 110, 46));
    p.fillPath(KestrelWing(bird), QColor(122, 62, 30));
    p.fillPath(KestrelFace(bird), QColor(24, 18, 16));
    p.setPen(QPen(QColor(212, 172, 74), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(433, 339.5), QPointF(468, 339.5)); // the perch
    p.end();
    CentredText(img, "KESTREL", 456, 345, QColor(236, 200, 96), {.bold = true});

    CaptionStrip(img, captionH);
    return img;
}

// ---- Dialogs --------------------------------------------------------------

QImage OptionsSkin(int scale) {
    const int W = 440, H = 290;
    QImage img = DialogBody(W, H, 24, scale);
    const QColor navy(20, 30, 110);
    GroupFrame(img, QRect(55, 46, 88, 70), "Card Speed", navy);
    GroupFrame(img, QRect(214, 46, 136, 70), "Sounds", navy);
    GroupFrame(img, QRect(56, 134, 100, 146), "Card Back", navy);
    CardWell(img, Px(1140 - 75), Px(2280 - 75));
    // A quiet emblem in the free corner.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bird(362, 40, 60, 60);
    p.fillPath(KestrelPath(bird), QColor(196, 204, 222));
    p.fillPath(KestrelWing(bird), QColor(176, 186, 208));
    return img;
}

QImage GameSkin(int scale) {
    const int W = 460, H = 394;
    QImage img = DialogBody(W, H, 24, scale);
    const QColor navy(20, 30, 110);
    // The game's drop-down list with its tables' list below, and the pay
    // rows (name, pay, message): the places of GameDialog.cpp's design, less
    // the skin's 5 pixels.
    GroupFrame(img, QRect(12, 36, 196, 68), "Game", navy);
    GroupFrame(img, QRect(12, 120, 346, 264), "Pays a Coin", navy);
    // A quiet emblem between the Default button and OK.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bird(374, 198, 64, 64);
    p.fillPath(KestrelPath(bird), QColor(196, 204, 222));
    p.fillPath(KestrelWing(bird), QColor(176, 186, 208));
    return img;
}

QImage DispSkin(int scale) {
    return DialogBody(300, 240, 24, scale);
}

QImage CardBackSkin(int scale) {
    const int W = 500, H = 270;
    QImage img = DialogBody(W, H, 24, scale);
    const QColor navy(20, 30, 110);
    // The two designs lie side by side on a darker tray.
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.setBrush(QColor(200, 206, 222));
        p.drawRoundedRect(QRectF(3.5, 40.5, 157, 110), 6, 6);
    }
    CentredText(img, "Click on card back image", 82, 158, navy, {.bold = true});
    CentredText(img, "(or press 1 or 2)", 82, 170, QColor(90, 98, 130));
    // An arrow from the choices to the sample.
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(176, 94);
        arrow.lineTo(350, 94);
        arrow.lineTo(350, 84);
        arrow.lineTo(372, 101);
        arrow.lineTo(350, 118);
        arrow.lineTo(350, 108);
        arrow.lineTo(176, 108);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(198, 206, 224));
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.drawPath(arrow.translated(0.5, 0.5));
    }
    const int sx = Px(6030 - 75), sy = Px(900 - 75);
    CentredText(img, "Your choice", sx + kCardW / 2, sy - 16, navy, {.bold = true});
    CardWell(img, sx, sy);
    return img;
}

QImage PayoffsTable(int scale) {
    const kestrel::Game& own = kestrel::DefaultGame();
    return kestrel::art::PayTableImage(own, own.defaultPays, scale);
}

QImage CheckBox(bool ticked, int scale) {
    QImage img = Canvas(11, 11, QColor(96, 104, 128), scale);
    QPainter p(&img);
    p.fillRect(QRect(1, 1, 9, 9), QColor(255, 255, 255));
    p.fillRect(QRect(1, 1, 9, 1), QColor(200, 204, 214));
    p.fillRect(QRect(1, 1, 1, 9), QColor(200, 204, 214));
    p.end();
    if (ticked) {
        const Bitmap tick = BitmapFromRows({
            ".......",
            "......#",
            ".....##",
            "#...##.",
            "##.##..",
            ".###...",
            "..#....",
        });
        Blit(img, tick, 2, 2, QColor(14, 120, 30));
    }
    return img;
}

QImage OptionCircle(bool selected, int scale) {
    QImage img = ClearCanvas(10, 10, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(96, 104, 128), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(16, 16, 24));
        p.drawEllipse(QRectF(3, 3, 4, 4));
    }
    return img;
}

// ---- Splash ---------------------------------------------------------------

QImage SplashArt(int scale, bool withWinLine) {
    const int W = 344, H = 396;
    QImage img = Canvas(W, H, QColor(8, 10, 28), scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    {
        QRadialGradient g(W / 2.0, 200, 260);
        g.setColorAt(0, QColor(34, 48, 112));
        g.setColorAt(1, QColor(6, 8, 26));
        p.fillRect(QRect(0, 0, W, H), g);
    }
    p.end();
    AddGrain(img, QRect(0, 0, W, H), 3, 5);
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Marquee with a ring of lights.
    const QRectF marquee(16, 44, W - 32, 86);
    p.setPen(QPen(QColor(120, 70, 16), 2));
    p.setBrush(QColor(70, 10, 22));
    p.drawRoundedRect(marquee, 12, 12);
    p.setPen(QPen(QColor(236, 190, 80), 1.5));
    p.setBrush(QColor(110, 16, 32));
    p.drawRoundedRect(marquee.adjusted(8, 8, -8, -8), 6, 6);
    int bulb = 0;
    auto light = [&](QPointF c) {
        const bool lit = bulb++ % 2 == 0;
        QRadialGradient g(c, 4.5);
        g.setColorAt(0, lit ? QColor(255, 255, 220) : QColor(150, 110, 50));
        g.setColorAt(0.45, lit ? QColor(255, 214, 90) : QColor(110, 70, 30));
        g.setColorAt(1, lit ? QColor(255, 160, 40, 0) : QColor(90, 50, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 4.5, 4.5);
    };
    for (double x = marquee.left() + 14; x <= marquee.right() - 13; x += 12) {
        light(QPointF(x, marquee.top() + 4));
        light(QPointF(x, marquee.bottom() - 4));
    }
    for (double y = marquee.top() + 16; y <= marquee.bottom() - 15; y += 12) {
        light(QPointF(marquee.left() + 4, y));
        light(QPointF(marquee.right() - 4, y));
    }
    p.end();
    BlockTitle(img, "Kestrel", W / 2, 58, 6, QColor(255, 244, 170), QColor(222, 134, 20),
               QColor(60, 20, 6), QColor(20, 0, 6, 170));
    CentredText(img, "DRAW POKER", W / 2, 113, QColor(255, 236, 200), {.bold = true, .spacing = 2});

    // A royal flush fanned out below the marquee, the kestrel on the ace.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const std::array<int, 5> royal{9, 10, 11, 12, 0}; // ten to king and the ace of spades
    const QPointF pivot(W / 2.0, 336);
    for (int i = 0; i < 5; ++i) {
        const QImage card = WithClearCorners(CardFace(royal[size_t(i)], kCardWhite, scale));
        p.save();
        p.translate(pivot);
        p.rotate(-24 + 12 * i);
        // Shadow, then the card.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(QRectF(-kCardW / 2.0 + 3, -178 + 3, kCardW, kCardH), 6, 6);
        p.drawImage(QPointF(-kCardW / 2.0, -178), card);
        p.restore();
    }
    // Perched on the top edge of the ace, which slopes down to the right.
    const double footX = 252;
    const QPointF aceLeft =
        pivot + QPointF(-35.5 * 0.9135 + 178 * 0.4067, -35.5 * 0.4067 - 178 * 0.9135);
    const QPointF aceRight =
        pivot + QPointF(35.5 * 0.9135 + 178 * 0.4067, 35.5 * 0.4067 - 178 * 0.9135);
    const double footY = aceLeft.y() + (footX - aceLeft.x()) * (aceRight.y() - aceLeft.y()) /
                                           (aceRight.x() - aceLeft.x());
    const QRectF bird(footX - 0.46 * 54, footY - 0.69 * 54, 54, 54);
    p.fillPath(KestrelPath(bird).translated(1.5, 1.5), QColor(0, 0, 0, 110));
    p.fillPath(KestrelPath(bird), QColor(204, 112, 46));
    p.fillPath(KestrelWing(bird), QColor(122, 60, 28));
    p.fillPath(KestrelFace(bird), QColor(24, 18, 16));
    p.end();
    if (withWinLine)
        kestrel::art::DrawSplashWinLine(img, kestrel::art::kSplashWinLine);
    CentredText(img, "Five-card draw poker machine", W / 2, 312, QColor(170, 184, 230));
    // Quiet line under the buttons.
    CentredText(img, "Good luck!", W / 2, 384, QColor(120, 134, 186));
    return img;
}

QImage SplashWinLineGround(int scale) {
    using namespace kestrel::art;
    const QImage blank = SplashArt(scale, false);
    QImage ground =
        blank.copy(0, kSplashWinLineTop * scale, kSplashWidth * scale, kSplashWinLineRows * scale);
    ground.setDevicePixelRatio(scale);
    return ground;
}

QImage SplashBottom(int scale) {
    const int W = 344, H = 22;
    QImage img = Canvas(W, H, QColor(14, 18, 44), scale);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(40, 50, 110));
    g.setColorAt(1, QColor(14, 18, 50));
    p.fillRect(QRect(0, 0, W, H), g);
    p.fillRect(QRect(0, 0, W, 1), QColor(236, 190, 80));
    p.fillRect(QRect(0, H - 1, W, 1), QColor(236, 190, 80));
    p.end();
    const char* text = "Loading the table, please wait...";
    CentredText(img, text, W / 2, 7, QColor(255, 255, 255), {.bold = true});
    return img;
}

// ---- Icons ----------------------------------------------------------------

namespace {

// The smallest icon is set pixel by pixel where it matters: a straight card
// with a crisp outline and a heart, the bird drawn over its right side.
QImage SmallIcon(int scale) {
    QImage img = ClearCanvas(16, 16, scale);
    QPainter p(&img);
    p.fillRect(QRect(1, 2, 10, 13), QColor(40, 40, 52));
    p.fillRect(QRect(2, 3, 8, 11), QColor(255, 255, 255));
    p.end();
    Blit(img, BitmapFromRows({"##.##", "#####", ".###.", "..#.."}), 3, 5, SuitInk(Hearts));
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bird(3.5, 0, 15, 15);
    p.setPen(QPen(QColor(70, 30, 10), 0.8));
    p.setBrush(QColor(214, 116, 46));
    p.drawPath(KestrelPath(bird));
    p.setPen(Qt::NoPen);
    p.fillPath(KestrelWing(bird), QColor(124, 60, 26));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage AppIcon(int size, int scale) {
    if (size <= 16)
        return SmallIcon(scale);
    // Drawn 4 times larger and reduced, so small sizes stay smooth.
    const int big = size * scale * 4;
    QImage img = ClearCanvas(big, big);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(big / 100.0, big / 100.0);
    const double line = size <= 32 ? 4 : 2.5;
    // A card, tilted a little, with red marks in two corners.
    p.save();
    p.translate(40, 54);
    p.rotate(-12);
    const QRectF card(-27, -38, 54, 76);
    p.setPen(QPen(QColor(40, 40, 52), line));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(card, 7, 7);
    if (size >= 48) {
        p.fillPath(SuitPathAt(Hearts, -17, -26, 11, 12), SuitInk(Hearts));
        p.fillPath(SuitPathAt(Hearts, 17, 26, 11, 12, true), SuitInk(Hearts));
    } else {
        p.fillPath(SuitPathAt(Hearts, -13, -22, 20, 22), SuitInk(Hearts));
    }
    p.restore();
    // The kestrel standing in front of the card's right edge.
    const QRectF bird(24, 4, 86, 86);
    p.setPen(QPen(QColor(60, 26, 10), line * 0.8));
    p.setBrush(QColor(206, 110, 44));
    p.drawPath(KestrelPath(bird));
    p.setPen(Qt::NoPen);
    p.fillPath(KestrelWing(bird), QColor(124, 60, 26));
    if (size >= 48)
        p.fillPath(KestrelFace(bird), QColor(24, 18, 16));
    p.end();
    QImage icon =
        img.scaled(size * scale, size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    icon.setDevicePixelRatio(scale);
    return icon;
}

} // namespace artgen
