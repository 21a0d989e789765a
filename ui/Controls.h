// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ordinary controls a window's design data can hold besides the picture
// controls: text labels, plain pictures, shapes, check boxes, option buttons,
// frames, text boxes and drop-down lists. Each raises its events as signals
// with the values the window's handlers expect (MouseInput.h: the mouse
// button as left 1, right 2, middle 4, the Shift, Ctrl and Alt held as Qt's
// modifiers, positions in twips).

#include "ui/MouseInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <cstdint>

namespace kestrel::ui {

struct ScreenMetrics;

enum class TextAlign { Left = 0, Right = 1, Center = 2 };

// The font labels use unless their design says otherwise: 8 point sans serif.
QFont DefaultControlFont(double pointSize = 0, bool bold = false);

// Forwards the mouse events of a widget as the control events and detects
// clicks (press and release on the widget; a quick second press is an
// ordinary press, so two quick clicks are two clicks).
class MouseRelay {
  public:
    explicit MouseRelay(const ScreenMetrics* metrics);
    const ScreenMetrics& Metrics() const { return *metrics_; }

  protected:
    MouseArgs Press(const QMouseEvent& event);
    // *click is set when this release ends a press made on `self`.
    MouseArgs Release(const QWidget& self, const QMouseEvent& event, bool* click);

  private:
    const ScreenMetrics* metrics_;
    ClickTracker clicks_;
};

// A text label. Text is shown as it stands ("&" included). The background is
// see-through unless BackStyle is opaque.
class Label : public QLabel, public MouseRelay {
    Q_OBJECT
  public:
    explicit Label(QWidget* parent = nullptr, const ScreenMetrics* metrics = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& text);
    uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(uint32_t color);
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque);
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign align);
    // With AutoSize the label's width and height follow its text.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

  signals:
    void Click();
    void MouseDown(int button, Qt::KeyboardModifiers shift, double x, double y);
    void MouseUp(int button, Qt::KeyboardModifiers shift, double x, double y);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void ApplyColours();
    void FitToText();
    uint32_t foreColor_ = 0x80000012; // button text
    uint32_t backColor_ = 0x8000000F; // button face
    bool opaque_ = false;
    bool autoSize_ = false;
    TextAlign align_ = TextAlign::Left;
};

// A plain picture: drawn as it is (alpha respected), no mask colour. Showing
// a non-empty picture sizes the control to it unless Stretch is on.
class Image : public QWidget, public MouseRelay {
    Q_OBJECT
  public:
    explicit Image(QWidget* parent = nullptr, const ScreenMetrics* metrics = nullptr);

    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& p);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

  signals:
    void Click();
    void MouseDown(int button, Qt::KeyboardModifiers shift, double x, double y);
    void MouseUp(int button, Qt::KeyboardModifiers shift, double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap picture_;
    bool stretch_ = false;
};

// A drawn shape (rectangle, oval, rounded rectangle). It takes no mouse input.
class Shape : public QWidget {
    Q_OBJECT
  public:
    enum Kind {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    explicit Shape(QWidget* parent = nullptr);

    Kind ShapeKind() const { return kind_; }
    void SetShapeKind(Kind kind);
    uint32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(uint32_t color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    // Filled with FillColor when set; see-through otherwise.
    bool Filled() const { return filled_; }
    void SetFill(bool filled, uint32_t color = 0);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_ = Rectangle;
    uint32_t borderColor_ = 0x80000008; // window text
    int borderWidth_ = 1;
    bool filled_ = false;
    uint32_t fillColor_ = 0;
};

// A check box holding a value 0 (unchecked) or 1 (checked). Click is raised
// whenever the value changes, by the user or by the program.
class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit CheckBox(QWidget* parent = nullptr);
    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int value) { setChecked(value != 0); }

  signals:
    void Click();
    void GotFocus();
    void LostFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// An option button; the option buttons of one container exclude each other.
// Click is raised when it becomes selected, by the user or by the program.
class OptionButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit OptionButton(QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void SetValue(bool value) { setChecked(value); }

  signals:
    void Click();
    void GotFocus();
    void LostFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A container that groups controls (option buttons above all); see-through.
class Frame : public QFrame {
    Q_OBJECT
  public:
    explicit Frame(QWidget* parent = nullptr);
};

// A one-line text box. Change is raised whenever its text changes, by the
// user or by the program, and EnterPressed on Enter; Tab and Shift+Tab move
// the focus on (they are never typed).
class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }

  signals:
    void Change();
    void EnterPressed();
};

// A drop-down list to choose one entry from, the entries given by the
// program. Click is raised whenever the chosen entry changes, by the user or
// by the program. While its list is open, Escape closes the list and nothing
// else: the window's own Escape (a dialog's Cancel) waits for the next one.
class ComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);
    // The chosen entry, -1 for none.
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }
    void AddItem(const QString& text) { addItem(text); }

  signals:
    void Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kestrel::ui
