// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the dialog tests share: a bare table window to open the dialogs over,
// the dependencies built from the game's own pictures and card store, and a
// way to act inside a modal dialog while it is open.

#include "assets/MyCards.h"
#include "assets/Pictures.h"
#include "dialogs/DialogDeps.h"
#include "engine/Machine.h"
#include "platform/SystemColors.h"
#include "settings/GameSettings.h"
#include "tests/QStringPrint.h"
#include "ui/AppFocusHook.h"
#include "ui/Controls.h"
#include "ui/DesignParts.h"
#include "ui/PictureButton.h"
#include "ui/SkinnedWindow.h"
#include "ui/TransparentPicture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace kestrel::dialogs::test {

// The window the dialogs open over, with a caption strip and both icons.
class OwnerWindow : public ui::SkinnedWindow {
  public:
    explicit OwnerWindow(ui::AppFocusHook& hook)
        : SkinnedWindow(hook, ui::ScreenMetrics::Standard()) {
        ui::FormDesign d{.Name = "tableWindow",
                         .Caption = "Kestrel",
                         .Width = 7800,
                         .Height = 6300,
                         .BackColor = SystemColorRef(syscolor::ActiveCaption),
                         .Icon = "icons/app_32"};
        // The table's own skin and caption strip.
        d.Controls = {
            ui::SkinDesign(QStringLiteral("table/skin"), 7665, 6150),
            ui::CaptionIconDesign(QStringLiteral("icons/caption")),
            ui::CaptionLabelDesign(1500, QStringLiteral("Kestrel")),
        };
        LoadDesign(d, kestrel::Picture);
    }

  protected:
    void OnOpen() override {
        ApplySkin();
        HookSelf();
    }
};

// True when two pictures hold the same pixels (two nulls are the same).
inline bool SamePicture(const QPixmap& a, const QPixmap& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.toImage().convertToFormat(QImage::Format_ARGB32);
}

inline void ClickOn(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Presses a key where the keyboard focus is.
inline void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// Runs `inside` with the modal dialog of type D that is about to open, once
// it is shown and active; afterwards the dialog is unloaded if `inside` left
// it open, so a failed check cannot leave the test waiting.
template <class D> void WhenOpen(std::function<void(D&)> inside) {
    QTimer::singleShot(0, qApp, [inside = std::move(inside)] {
        QPointer<QWidget> top = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<D*>(top.data());
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog is not open";
            if (auto* form = qobject_cast<ui::Form*>(top.data()))
                form->Close();
            return;
        }
        QPointer<D> alive(dialog);
        // (A window over an active owner already counts as active to Qt;
        // wait until it is the active window itself.)
        if (QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
            inside(*dialog);
        else
            ADD_FAILURE() << "the dialog did not become active";
        // A dialog `inside` opened over this one is handled (by its own
        // WhenOpen) and closed first.
        (void)QTest::qWaitFor(
            [&alive] { return !alive || QApplication::activeModalWidget() == alive.data(); });
        if (alive && alive->IsOpen())
            alive->Close();
    });
}

// Runs the event loop until `dialog` is the top modal window again: a dialog
// it opened has been handled (by its WhenOpen) and closed.
inline void UntilOnTopAgain(QWidget* dialog) {
    if (!QTest::qWaitFor([dialog] { return QApplication::activeModalWidget() == dialog; }, 10000))
        ADD_FAILURE() << "the dialog opened over it is still open";
}

// Runs the event loop until no modal window is open: a dialog is shown and
// the call returns at once; its WhenOpen closes it.
inline void UntilModalClosed() {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000))
        ADD_FAILURE() << "a modal window is still open";
}

// The game dialog's break-even royal left unknown: the tests open that
// dialog often, and working the royal out takes several whole analyses. The
// tests of the figure give the dialog the real one
// (ReturnCalculator::AnalyzeBreakEven) or a stand-in of their own.
inline ReturnFigures BreakEvenNotWorkedOut(const Game&, const GamePayTable&) {
    return {};
}

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(owner.Open());
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, 30000));
    }

    GameSettings settings;
    RunStatistics run;
    ui::AppFocusHook hook;
    DialogDeps deps{.Settings = settings,
                    .Hook = hook,
                    .Cards = MyCards::Instance(),
                    .Metrics = ui::ScreenMetrics::Standard(),
                    .BreakEvenAnalysis = &BreakEvenNotWorkedOut};
    OwnerWindow owner{hook};
};

} // namespace kestrel::dialogs::test
