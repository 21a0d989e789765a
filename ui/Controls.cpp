// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include "platform/SystemColors.h"
#include "ui/AccessibleControls.h"
#include "ui/Units.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kestrel::ui {

QFont DefaultControlFont(double pointSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize > 0 ? pointSize : 8.0);
    font.setBold(bold);
    return font;
}

// ---- MouseRelay ------------------------------------------------------------

MouseRelay::MouseRelay(const ScreenMetrics* metrics)
    : metrics_(metrics ? metrics : &ScreenMetrics::Standard()) {}

MouseArgs MouseRelay::Press(const QMouseEvent& event) {
    clicks_.Pressed();
    return MouseArgsFrom(event, *metrics_);
}

MouseArgs MouseRelay::Release(const QWidget& self, const QMouseEvent& event, bool* click) {
    *click = clicks_.Released(self, event);
    return MouseArgsFrom(event, *metrics_);
}

// ---- Label -----------------------------------------------------------------

Label::Label(QWidget* parent, const ScreenMetrics* metrics) : QLabel(parent), MouseRelay(metrics) {
    setTextFormat(Qt::PlainText);
    setFont(DefaultControlFont());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ApplyColours();
}

void Label::SetCaption(const QString& text) {
    setText(text);
    if (autoSize_)
        FitToText();
}

void Label::SetForeColor(uint32_t color) {
    foreColor_ = color;
    ApplyColours();
}

void Label::SetBackColor(uint32_t color) {
    backColor_ = color;
    update();
}

void Label::SetOpaque(bool opaque) {
    opaque_ = opaque;
    update();
}

void Label::SetAlignment(TextAlign align) {
    align_ = align;
    Qt::Alignment h = Qt::AlignLeft;
    if (align == TextAlign::Right)
        h = Qt::AlignRight;
    else if (align == TextAlign::Center)
        h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignTop);
}

void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on)
        FitToText();
}

void Label::FitToText() {
    const ScreenMetrics& m = Metrics();
    QRectF twips = TwipsGeometry(this, m);
    const QSize px = sizeHint();
    twips.setSize({m.ToTwipsX(px.width()), m.ToTwipsY(px.height())});
    SetTwipsGeometry(this, twips, m);
}

void Label::ApplyColours() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ColorFromRef(foreColor_));
    setPalette(p);
    update();
}

void Label::paintEvent(QPaintEvent* event) {
    if (opaque_) {
        QPainter painter(this);
        painter.fillRect(rect(), ColorFromRef(backColor_));
    }
    QLabel::paintEvent(event);
}

void Label::mousePressEvent(QMouseEvent* event) {
    const MouseArgs a = Press(*event);
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// A move over the label stays with it, never reaching what lies below.
void Label::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    bool click = false;
    const MouseArgs a = Release(*this, *event, &click);
    const QPointer<Label> alive(this);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
    if (alive && click)
        emit Click();
}

// ---- Image -----------------------------------------------------------------

Image::Image(QWidget* parent, const ScreenMetrics* metrics) : QWidget(parent), MouseRelay(metrics) {
    InstallAccessibleControls();
    setAttribute(Qt::WA_NoSystemBackground);
}

void Image::SetPicture(const QPixmap& p) {
    picture_ = p;
    if (!p.isNull() && !stretch_) {
        QRectF twips = TwipsGeometry(this, Metrics());
        twips.setSize(PictureTwips(p, Metrics()));
        SetTwipsGeometry(this, twips, Metrics());
    }
    update();
}

void Image::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (stretch_)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

void Image::mousePressEvent(QMouseEvent* event) {
    const MouseArgs a = Press(*event);
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

void Image::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// A move over the picture stays with it, never reaching what lies below.
void Image::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    bool click = false;
    const MouseArgs a = Release(*this, *event, &click);
    const QPointer<Image> alive(this);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
    if (alive && click)
        emit Click();
}

// ---- Shape -----------------------------------------------------------------

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::SetShapeKind(Kind kind) {
    kind_ = kind;
    update();
}

void Shape::SetBorderColor(uint32_t color) {
    borderColor_ = color;
    update();
}

void Shape::SetBorderWidth(int width) {
    borderWidth_ = width;
    update();
}

void Shape::SetFill(bool filled, uint32_t color) {
    filled_ = filled;
    fillColor_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF r = rect();
    if (kind_ == Square || kind_ == Circle || kind_ == RoundedSquare) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    const double inset = borderWidth_ / 2.0;
    r.adjust(inset, inset, -inset, -inset);
    painter.setPen(borderWidth_ > 0 ? QPen(ColorFromRef(borderColor_), borderWidth_) : Qt::NoPen);
    painter.setBrush(filled_ ? QBrush(ColorFromRef(fillColor_)) : Qt::NoBrush);
    switch (kind_) {
    case Oval:
    case Circle:
        painter.drawEllipse(r);
        break;
    case RoundedRectangle:
    case RoundedSquare: {
        const double radius = std::min(r.width(), r.height()) / 8;
        painter.drawRoundedRect(r, radius, radius);
        break;
    }
    default:
        painter.drawRect(r);
        break;
    }
}

// ---- CheckBox / OptionButton / Frame ---------------------------------------

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    setFont(DefaultControlFont());
    connect(this, &QCheckBox::toggled, this, [this] { emit Click(); });
}

void CheckBox::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    emit GotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    emit LostFocus();
}

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    setFont(DefaultControlFont());
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click();
    });
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    emit GotFocus();
}

void OptionButton::focusOutEvent(QFocusEvent* event) {
    QRadioButton::focusOutEvent(event);
    emit LostFocus();
}

Frame::Frame(QWidget* parent) : QFrame(parent) {
    InstallAccessibleControls();
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_NoSystemBackground);
}

// ---- TextBox / ComboBox -------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setFont(DefaultControlFont());
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(this, &QLineEdit::returnPressed, this, [this] { emit EnterPressed(); });
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setFont(DefaultControlFont());
    setEditable(false);
    view()->installEventFilter(this);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Click(); });
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
    // A key a window's shortcut would take is offered first to where the
    // keys go, the open list; accepted there, it goes on to the list as an
    // ordinary key, and Escape closes it.
    if (watched == view() && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        event->accept();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace kestrel::ui
