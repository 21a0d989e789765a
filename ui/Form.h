// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form: a window of the program built from its design data. It owns the
// control collection, keeps its own position and size in twips (screen
// position, outer size), paints its background colour, and carries the life
// cycle every window shares: Open (OnOpen once), Close for good with a reason
// (OnCloseRequest may keep it open, then OnClose), and showing modally over
// an owner, with word when it has closed. No call here waits in a loop of
// its own: a modal window is shown and the caller goes on.
//
// The splash window derives from Form; the skinned windows derive from
// SkinnedWindow (SkinnedWindow.h), which adds the skin, the caption strip and
// the focus hook.

#include "ui/ControlCollection.h"
#include "ui/FormDesign.h"
#include "ui/Units.h"

#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

class QKeyEvent;

namespace kestrel::ui {

// Why a window is closed for good.
enum class CloseReason {
    SystemMenu = 0,  // its system menu or the window system's close (Alt+F4, the task bar)
    Program = 1,     // the program closes it (its close or Exit button, a dialog's OK)
    SessionEnd = 2,  // the desktop session is ending
    TaskManager = 3, // ended from outside
    Other = 4,       // an owner closing and anything else
};

// How urgent a close is. The player's closes (the system menu, the close
// and Exit buttons) may wait for the player, for instance for the statistics
// page; the end of the session or a stop from outside may not. Of several
// closes asked for at once, the most urgent is carried out.
constexpr int CloseUrgency(CloseReason reason) {
    switch (reason) {
    case CloseReason::SystemMenu:
    case CloseReason::Program:
        return 0;
    case CloseReason::Other:
        return 1;
    case CloseReason::SessionEnd:
    case CloseReason::TaskManager:
        return 2;
    }
    return 1;
}

// How a modal window was closed: by its OK (Accepted) or any other way.
enum class DialogResult { Rejected = 0, Accepted = 1 };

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
    // ones are passed over, and of a group of choices (option buttons, or
    // pictures read as choices) only the chosen one is a stop (any one while
    // none is chosen), and Tab from a choice leaves its group.
    const std::vector<QWidget*>& TabStops() const { return tabStops_; }

    // With keys intercepted, the window sees every key of its controls
    // before the control with the focus does: InterceptKeyPress (true keeps
    // the key from the control) and InterceptKeyRelease (not for key
    // repeat). Tab and Shift+Tab stay with the focus movement.
    void SetInterceptKeys(bool on);

    // Background colour (0x00BBGGRR or a system colour reference).
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);
    // Where the background colour is painted: inside `outline` only, for a
    // window with a transparent background whose corners are cut (empty:
    // the whole window, the default).
    void SetBackgroundOutline(const QRegion& outline);

    // Runs OnOpen the first time; false when the window was closed (during
    // OnOpen or before).
    bool Open();
    bool IsOpen() const { return loaded_ && !unloaded_; }
    bool IsClosed() const { return unloaded_; }
    // Closes the window for good with the given reason: OnCloseRequest (which
    // may keep it open), then OnClose. True when the window is closed.
    bool Close(CloseReason reason = CloseReason::Program);
    // Loads if needed and shows the window modally over `owner` (the rest
    // of the program takes no input meanwhile), then returns at once.
    // `finished`, when given, is called once the window has closed: Accepted
    // when it was closed through Accept(). A window that closes while it
    // opens is finished before this returns.
    void ShowModal(QWidget* owner, std::function<void(DialogResult)> finished = {});
    // A modal window's OK and Cancel: the result, then the window closes
    // (reason Program). Closing it any other way is Rejected.
    void Accept();
    void Reject();
    DialogResult Result() const { return result_; }

  signals:
    void Closed();

  protected:
    virtual void OnOpen() {}
    // A close asked for; setting keepOpen keeps the window as it is.
    virtual void OnCloseRequest(CloseReason reason, bool& keepOpen) {
        (void)reason;
        (void)keepOpen;
    }
    // The window goes: release what it holds.
    virtual void OnClose() {}
    virtual void OnMouseDown(int button, Qt::KeyboardModifiers shift, double x, double y);
    virtual bool InterceptKeyPress(const QKeyEvent& key) {
        (void)key;
        return false;
    }
    virtual void InterceptKeyRelease(const QKeyEvent& key) { (void)key; }
    virtual void OnPaint() {}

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
    bool interceptKeys_ = false;
    ControlCollection controls_;
    QRectF geometry_;
    uint32_t backColor_ = 0x8000000F;
    QRegion backgroundOutline_;
    bool loaded_ = false;
    bool unloaded_ = false;
    std::optional<CloseReason> pendingReason_;
    std::function<void(DialogResult)> finished_; // of a modal window
    DialogResult result_ = DialogResult::Rejected;
};

} // namespace kestrel::ui
