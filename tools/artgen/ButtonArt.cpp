// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/ButtonArt.h"

#include "tools/artgen/Art.h"

#include <QPainter>
#include <functional>
#include <stdexcept>

namespace artgen {
namespace {

struct Look {
    QColor top, bottom; // face gradient
    QColor edge;        // outline
    QColor ink, shadow; // label and its drop shadow
    QColor ring;        // focus ring
    double radius = 5;  // corner radius; a negative radius makes a circle
};

const QColor kCyan(0, 255, 255);

const Look kSilver{QColor(252, 252, 255),
                   QColor(190, 198, 214),
                   QColor(36, 42, 62),
                   QColor(22, 34, 92),
                   QColor(255, 255, 255, 0),
                   QColor(255, 190, 30),
                   5};
const Look kGold{QColor(255, 236, 120),
                 QColor(230, 150, 16),
                 QColor(86, 46, 4),
                 QColor(78, 34, 0),
                 QColor(255, 248, 200),
                 QColor(255, 255, 255),
                 12};
const Look kRed{QColor(255, 122, 96),
                QColor(178, 20, 22),
                QColor(104, 70, 22),
                QColor(255, 255, 255),
                QColor(96, 8, 10),
                QColor(255, 226, 90),
                12};
const Look kGreen{QColor(150, 236, 110),
                  QColor(28, 134, 42),
                  QColor(10, 58, 18),
                  QColor(255, 255, 255),
                  QColor(12, 70, 20),
                  QColor(255, 226, 90),
                  9};

using Content = std::function<void(QImage&, QPointF origin, const Look&)>;

// Draws one button: outline, shaded face, content; then cuts it out.
QImage Render(int w, int h, QColor mask, Look look, ButtonState state, int scale,
              const Content& content) {
    const bool round = look.radius < 0;
    const double r = round ? 0 : look.radius;
    QPainterPath shape, face;
    if (round) {
        shape.addEllipse(QRectF(0, 0, w, h));
        face.addEllipse(QRectF(1, 1, w - 2, h - 2));
    } else {
        shape = RoundRect(0, 0, w, h, r);
        face = RoundRect(1, 1, w - 2, h - 2, std::max(0.0, r - 1));
    }
    if (state == ButtonState::Focus) {
        look.top = Lighter(look.top, 0.25);
        look.bottom = Lighter(look.bottom, 0.12);
    }
    const bool down = state == ButtonState::Down;
    QImage img = Canvas(w, h, look.edge, scale);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 1, 0, h - 1);
        if (down) {
            g.setColorAt(0, Darker(look.bottom, 0.22));
            g.setColorAt(1, Darker(look.top, 0.08));
        } else {
            g.setColorAt(0, look.top);
            g.setColorAt(0.55, Mix(look.top, look.bottom, 0.6));
            g.setColorAt(1, look.bottom);
        }
        p.fillPath(face, g);
        p.setClipPath(face);
        if (down) {
            // Shadow along the top and left: the face sits lower than the rim.
            p.setPen(QPen(QColor(0, 0, 0, 70), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(face.translated(1, 1));
        } else {
            // A soft gloss over the upper half.
            QLinearGradient gloss(0, 1, 0, h / 2.0);
            gloss.setColorAt(0, QColor(255, 255, 255, 120));
            gloss.setColorAt(1, QColor(255, 255, 255, 0));
            p.fillRect(QRectF(0, 0, w, h / 2.0), gloss);
        }
        if (state == ButtonState::Focus) {
            QPainterPath ring;
            if (round)
                ring.addEllipse(QRectF(2.5, 2.5, w - 5, h - 5));
            else
                ring = RoundRect(2.5, 2.5, w - 5, h - 5, std::max(0.0, r - 2.5));
            p.setPen(QPen(look.ring, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawPath(ring);
        }
    }
    content(img, down ? QPointF(1, 1) : QPointF(0, 0), look);
    ApplyMask(img, ShapeMask(shape, w, h, scale), mask, look.edge);
    return img;
}

// A centred pixel-font label, each pixel of the font size x size, with an optional icon drawn to
// its left.
Content Label(const QString& text, int size, bool bold, int iconW = 0,
              std::function<void(QPainter&, QPointF, const Look&)> icon = {}) {
    return [=](QImage& img, QPointF origin, const Look& look) {
        const Bitmap b = Text5x7(text.toStdString(), {.bold = bold, .spacing = 1});
        const int gap = iconW > 0 ? 4 : 0;
        const int total = b.w * size + iconW + gap;
        const int x = (LogicalWidth(img) - total) / 2 + int(origin.x());
        const int y = (LogicalHeight(img) - 7 * size) / 2 + int(origin.y());
        if (icon) {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            icon(p, QPointF(x, LogicalHeight(img) / 2.0 + origin.y()), look);
        }
        if (look.shadow.alpha() > 0)
            Blit(img, b, x + iconW + gap + 1, y + 1, look.shadow, size);
        Blit(img, b, x + iconW + gap, y, look.ink, size);
    };
}

void Tick(QPainter& p, QPointF at, const Look&) {
    QPainterPath t;
    t.moveTo(at.x(), at.y());
    t.lineTo(at.x() + 3.5, at.y() + 3.5);
    t.lineTo(at.x() + 10, at.y() - 4.5);
    p.setPen(QPen(QColor(10, 90, 20), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t);
    p.setPen(QPen(QColor(40, 190, 50), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t);
}

void Cross(QPainter& p, QPointF at, const Look&) {
    const double s = 8;
    for (auto [pen, width] : {std::pair{QColor(110, 0, 0), 3.4}, {QColor(226, 30, 30), 2.0}}) {
        p.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(at.x() + 1, at.y() - s / 2), QPointF(at.x() + 1 + s, at.y() + s / 2));
        p.drawLine(QPointF(at.x() + 1, at.y() + s / 2), QPointF(at.x() + 1 + s, at.y() - s / 2));
    }
}

Content Arrow(bool up) {
    return [=](QImage& img, QPointF o, const Look&) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const double cx = LogicalWidth(img) / 2.0 + o.x(), cy = LogicalHeight(img) / 2.0 + o.y();
        QPainterPath a;
        const double d = up ? -1 : 1;
        a.moveTo(cx, cy + d * 5);
        a.lineTo(cx + 6.5, cy - d * 3.5);
        a.lineTo(cx - 6.5, cy - d * 3.5);
        a.closeSubpath();
        p.setPen(QPen(QColor(90, 10, 10), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(214, 36, 36));
        p.drawPath(a);
    };
}

Content Speaker() {
    return [](QImage& img, QPointF o, const Look& look) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(o);
        QPainterPath s;
        s.moveTo(4, 8);
        s.lineTo(7, 8);
        s.lineTo(11, 4.5);
        s.lineTo(11, 15.5);
        s.lineTo(7, 12);
        s.lineTo(4, 12);
        s.closeSubpath();
        p.fillPath(s, look.ink);
        p.setPen(QPen(look.ink, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(9.5, 7, 5, 6), -55 * 16, 110 * 16);
        p.drawArc(QRectF(9.5, 4.8, 7.5, 10.4), -55 * 16, 110 * 16);
    };
}

Content Glyph(const char* text, int dy = 0) {
    return [=](QImage& img, QPointF o, const Look& look) {
        const Bitmap b = Text5x7(text, {.bold = true});
        Blit(img, b, (LogicalWidth(img) - b.w) / 2 + int(o.x()),
             (LogicalHeight(img) - 7) / 2 + dy + int(o.y()), look.ink);
    };
}

Content MinimiseBar() {
    return [](QImage& img, QPointF o, const Look& look) {
        QPainter p(&img);
        p.fillRect(QRectF(5 + o.x(), 10 + o.y(), 8, 2), look.ink);
    };
}

Content CloseX(double size) {
    return [=](QImage& img, QPointF o, const Look& look) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const double cx = LogicalWidth(img) / 2.0 + o.x(), cy = LogicalHeight(img) / 2.0 + o.y();
        p.setPen(QPen(look.ink, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - size, cy - size), QPointF(cx + size, cy + size));
        p.drawLine(QPointF(cx - size, cy + size), QPointF(cx + size, cy - size));
    };
}

Look Caption(QColor top, QColor bottom, QColor ink) {
    return Look{top, bottom, QColor(28, 30, 48), ink, QColor(0, 0, 0, 0), QColor(255, 255, 255), 3};
}

} // namespace

const QStringList& ButtonKinds() {
    static const QStringList kinds{"deal", "draw",    "betup",    "betdown", "sound",
                                   "exit", "options", "stats",    "payoffs", "play",
                                   "ok",   "cancel",  "change",   "min",     "close",
                                   "help", "xclose",  "mistakes", "game",    "default"};
    return kinds;
}

bool ButtonHasFocus(const QString& kind) {
    return kind != "min" && kind != "close" && kind != "help" && kind != "xclose";
}

QImage ButtonPicture(const QString& kind, ButtonState s, int scale) {
    if (kind == "deal")
        return Render(129, 40, kCyan, kGold, s, scale, Label("DEAL", 2, true));
    if (kind == "draw")
        return Render(129, 40, QColor(4, 2, 4), kRed, s, scale, Label("DRAW", 2, true));
    if (kind == "betup" || kind == "betdown") {
        Look l = kSilver;
        l.radius = 6;
        return Render(24, 22, kCyan, l, s, scale, Arrow(kind == "betup"));
    }
    if (kind == "sound") {
        Look l = kSilver;
        l.radius = -1;
        return Render(20, 20, kCyan, l, s, scale, Speaker());
    }
    if (kind == "exit")
        return Render(80, 25, kCyan, kSilver, s, scale, Label("Exit", 1, true));
    if (kind == "options")
        return Render(80, 25, kCyan, kSilver, s, scale, Label("Options", 1, true));
    if (kind == "stats")
        return Render(70, 21, kCyan, kSilver, s, scale, Label("Statistics", 1, false));
    if (kind == "payoffs")
        return Render(70, 21, kCyan, kSilver, s, scale, Label("Payoffs", 1, true));
    if (kind == "play")
        return Render(100, 32, kCyan, kGreen, s, scale, Label("Play", 2, true));
    if (kind == "ok")
        return Render(80, 25, kCyan, kSilver, s, scale, Label("OK", 1, true, 11, Tick));
    if (kind == "cancel")
        return Render(80, 25, kCyan, kSilver, s, scale, Label("Cancel", 1, true, 10, Cross));
    if (kind == "change")
        return Render(71, 22, kCyan, kSilver, s, scale, Label("Change", 1, true));
    if (kind == "mistakes")
        return Render(80, 25, kCyan, kSilver, s, scale, Label("Mistakes", 1, true));
    if (kind == "game")
        return Render(80, 25, kCyan, kSilver, s, scale, Label("Game", 1, true));
    if (kind == "default")
        return Render(80, 25, kCyan, kSilver, s, scale, Label("Default", 1, true));
    if (kind == "min")
        return Render(18, 16, QColor(252, 2, 4),
                      Caption(QColor(246, 248, 255), QColor(176, 186, 210), QColor(20, 28, 70)), s,
                      scale, MinimiseBar());
    if (kind == "close")
        return Render(18, 16, QColor(252, 2, 4),
                      Caption(QColor(255, 150, 130), QColor(190, 30, 26), QColor(255, 255, 255)), s,
                      scale, CloseX(3));
    if (kind == "help") {
        Look l = Caption(QColor(246, 248, 255), QColor(176, 186, 210), QColor(20, 28, 70));
        l.radius = -1;
        return Render(20, 20, kCyan, l, s, scale, Glyph("?"));
    }
    if (kind == "xclose") {
        Look l = Caption(QColor(255, 150, 130), QColor(190, 30, 26), QColor(255, 255, 255));
        l.radius = -1;
        return Render(17, 17, QColor(255, 0, 13), l, s, scale, CloseX(3.2));
    }
    throw std::invalid_argument("unknown button kind");
}

} // namespace artgen
