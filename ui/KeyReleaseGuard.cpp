// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeyReleaseGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <map>

namespace kestrel::ui {

namespace {

const char* const kGuardName = "keyReleaseGuard";

class KeyReleaseGuard : public QObject {
  public:
    explicit KeyReleaseGuard(QObject* parent) : QObject(parent) {
        setObjectName(QLatin1String(kGuardName));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        // A key reaches a window first; the copies then passed on to its
        // controls follow what was decided here.
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const uint64_t id = KeyOf(*key);
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
            pressedIn_[id] = {window, false};
            return false;
        }
        const auto at = pressedIn_.find(id);
        if (at == pressedIn_.end() || at->second.window != window)
            return true;
        // Once up, the key stays the window's until it goes down again: a
        // screen reader's bridge, which holds keys back while the screen
        // reader looks at them, hands the window the same release again.
        if (type == QEvent::KeyRelease && !key->isAutoRepeat())
            at->second.released = true;
        return type == QEvent::KeyPress && at->second.released;
    }

  private:
    // The key on the keyboard: its scan code where the window system gives
    // one (a shift held or let go between press and release can change the
    // key's meaning, never its place), else the key's meaning.
    static uint64_t KeyOf(const QKeyEvent& key) {
        if (key.nativeScanCode() != 0)
            return (uint64_t{1} << 32) | key.nativeScanCode();
        return static_cast<uint32_t>(key.key());
    }

    struct Press {
        QPointer<QWindow> window; // null once the window is gone
        bool released;
    };
    // Each key pressed, with the window its last press went to.
    std::map<uint64_t, Press> pressedIn_;
};

} // namespace

void GuardKeyReleases() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new KeyReleaseGuard(app));
}

} // namespace kestrel::ui
