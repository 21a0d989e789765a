#pragma once
// Form: a window of the program built from its design data. It owns the
// control collection, keeps its own position and size in twips (screen
// position, outer size), paints its background colour, and carries the life
// cycle every window shares: Load (Form_Load once), Unload with a reason
// (Form_QueryUnload may cancel, then Form_Unload), and showing modally over an
// owner until unloaded.
//
// The splash window derives from Form; the skinned windows derive from
// SkinnedWindow (SkinnedWindow.h), which adds the skin, the caption strip and
// the focus hook.

#include "ui/ControlCollection.h"
#include "ui/FormDesign.h"
#include "ui/Units.h"

#include <QWidget>

class QEventLoop;

namespace kestrel::ui {

// Why a window is being unloaded.
enum UnloadMode {
    kUnloadSystemMenu = 0,  // its system menu or the window system's close
    kUnloadProgram = 1,     // the program unloads it
    kUnloadSessionEnd = 2,  // the desktop session is ending
    kUnloadTaskManager = 3, // ended from outside
    kUnloadOther = 4,       // an owner closing and anything else
};

class Form : public QWidget {
    Q_OBJECT
  public:
    explicit Form(const ScreenMetrics& metrics, QWidget* parent = nullptr);
    ~Form() override;

    const ScreenMetrics& Metrics() const { return controls_.Metrics(); }
    ControlCollection& Controls() { return controls_; }
    const ControlCollection& Controls() const { return controls_; }
    template <class T> T* Ctl(const QString& name, int index = -1) const {
        return controls_.Get<T>(name, index);
    }

    // Builds the design: caption, colour, designed position and size, icon,
    // and every control. Called once, from the derived window's constructor.
    void LoadDesign(const FormDesign& design, const PictureSource& pictures);

    // Position on the screen and outer size, twips.
    double Left() const { return geometry_.left(); }
    double Top() const { return geometry_.top(); }
    double Width() const { return geometry_.width(); }
    double Height() const { return geometry_.height(); }
    void SetLeft(double left);
    void SetTop(double top);
    void SetWidth(double width);
    void SetHeight(double height);
    void Move(double left, double top);
    // The inside of the window, twips (the same as the outer size once the
    // caption is removed).
    double ScaleWidth() const { return Metrics().ToTwipsX(width()); }
    double ScaleHeight() const { return Metrics().ToTwipsY(height()); }

    // The controls Tab and Shift+Tab visit, in order. Hidden and disabled
    // ones are passed over, and of a group of option buttons only the
    // selected one is a stop (any one while none is selected).
    const std::vector<QWidget*>& TabStops() const { return tabStops_; }

    // With key preview on, the window sees every key of its controls before
    // the control with the focus does: Form_KeyDown, Form_KeyPress (typed
    // characters, not with Alt) and Form_KeyUp (not for key repeat). A
    // handler that sets keyCode / keyAscii to 0 keeps the key from the control.
    // Tab and Shift+Tab stay with the focus movement.
    void SetKeyPreview(bool on);
    bool KeyPreview() const { return keyPreview_; }

    // Background colour (0x00BBGGRR or a system colour reference).
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);

    // Runs Form_Load the first time; false when the window was unloaded
    // (during Form_Load or before).
    bool Load();
    bool IsLoaded() const { return loaded_ && !unloaded_; }
    bool IsUnloaded() const { return unloaded_; }
    // Unloads the window with the given reason: Form_QueryUnload, then
    // Form_Unload; either may cancel. True when the window is unloaded.
    bool Unload(int unloadMode = kUnloadProgram);
    // Loads if needed, shows the window modally over `owner` and returns when
    // it has been unloaded.
    void ShowModal(QWidget* owner);

  signals:
    void Unloaded();

  protected:
    virtual void Form_Load() {}
    // cancel != 0 keeps the window.
    virtual void Form_QueryUnload(int& cancel, int unloadMode) {
        (void)cancel;
        (void)unloadMode;
    }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    virtual void Form_MouseDown(int button, int shift, double x, double y);
    virtual void Form_KeyDown(int& keyCode, int shift) {
        (void)keyCode;
        (void)shift;
    }
    virtual void Form_KeyPress(int& keyAscii) { (void)keyAscii; }
    virtual void Form_KeyUp(int& keyCode, int shift) {
        (void)keyCode;
        (void)shift;
    }
    virtual void Form_Paint() {}

    // The rectangle in twips the window geometry follows.
    void ApplyGeometry();
    void SetTwipsRect(const QRectF& twips);

    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsTabStop(QWidget* w) const;
    std::vector<QWidget*> tabStops_;
    bool keyPreview_ = false;
    ControlCollection controls_;
    QRectF geometry_;
    uint32_t backColor_ = 0x8000000F;
    bool loaded_ = false;
    bool unloaded_ = false;
    int pendingUnloadMode_ = -1;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace kestrel::ui
