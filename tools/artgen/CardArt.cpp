// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/CardArt.h"

#include "engine/Cards.h"
#include "tools/artgen/Art.h"
#include "tools/artgen/Emblem.h"
#include "tools/artgen/Suits.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace artgen {
namespace {

const QColor kEdge(46, 46, 54);

// The card's outline, a ground colour inside it; everything else is drawn on top.
QImage BlankCard(QColor ground, int scale) {
    QImage img = Canvas(kCardW, kCardH, kEdge, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(RoundRect(1, 1, kCardW - 2, kCardH - 2, 4), ground);
    return img;
}

void FinishCard(QImage& img) {
    ApplyMask(img, ShapeMask(RoundRect(0, 0, kCardW, kCardH, 5.5), kCardW, kCardH, ScaleOf(img)),
              kCardMask, kEdge);
}

// Rank over suit in the top-left corner, the same turned round in the bottom-right.
void DrawIndex(QImage& img, int suit, int rank, QColor ink) {
    const Bitmap r = CardRank(rank);
    const Bitmap s = SuitMark(suit);
    Bitmap corner(13, 23);
    const int rx = int(7.5 - r.w / 2.0 + 0.5);
    if (ScaleOf(img) > 1) {
        // With pixels to spare the rank keeps its heavy strokes with smoother
        // steps and the suit mark is drawn from the same outline as the pips,
        // in the box the hand-set mark fills.
        QImage fine = ClearCanvas(corner.w, corner.h, ScaleOf(img));
        Blit(fine, r, rx, 4, ink);
        QPainter p(&fine);
        p.setRenderHint(QPainter::Antialiasing);
        const double markW = suit == Diamonds ? 7 / 0.8 : 7;
        p.fillPath(SuitPathAt(suit, 4 + 3.5, 15 + s.h / 2.0, markW, s.h), ink);
        p.end();
        QPainter card(&img);
        card.drawImage(0, 0, fine);
        card.drawImage(kCardW - corner.w, kCardH - corner.h, fine.mirrored(true, true));
        return;
    }
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (r.at(x, y))
                corner.set(rx + x, 4 + y);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.at(x, y))
                corner.set(4 + x, 15 + y);
    Blit(img, corner, 0, 0, ink);
    Blit(img, Rotated180(corner), kCardW - corner.w, kCardH - corner.h, ink);
}

void FillPip(QPainter& p, int suit, QColor ink, double cx, double cy, double w, double h,
             bool flipped) {
    p.fillPath(SuitPathAt(suit, cx, cy, w, h, flipped), ink);
}

// Pip centres of the number cards in the classic arrangements.
std::vector<QPointF> PipLayout(int rank) {
    const double L = 21, C = 35.5, R = 50;
    const double top = 17.5, bottom = 78.5, mid = 48;
    const double q1 = top + (bottom - top) / 3, q2 = top + 2 * (bottom - top) / 3;
    const double upper = (top + mid) / 2 + 0.5, lower = (mid + bottom) / 2 - 0.5;
    const double up10 = (top + q1) / 2, low10 = (q2 + bottom) / 2;
    switch (rank) {
    case 2:
        return {{C, top}, {C, bottom}};
    case 3:
        return {{C, top}, {C, mid}, {C, bottom}};
    case 4:
        return {{L, top}, {R, top}, {L, bottom}, {R, bottom}};
    case 5:
        return {{L, top}, {R, top}, {C, mid}, {L, bottom}, {R, bottom}};
    case 6:
        return {{L, top}, {R, top}, {L, mid}, {R, mid}, {L, bottom}, {R, bottom}};
    case 7:
        return {{L, top}, {R, top}, {C, upper}, {L, mid}, {R, mid}, {L, bottom}, {R, bottom}};
    case 8:
        return {{L, top}, {R, top},   {C, upper},  {L, mid},
                {R, mid}, {C, lower}, {L, bottom}, {R, bottom}};
    case 9:
        return {{L, top}, {R, top}, {L, q1},     {R, q1},    {C, mid},
                {L, q2},  {R, q2},  {L, bottom}, {R, bottom}};
    case 10:
        return {{L, top}, {R, top}, {C, up10},  {L, q1},     {R, q1},
                {L, q2},  {R, q2},  {C, low10}, {L, bottom}, {R, bottom}};
    default:
        throw std::invalid_argument("not a number card");
    }
}

void DrawPips(QImage& img, int suit, int rank, QColor ink) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = suit == Diamonds ? 12.5 : 13, h = 14;
    for (const QPointF& c : PipLayout(rank))
        FillPip(p, suit, ink, c.x(), c.y(), w, h, c.y() > 48.5);
}

void DrawAce(QImage& img, int suit, QColor ink, QColor ground) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (suit != Spades) {
        FillPip(p, suit, ink, 35.5, 48, suit == Diamonds ? 30 : 32, 36, false);
        return;
    }
    // The ace of spades carries the house mark: a large spade with a fine
    // line inside its edge, the kestrel in it and a gold scroll below.
    const QPainterPath big = SuitPathAt(Spades, 35.5, 46, 46, 52);
    p.fillPath(big, ink);
    QPainterPathStroker inset;
    inset.setWidth(6);
    inset.setJoinStyle(Qt::RoundJoin);
    // The inset outline; the narrow stem leaves small islands, keep the body.
    QPolygonF inner;
    for (const QPolygonF& poly : big.subtracted(inset.createStroke(big)).toFillPolygons())
        if (poly.boundingRect().height() > inner.boundingRect().height())
            inner = poly;
    p.setPen(QPen(ground, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(inner);
    p.fillPath(KestrelPath(QRectF(20, 29, 33, 33)), ground);
    // Fine scrollwork either side of the stem.
    p.setPen(QPen(ink, 0.9));
    for (double s : {-1.0, 1.0}) {
        QPainterPath curl;
        curl.moveTo(35.5 + s * 6, 71.5);
        curl.cubicTo(35.5 + s * 12, 70.5, 35.5 + s * 17, 74, 35.5 + s * 15, 78);
        curl.cubicTo(35.5 + s * 13.5, 80.5, 35.5 + s * 10.5, 78.5, 35.5 + s * 12, 76.5);
        p.drawPath(curl);
    }
}

// ---- Court cards -------------------------------------------------------
// A court card shows a half figure in a frame, point-symmetric: the top
// half is drawn once and turned round for the bottom half.

constexpr int kFrameX = 13, kFrameY = 8, kFrameW = 45, kHalfH = 40;
constexpr double kCx = 23.5; // middle of the figure inside the frame

const QColor kInk(34, 24, 24);
const QColor kGold(240, 190, 46);
const QColor kSkin(252, 222, 190);
const QColor kSteel(214, 220, 232);
const QColor kCream(255, 246, 222);

struct CourtColours {
    QColor left, right, panel, hair;
};

CourtColours ColoursFor(int suit, int rank) {
    const QColor red(206, 42, 46), blue(46, 80, 178), yellow(244, 196, 52);
    CourtColours c;
    switch (rank) {
    case 13:
        c = {red, blue, yellow, QColor(236, 232, 226)};
        break;
    case 12:
        c = {blue, red, yellow, QColor(242, 188, 62)};
        break;
    default:
        c = {yellow, red, blue, QColor(150, 88, 40)};
        break;
    }
    // Each suit gets its own arrangement of the same colours.
    if (suit == Clubs || suit == Hearts)
        std::swap(c.left, c.right);
    if (rank != 11 && (suit == Diamonds || suit == Clubs))
        std::swap(c.panel, rank == 13 ? c.right : c.left);
    return c;
}

void Outline(QPainter& p, const QPainterPath& path, QColor fill, double width = 0.9) {
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath Poly(std::initializer_list<QPointF> pts) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(pts)));
    path.closeSubpath();
    return path;
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// A garment even on both sides of x = cx, each point given by its distance
// from the middle and its height: from the neck round the shoulder down to
// the hem, across and up the other side.
QPainterPath Garment(double cx, QPointF neck, QPointF round, QPointF shoulder, QPointF hem) {
    QPainterPath g;
    g.moveTo(cx - neck.x(), neck.y());
    g.quadTo(cx - round.x(), round.y(), cx - shoulder.x(), shoulder.y());
    g.lineTo(cx - hem.x(), hem.y());
    g.lineTo(cx + hem.x(), hem.y());
    g.lineTo(cx + shoulder.x(), shoulder.y());
    g.quadTo(cx + round.x(), round.y(), cx + neck.x(), neck.y());
    g.closeSubpath();
    return g;
}

void DrawRobe(QPainter& p, const CourtColours& c, int rank, bool fine) {
    const QPainterPath robe = Garment(kCx, {4, 24.5}, {12, 25}, {15, 29}, {16.5, 41});
    // Two colours, parted down the middle, as on a herald's coat.
    p.save();
    p.setClipPath(robe);
    p.fillRect(QRectF(0, 20, kCx, 22), c.left);
    p.fillRect(QRectF(kCx, 20, kFrameW, 22), c.right);
    if (fine) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 64));
        for (int row = 0; row * 2.5 < 13; ++row)
            for (double x = kCx - 16 + (row % 2) * 1.25; x < kCx + 17; x += 2.5)
                p.drawEllipse(QPointF(x, 28.5 + row * 2.5), 0.35, 0.35);
    }
    // Hem stripes on the sleeves.
    p.setPen(QPen(kInk, 0.7));
    for (double s : {-1.0, 1.0}) {
        p.drawLine(QPointF(kCx + s * 10, 27), QPointF(kCx + s * 11.5, 41));
        p.setPen(QPen(kGold, 1.2));
        p.drawLine(QPointF(kCx + s * 11.8, 27.5), QPointF(kCx + s * 13.3, 41));
        p.setPen(QPen(kInk, 0.7));
    }
    p.restore();
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(robe);
    // Front panel with studs.
    Outline(p, Poly({{kCx - 4, 27}, {kCx + 4, 27}, {kCx + 5, 41}, {kCx - 5, 41}}), c.panel);
    p.setPen(Qt::NoPen);
    p.setBrush(rank == 11 ? kGold : kInk);
    for (double y = 30.5; y < 41; y += 3.5)
        p.drawEllipse(QPointF(kCx, y), 0.9, 0.9);
    if (rank == 13) {
        // Ermine cape over the shoulders.
        QPainterPath cape;
        cape.moveTo(kCx - 13.5, 27.5);
        cape.quadTo(kCx, 34, kCx + 13.5, 27.5);
        cape.quadTo(kCx + 10, 24.6, kCx + 4, 24.3);
        cape.lineTo(kCx - 4, 24.3);
        cape.quadTo(kCx - 10, 24.6, kCx - 13.5, 27.5);
        cape.closeSubpath();
        Outline(p, cape, QColor(252, 252, 250), 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (double dx : {-9.0, -4.5, 0.0, 4.5, 9.0})
            p.drawRect(QRectF(kCx + dx - 0.5, 27.2 + (9 - std::abs(dx)) * 0.22, 1, 1.8));
    } else {
        // Pleated white ruff.
        QPainterPath ruff;
        ruff.moveTo(kCx - 8.5, 24.5);
        ruff.quadTo(kCx, 29.5, kCx + 8.5, 24.5);
        ruff.lineTo(kCx + 8.5, 26.8);
        ruff.quadTo(kCx, 32.5, kCx - 8.5, 26.8);
        ruff.closeSubpath();
        Outline(p, ruff, QColor(252, 252, 250), 0.8);
        p.setPen(QPen(kInk, 0.55));
        for (double dx = -6; dx <= 6; dx += 2) {
            const double y = 26.9 + (36 - dx * dx) * 0.085;
            p.drawLine(QPointF(kCx + dx, y - 1.6), QPointF(kCx + dx, y + 0.4));
        }
    }
}

void DrawHead(QPainter& p, int rank, const CourtColours& c, bool fine) {
    if (rank == 12) // long hair falling behind the face
        Outline(p, RoundRect(kCx - 8, 8.5, 16, 17.5, 6), c.hair, 0.8);
    if (rank == 11) // page-boy hair
        Outline(p, RoundRect(kCx - 7.2, 9, 14.4, 14, 5), c.hair, 0.8);
    if (fine && rank != 13) {
        // Strands down either side of the face, between it and the hair's edge.
        const double bottom = rank == 12 ? 25 : 21.5;
        p.setPen(QPen(Darker(c.hair, 0.4), 0.45, Qt::SolidLine, Qt::RoundCap));
        for (double s : {-1.0, 1.0})
            for (double dx : rank == 12 ? std::vector{6.4, 7.1} : std::vector{6.4})
                p.drawLine(QPointF(kCx + s * (dx - 0.5), 11.5), QPointF(kCx + s * dx, bottom));
    }
    Outline(p, Ellipse(kCx, 16.5, 5.5, 6.5), kSkin);
    if (rank == 13) {
        Outline(p, Poly({{kCx - 6.3, 10.5}, {kCx - 4.6, 10.5}, {kCx - 5, 17}, {kCx - 6.3, 16}}),
                c.hair, 0.6);
        Outline(p, Poly({{kCx + 6.3, 10.5}, {kCx + 4.6, 10.5}, {kCx + 5, 17}, {kCx + 6.3, 16}}),
                c.hair, 0.6);
        QPainterPath beard;
        beard.moveTo(kCx - 5.6, 16.3);
        beard.quadTo(kCx - 5.4, 23.5, kCx, 27);
        beard.quadTo(kCx + 5.4, 23.5, kCx + 5.6, 16.3);
        beard.quadTo(kCx + 3.8, 20.2, kCx, 20.6);
        beard.quadTo(kCx - 3.8, 20.2, kCx - 5.6, 16.3);
        beard.closeSubpath();
        Outline(p, beard, c.hair, 0.7);
        if (fine) {
            p.setPen(QPen(Darker(c.hair, 0.25), 0.4, Qt::SolidLine, Qt::RoundCap));
            for (double dx : {-3.0, -1.5, 0.0, 1.5, 3.0}) {
                QPainterPath strand;
                strand.moveTo(kCx + dx, 21.3);
                strand.quadTo(kCx + dx * 0.95, 23, kCx + dx * 0.7, 23.3 + (3 - std::abs(dx)) * 0.8);
                p.drawPath(strand);
            }
        }
    }
    // Eyes, brows, nose and mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(kCx - 2.1, 15.6), 0.8, 0.8);
    p.drawEllipse(QPointF(kCx + 2.1, 15.6), 0.8, 0.8);
    p.setPen(QPen(kInk, 0.6));
    p.drawLine(QPointF(kCx - 3.4, 13.8), QPointF(kCx - 1.0, 13.6));
    p.drawLine(QPointF(kCx + 1.0, 13.6), QPointF(kCx + 3.4, 13.8));
    p.drawLine(QPointF(kCx, 16.2), QPointF(kCx - 0.6, 18.6));
    p.drawLine(QPointF(kCx - 0.6, 18.6), QPointF(kCx + 0.5, 18.6));
    if (rank == 13) {
        p.setPen(QPen(kInk, 0.75));
        p.drawLine(QPointF(kCx - 2.2, 19.6), QPointF(kCx + 2.2, 19.6));
    }
    p.setPen(QPen(QColor(200, 40, 44), 1.0));
    p.drawLine(QPointF(kCx - 0.9, 20.7), QPointF(kCx + 0.9, 20.7));
    if (rank == 12) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(246, 170, 160));
        p.drawEllipse(QPointF(kCx - 3.2, 18.3), 1.0, 0.7);
        p.drawEllipse(QPointF(kCx + 3.2, 18.3), 1.0, 0.7);
    }
}

void DrawHeadwear(QPainter& p, int rank, const CourtColours& c) {
    if (rank == 13) {
        Outline(p,
                Poly({{kCx - 6.5, 11.5},
                      {kCx - 7, 3.5},
                      {kCx - 3.4, 7.2},
                      {kCx, 1},
                      {kCx + 3.4, 7.2},
                      {kCx + 7, 3.5},
                      {kCx + 6.5, 11.5}}),
                kGold);
        Outline(p, Poly({{kCx - 6.5, 9.4}, {kCx + 6.5, 9.4}, {kCx + 6.5, 11.8}, {kCx - 6.5, 11.8}}),
                Darker(kGold, 0.15), 0.7);
        p.setPen(QPen(kInk, 0.5));
        p.setBrush(QColor(210, 30, 40));
        p.drawEllipse(QPointF(kCx, 6.6), 1.3, 1.3);
        p.setBrush(QColor(40, 80, 200));
        p.drawEllipse(QPointF(kCx - 3.4, 10.6), 0.9, 0.9);
        p.drawEllipse(QPointF(kCx + 3.4, 10.6), 0.9, 0.9);
        p.setBrush(QColor(252, 252, 250));
        p.drawEllipse(QPointF(kCx - 7, 3.2), 0.9, 0.9);
        p.drawEllipse(QPointF(kCx + 7, 3.2), 0.9, 0.9);
        p.drawEllipse(QPointF(kCx, 0.9), 0.9, 0.9);
    } else if (rank == 12) {
        Outline(p, Poly({{kCx - 6, 9.2}, {kCx + 6, 9.2}, {kCx + 5.5, 11.6}, {kCx - 5.5, 11.6}}),
                kGold, 0.7);
        for (auto [dx, y] : {std::pair{-4.5, 7.4}, {0.0, 5.6}, {4.5, 7.4}})
            Outline(p, Ellipse(kCx + dx, y, 1.7, 1.7), kGold, 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 40));
        p.drawEllipse(QPointF(kCx, 10.4), 0.9, 0.9);
        p.drawEllipse(QPointF(kCx, 5.6), 0.7, 0.7);
    } else {
        // A soft cap with a feather.
        QPainterPath feather;
        feather.moveTo(kCx + 4, 7);
        feather.quadTo(kCx + 9, 1, kCx + 14, 0.5);
        feather.quadTo(kCx + 10, 4, kCx + 6, 9);
        feather.closeSubpath();
        Outline(p, feather, QColor(250, 250, 244), 0.6);
        Outline(p, Ellipse(kCx, 8, 8, 3.6), c.right);
        Outline(p, Poly({{kCx - 7.5, 8.6}, {kCx + 7.5, 8.6}, {kCx + 6.5, 11.2}, {kCx - 6.5, 11.2}}),
                kGold, 0.7);
    }
}

void DrawAttribute(QPainter& p, int rank) {
    if (rank == 13) {
        // Sword, point up, held at the right.
        const double x = kCx + 16;
        Outline(p, Poly({{x - 1.3, 5}, {x, 1.5}, {x + 1.3, 5}, {x + 1.3, 29}, {x - 1.3, 29}}),
                kSteel, 0.7);
        p.setPen(QPen(QColor(150, 156, 170), 0.5));
        p.drawLine(QPointF(x, 5), QPointF(x, 28));
        Outline(p, RoundRect(x - 4.5, 28.6, 9, 2.2, 1), kGold, 0.7);
        Outline(p, Ellipse(x, 33, 2.2, 2.0), kSkin, 0.7);
    } else if (rank == 12) {
        // A rose held at the left.
        const double x = kCx - 13.5;
        p.setPen(QPen(QColor(40, 130, 50), 1.1));
        p.drawLine(QPointF(x, 23), QPointF(x + 2.5, 33));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 130, 50));
        p.drawEllipse(QPointF(x + 2.2, 27.2), 1.5, 0.8);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 72.0 * 3.14159265 / 180.0;
            Outline(p, Ellipse(x + 1.7 * std::sin(a), 21 - 1.7 * std::cos(a), 1.5, 1.5),
                    QColor(214, 36, 52), 0.5);
        }
        Outline(p, Ellipse(x, 21, 1.0, 1.0), kGold, 0.4);
        Outline(p, Ellipse(x + 2.5, 33.5, 2.1, 1.9), kSkin, 0.7);
    } else {
        // Halberd at the right.
        const double x = kCx + 16;
        Outline(p, RoundRect(x - 0.9, 3, 1.8, 38, 0.6), QColor(150, 98, 48), 0.6);
        Outline(p, Poly({{x, -0.5}, {x + 1.5, 3.5}, {x - 1.5, 3.5}}), kSteel, 0.6);
        QPainterPath axe;
        axe.moveTo(x + 0.9, 4.5);
        axe.quadTo(x + 5, 4, x + 5.5, 5.5);
        axe.quadTo(x + 4.5, 8.5, x + 5.5, 11.5);
        axe.quadTo(x + 4, 12, x + 0.9, 10.5);
        axe.closeSubpath();
        Outline(p, axe, kSteel, 0.6);
        Outline(p, Ellipse(x, 31, 2.2, 2.0), kSkin, 0.7);
    }
}

// A small white glint on the upper left of each jewel of the crowns.
void DrawGlints(QPainter& p, int rank) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    auto glint = [&p](double x, double y, double r) {
        p.drawEllipse(QPointF(x - r * 0.35, y - r * 0.35), r * 0.3, r * 0.3);
    };
    if (rank == 13) {
        glint(kCx, 6.6, 1.3);
        glint(kCx - 3.4, 10.6, 0.9);
        glint(kCx + 3.4, 10.6, 0.9);
    } else if (rank == 12) {
        glint(kCx, 10.4, 0.9);
        glint(kCx, 5.6, 0.7);
    }
}

QImage CourtHalf(int suit, int rank, QColor ink, int scale) {
    QImage half = Canvas(kFrameW, kHalfH, kCream, scale);
    QPainter p(&half);
    p.setRenderHint(QPainter::Antialiasing);
    const CourtColours c = ColoursFor(suit, rank);
    // A card of twice the density also gets detail that the ordinary card
    // would only show as a blur: a damask of small dots on the robe, strands
    // in the hair and beard and a glint on every jewel.
    const bool fine = scale >= 2;
    DrawRobe(p, c, rank, fine);
    DrawHead(p, rank, c, fine);
    DrawHeadwear(p, rank, c);
    if (fine)
        DrawGlints(p, rank);
    DrawAttribute(p, rank);
    // The suit in the upper corner of the frame.
    FillPip(p, suit, ink, 5.5, 6.5, suit == Diamonds ? 8.5 : 9, 10, false);
    // A fine line where the two halves meet.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, kHalfH - 1, kFrameW, 1), Mix(ink, kCream, 0.45));
    return half;
}

void DrawCourt(QImage& img, int suit, int rank, QColor ink) {
    const QImage half = CourtHalf(suit, rank, ink, ScaleOf(img));
    const QImage lower = half.mirrored(true, true);
    QPainter p(&img);
    p.drawImage(kFrameX, kFrameY, half);
    p.drawImage(kFrameX, kFrameY + kHalfH, lower);
    // Frame: a line of the suit's ink with a thin gold line inside it.
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(kFrameX - 0.5, kFrameY - 0.5, kFrameW + 1, 2 * kHalfH + 1));
}

void DrawLattice(QImage& img, QColor ink) {
    // Woven diagonal lattice, set pixel by pixel so the threads stay crisp:
    // light threads on the diagonals, a shadow beside each, a bright knot
    // where two cross and a small dot in the middle of every cell.
    const QRect panel(5, 5, kCardW - 10, kCardH - 10);
    const QColor threadInk = Lighter(ink, 0.55), knot = Lighter(ink, 0.85);
    const QColor shadow = Darker(ink, 0.3), dot = Lighter(ink, 0.3);
    // The pattern is laid out in logical pixels and looked up at the middle
    // of every device pixel, so a finer canvas gets the same threads with
    // finer steps along their diagonals, and knots and dots that are small
    // diamonds instead of single pixels. du and dv are how far a pixel lies
    // from the nearest thread of either direction, in logical pixels.
    const int s = ScaleOf(img);
    const QRect area(panel.topLeft() * s, panel.size() * s);
    auto offset = [](double t) { return t - 6 * std::floor(t / 6 + 0.5); }; // -3 <= .. < 3
    auto thread = [](double d) { return d >= -0.5 && d < 0.5; };
    auto beside = [](double d) { return d >= 0.5 && d < 1.5; };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double du = offset(double(x + y + 1) / s - 1), dv = offset(double(x - y) / s);
            QColor c = ink;
            if (std::abs(du) + std::abs(dv) <= 0.5)
                c = knot;
            else if (thread(du) || thread(dv))
                c = threadInk;
            else if (beside(du) || beside(dv))
                c = shadow;
            else if (6 - std::abs(du) - std::abs(dv) <= 0.5)
                c = dot;
            img.setPixel(x, y, c.rgb());
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Double frame round the lattice.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Darker(ink, 0.35), 1));
    p.drawRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.drawRect(QRectF(panel).adjusted(2.5, 2.5, -2.5, -2.5));
    // Medallion with the kestrel.
    const QRectF oval(kCardW / 2.0 - 13, kCardH / 2.0 - 16, 26, 32);
    p.setPen(QPen(QColor(255, 255, 255), 1.4));
    p.setBrush(Darker(ink, 0.15));
    p.drawEllipse(oval);
    p.setPen(QPen(threadInk, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(oval.adjusted(2.2, 2.2, -2.2, -2.2));
    p.fillPath(KestrelPath(QRectF(oval.x() - 0.5, oval.y() + 3, 26, 26)), QColor(255, 255, 255));
}

// ---- The joker ------------------------------------------------------------
// A jester standing full length in a court card's frame, in the court
// cards' inks: a three-pointed cap with bells, a ruff, a harlequin tunic of
// diamonds, two-coloured hose and curled shoes, a bauble on a stick in his
// hand. Instead of a rank and suit, JOKER runs down the corner index.

// The inks of a jester's motley. The first joker wears red and blue with a
// red corner index; the second, so the two can be told apart at a glance,
// blue and green with a black one.
struct JesterInks {
    QColor red;    // the left of the cap, the right leg and arm
    QColor blue;   // the right of the cap, the left leg and arm
    QColor yellow; // the trim
    QColor index;  // the word down the corners
};

const QColor kJokerRed(206, 42, 46);
const QColor kJokerBlue(46, 80, 178);
const QColor kJokerYellow(244, 196, 52);
const QColor kJokerGreen(30, 128, 72);

QPainterPath Stroke(const QPainterPath& spine, double width) {
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(spine).simplified();
}

QPainterPath Segment(QPointF a, QPointF b) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    return path;
}

void Bell(QPainter& p, double x, double y, double r = 1.5) {
    Outline(p, Ellipse(x, y, r, r), kGold, 0.6);
}

void DrawJesterCap(QPainter& p, const JesterInks& ink) {
    const double cx = kCardW / 2.0;
    QPainterPath left, middle, right;
    left.moveTo(cx - 5.5, 23);
    left.quadTo(cx - 12, 12, cx - 18, 20.5);
    left.quadTo(cx - 12, 17, cx - 3, 21.5);
    left.closeSubpath();
    right.moveTo(cx + 5.5, 23);
    right.quadTo(cx + 12, 12, cx + 18, 20.5);
    right.quadTo(cx + 12, 17, cx + 3, 21.5);
    right.closeSubpath();
    middle.moveTo(cx - 4.5, 22);
    middle.quadTo(cx - 3.5, 14, cx, 11.5);
    middle.quadTo(cx + 3.5, 14, cx + 4.5, 22);
    middle.closeSubpath();
    Outline(p, left, ink.red);
    Outline(p, right, ink.blue);
    Outline(p, middle, ink.yellow);
    Bell(p, cx - 18, 21.5);
    Bell(p, cx + 18, 21.5);
    Bell(p, cx, 11);
    // The band round the head, with three small diamonds on it.
    Outline(p, RoundRect(cx - 6.5, 21.5, 13, 3, 1), QColor(252, 252, 250), 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.blue);
    for (double dx : {-3.5, 0.0, 3.5})
        p.drawPath(Poly({{cx + dx, 22}, {cx + dx + 1, 23}, {cx + dx, 24}, {cx + dx - 1, 23}}));
}

void DrawJesterFace(QPainter& p, const JesterInks& ink) {
    const double cx = kCardW / 2.0;
    Outline(p, Ellipse(cx, 29, 5, 5), kSkin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 170, 160));
    p.drawEllipse(QPointF(cx - 3.1, 30.2), 1.1, 0.8);
    p.drawEllipse(QPointF(cx + 3.1, 30.2), 1.1, 0.8);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(cx - 1.9, 27.8), 0.75, 0.75);
    p.drawEllipse(QPointF(cx + 1.9, 27.8), 0.75, 0.75);
    // Raised brows and a wide grin.
    p.setPen(QPen(kInk, 0.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx - 3.2, 26.2), QPointF(cx - 1.0, 25.6));
    p.drawLine(QPointF(cx + 1.0, 25.6), QPointF(cx + 3.2, 26.2));
    QPainterPath grin;
    grin.moveTo(cx - 2.8, 30.6);
    grin.quadTo(cx, 33.6, cx + 2.8, 30.6);
    p.setPen(QPen(QColor(200, 40, 44), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(grin);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.red);
    p.drawEllipse(QPointF(cx, 29.4), 0.9, 0.9);
}

// The tunic's outline: shoulders under the ruff, widening to the hem.
QPainterPath Tunic() {
    return Garment(kCardW / 2.0, {7, 35}, {10.5, 36}, {10.5, 40}, {12, 61});
}

void DrawJesterBody(QPainter& p, const JesterInks& ink) {
    const double cx = kCardW / 2.0;
    // Hose, the colours of the legs crossed over from the tunic's halves.
    Outline(p, Stroke(Segment({cx - 4, 61}, {cx - 4.5, 80}), 4.6), ink.blue);
    Outline(p, Stroke(Segment({cx + 4, 61}, {cx + 4.5, 80}), 4.6), ink.red);
    // Curled shoes with a bell on each point.
    for (double s : {-1.0, 1.0}) {
        QPainterPath shoe;
        shoe.moveTo(cx + s * 2.2, 79.5);
        shoe.lineTo(cx + s * 6.8, 79.5);
        shoe.quadTo(cx + s * 10, 82.5, cx + s * 13.5, 79.5);
        shoe.quadTo(cx + s * 13, 84.5, cx + s * 7.5, 84.5);
        shoe.lineTo(cx + s * 2.2, 84.5);
        shoe.closeSubpath();
        Outline(p, shoe, s < 0 ? ink.red : ink.blue, 0.8);
        Bell(p, cx + s * 14, 78.8, 1.3);
    }
    // Zigzag hem with bells, under the tunic.
    QPainterPath hem;
    hem.moveTo(cx - 12, 60);
    for (int k = 0; k < 6; ++k) {
        hem.lineTo(cx - 12 + 4 * k + 2, 65);
        hem.lineTo(cx - 12 + 4 * k + 4, 60);
    }
    hem.closeSubpath();
    Outline(p, hem, ink.yellow, 0.7);
    for (int k = 0; k < 6; ++k)
        Bell(p, cx - 12 + 4 * k + 2, 65.5, 1.1);
    // The tunic: rows of diamonds on yellow, red on one half and blue on the
    // other, as a harlequin's.
    const QPainterPath tunic = Tunic();
    for (double side : {-1.0, 1.0}) {
        p.save();
        p.setClipPath(tunic);
        p.setClipRect(QRectF(side < 0 ? cx - 13 : cx, 34, 13, 28), Qt::IntersectClip);
        p.fillRect(QRectF(cx - 13, 34, 26, 28), ink.yellow);
        p.setPen(Qt::NoPen);
        p.setBrush(side < 0 ? ink.red : ink.blue);
        for (int row = 0; row < 8; row += 2)
            for (int col = -2; col <= 2; ++col) {
                const double x = cx + col * 6, y = 35 + row * 3.8;
                p.drawPath(Poly({{x, y - 3.8}, {x + 3, y}, {x, y + 3.8}, {x - 3, y}}));
            }
        p.restore();
    }
    p.setPen(QPen(kInk, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tunic);
    Outline(p, RoundRect(cx - 11, 51.5, 22, 2.6, 0.8), kGold, 0.7);
    Outline(p, RoundRect(cx - 1.6, 51, 3.2, 3.6, 0.6), ink.yellow, 0.6);
}

void DrawJesterArms(QPainter& p, const JesterInks& ink) {
    const double cx = kCardW / 2.0;
    // His right arm (on our left) raises the bauble, his left rests on his hip.
    Outline(p, Stroke(Segment({cx - 9, 38}, {cx - 14.5, 47}), 4.4), ink.blue);
    Outline(p, Stroke(Segment({cx + 9, 38}, {cx + 14, 45}), 4.4), ink.red);
    Outline(p, Stroke(Segment({cx + 14, 45}, {cx + 10.5, 50.5}), 4.0), ink.red);
    // The bauble: a stick with a little jester's head in a two-pointed cap.
    const double bx = cx - 15.5;
    Outline(p, RoundRect(bx - 0.8, 34, 1.6, 24, 0.6), QColor(150, 98, 48), 0.6);
    QPainterPath cap;
    cap.moveTo(bx - 2.6, 33);
    cap.lineTo(bx - 4.5, 27.5);
    cap.lineTo(bx, 30.5);
    cap.lineTo(bx + 4.5, 27.5);
    cap.lineTo(bx + 2.6, 33);
    cap.closeSubpath();
    Outline(p, cap, ink.red, 0.6);
    Bell(p, bx - 4.6, 27.3, 1.0);
    Bell(p, bx + 4.6, 27.3, 1.0);
    Outline(p, Ellipse(bx, 34, 2.4, 2.2), kSkin, 0.6);
    Outline(p, Ellipse(cx - 14.8, 47.6, 1.9, 1.8), kSkin, 0.7);
    Outline(p, Ellipse(cx + 10.2, 51, 1.8, 1.7), kSkin, 0.7);
}

void DrawRuff(QPainter& p, const JesterInks& ink) {
    const double cx = kCardW / 2.0;
    const std::array<QColor, 3> inks{ink.red, ink.yellow, ink.blue};
    for (int k = 0; k < 7; ++k) {
        const double x = cx - 10.5 + 3 * k;
        Outline(p, Poly({{x, 33.5}, {x + 3, 33.5}, {x + 1.5, 38.5}}), inks[size_t(k % 3)], 0.6);
    }
}

void DrawJoker(QImage& img, const JesterInks& ink) {
    {
        QPainter p(&img);
        p.fillRect(QRect(kFrameX, kFrameY, kFrameW, 2 * kHalfH), kCream);
        p.setRenderHint(QPainter::Antialiasing);
        DrawJesterBody(p, ink);
        DrawJesterArms(p, ink);
        DrawRuff(p, ink);
        DrawJesterFace(p, ink);
        DrawJesterCap(p, ink);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(ink.index, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(kFrameX - 0.5, kFrameY - 0.5, kFrameW + 1, 2 * kHalfH + 1));
    }
    // The word down the corner index, a letter under the other.
    const char* word = "JOKER";
    Bitmap corner(13, 44);
    for (int i = 0; word[i] != '\0'; ++i) {
        const Bitmap letter = Text5x7(std::string(1, word[i]), {.bold = true});
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < letter.w; ++x)
                if (letter.at(x, y))
                    corner.set(4 + (6 - letter.w) / 2 + x, 4 + 8 * i + y);
    }
    Blit(img, corner, 0, 0, ink.index);
    Blit(img, Rotated180(corner), kCardW - corner.w, kCardH - corner.h, ink.index);
}

} // namespace

QImage CardFace(int k, QColor ground, int scale, DeckInks inks) {
    if (k < 0 || k > kestrel::kSecondJokerIndex)
        throw std::out_of_range("face index out of range");
    QImage img = BlankCard(ground, scale);
    if (k == kestrel::kJokerIndex || k == kestrel::kSecondJokerIndex) {
        DrawJoker(img, k == kestrel::kJokerIndex
                           ? JesterInks{kJokerRed, kJokerBlue, kJokerYellow, SuitInk(Hearts)}
                           : JesterInks{kJokerBlue, kJokerGreen, kJokerYellow, SuitInk(Spades)});
        FinishCard(img);
        return img;
    }
    const int suit = k / 13, rank = k % 13 + 1;
    const QColor ink = SuitInk(suit, inks);
    if (rank == 1)
        DrawAce(img, suit, ink, ground);
    else if (rank <= 10)
        DrawPips(img, suit, rank, ink);
    else
        DrawCourt(img, suit, rank, ink);
    DrawIndex(img, suit, rank, ink);
    FinishCard(img);
    return img;
}

QImage SuitsSample(DeckInks inks, int scale) {
    QImage img = Canvas(kSuitsSampleW, kSuitsSampleH, kEdge, scale);
    QPainter p(&img);
    p.fillRect(QRect(1, 1, kSuitsSampleW - 2, kSuitsSampleH - 2), kCardWhite);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(SuitPathAt(Clubs, 15, 14, 17, 18), SuitInk(Clubs, inks));
    p.fillPath(SuitPathAt(Diamonds, 35, 14, 16, 20), SuitInk(Diamonds, inks));
    return img;
}

QImage CardBackPicture(int design, int scale) {
    if (design < 0 || design > 1)
        throw std::out_of_range("card back out of range");
    QImage img = BlankCard(kCardWhite, scale);
    DrawLattice(img, design == 0 ? QColor(28, 64, 168) : QColor(178, 28, 40));
    FinishCard(img);
    return img;
}

QImage WithClearCorners(const QImage& card) {
    QImage out = card.convertToFormat(QImage::Format_ARGB32);
    const QRgb m = kCardMask.rgb() & 0xffffff;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xffffff) == m)
                out.setPixel(x, y, 0);
    return out;
}

} // namespace artgen
