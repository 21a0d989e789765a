// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/Suits.h"

#include <QTransform>
#include <cmath>
#include <stdexcept>

namespace artgen {
namespace {

// Shapes are built 1000 times larger than the unit box: path unions flatten
// curves to fixed-size segments, which would make small circles polygonal.
constexpr double S = 1000.0;

QPainterPath Circle(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx * S, cy * S), r * S, r * S);
    return p;
}

// A lobed body: two circles and the two lines from `tip` tangent to them.
QPainterPath Lobes(QPointF left, QPointF right, double r, QPointF tip) {
    left *= S;
    right *= S;
    tip *= S;
    r *= S;
    QPainterPath body;
    body.addEllipse(left, r, r);
    QPainterPath other;
    other.addEllipse(right, r, r);
    body = body.united(other);
    QPolygonF wedge;
    // The two tangent points of the lines from the tip to a circle; the outer
    // one is the one further from the middle.
    auto tangent = [&](QPointF c, bool leftSide) {
        const double dx = c.x() - tip.x(), dy = c.y() - tip.y();
        const double d = std::hypot(dx, dy);
        const double t = std::sqrt(d * d - r * r);
        QPointF best;
        for (double side : {-1.0, 1.0}) {
            const double a = std::atan2(dy, dx) + side * std::asin(r / d);
            const QPointF q(tip.x() + t * std::cos(a), tip.y() + t * std::sin(a));
            if (side < 0 || (leftSide ? q.x() < best.x() : q.x() > best.x()))
                best = q;
        }
        return best;
    };
    wedge << tip << tangent(left, true) << left << right << tangent(right, false) << tip;
    QPainterPath w;
    w.addPolygon(wedge);
    return body.united(w).simplified();
}

QPainterPath Stem() {
    QPainterPath p;
    p.moveTo(-0.035 * S, 0.08 * S);
    p.quadTo(-0.02 * S, 0.38 * S, -0.21 * S, 0.5 * S);
    p.lineTo(0.21 * S, 0.5 * S);
    p.quadTo(0.02 * S, 0.38 * S, 0.035 * S, 0.08 * S);
    p.closeSubpath();
    return p;
}

} // namespace

QPainterPath SuitPath(int suit) {
    switch (suit) {
    case Hearts:
        return Lobes(QPointF(-0.245, -0.235), QPointF(0.245, -0.235), 0.255, QPointF(0, 0.5));
    case Spades:
        return Lobes(QPointF(-0.25, 0.09), QPointF(0.25, 0.09), 0.24, QPointF(0, -0.5))
            .united(Stem())
            .simplified();
    case Clubs: {
        QPainterPath p = Circle(0, -0.255, 0.235)
                             .united(Circle(-0.26, 0.105, 0.225))
                             .united(Circle(0.26, 0.105, 0.225))
                             .united(Circle(0, 0.02, 0.14))
                             .united(Stem());
        return p.simplified();
    }
    case Diamonds: {
        QPainterPath p;
        const double w = 0.4 * S, in = 0.045 * S, h = 0.5 * S;
        p.moveTo(0, -h);
        p.quadTo(w / 2 - in, -h / 2 + in, w, 0);
        p.quadTo(w / 2 - in, h / 2 - in, 0, h);
        p.quadTo(-w / 2 + in, h / 2 - in, -w, 0);
        p.quadTo(-w / 2 + in, -h / 2 + in, 0, -h);
        p.closeSubpath();
        return p;
    }
    default:
        throw std::invalid_argument("suit out of range");
    }
}

QPainterPath SuitPathAt(int suit, double cx, double cy, double w, double h, bool flipped) {
    QTransform t;
    t.translate(cx, cy);
    if (flipped)
        t.rotate(180);
    t.scale(w / S, h / S);
    return t.map(SuitPath(suit));
}

Bitmap SuitMark(int suit) {
    switch (suit) {
    case Spades:
        return BitmapFromRows({"...#...", "..###..", ".#####.", "#######", "#######", ".##.##.",
                               "...#...", "..###.."});
    case Hearts:
        return BitmapFromRows(
            {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."});
    case Diamonds:
        return BitmapFromRows(
            {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."});
    case Clubs:
        return BitmapFromRows({"..###..", ".#####.", "..###..", "#######", "#######", ".#.#.#.",
                               "...#...", "..###.."});
    default:
        throw std::invalid_argument("suit out of range");
    }
}

bool IsRedSuit(int suit) {
    return suit == Diamonds || suit == Hearts;
}

QColor SuitInk(int suit, DeckInks inks) {
    // The four-colour deck's green and blue. Both must read on the white card
    // and on the held card's pale cyan, and stay apart from the red and the
    // black for players with a colour-vision deficiency, as far as a green
    // and a blue can. Distances below are CIELAB units after simulating each
    // deficiency at full severity (the usual linear-RGB matrices).
    // - Green (8, 130, 84) leans a little to blue. That keeps it apart from
    //   the red for the deutan, the commonest deficiency (34 units, where a
    //   pure green as dark has 5), at some cost for the protan (17, against
    //   32). It has nearly the red's contrast on either ground (4.8:1 on
    //   white, 3.6:1 on the held tint; the red 5.6:1 and 4.2:1): any lighter
    //   it fades on the tint, any bluer it nears the blue for the rare
    //   tritan. Its red is not 0, so no blend of it with anything on a card
    //   is ever the corners' see-through green (0, 128, 0).
    // - Blue (22, 50, 224) is a deep royal blue, 8:1 on white and 6:1 on the
    //   tint, more than 100 units from the red and 85 from the black for each
    //   red-green deficiency, whose eyes keep the blue-yellow axis.
    // Green and red remain the nearest pair for the red-green deficiencies;
    // there the club's shape tells them apart where the colour cannot.
    if (inks == DeckInks::FourColour) {
        if (suit == Clubs)
            return QColor(8, 130, 84);
        if (suit == Diamonds)
            return QColor(22, 50, 224);
    }
    return IsRedSuit(suit) ? QColor(206, 18, 38) : QColor(18, 18, 24);
}

} // namespace artgen
