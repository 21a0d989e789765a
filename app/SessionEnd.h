// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of the desktop session and the signals that ask a program to end
// (SIGTERM, SIGHUP), turned into one Qt signal on the user-interface thread,
// so the program can close its windows the normal way (settings saved)
// instead of dying on the spot.
//
// The signal handler only writes a byte into a pipe; a socket notifier on the
// other end raises SessionEnding from the event loop. A signal that arrives
// while the program waits without handling events (the start-up waits, a
// deal) is therefore acted on afterwards.

#include <QObject>

class QSocketNotifier;

namespace kestrel {

class SessionEndWatcher : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers for SIGTERM and SIGHUP and listens to the
    // session manager. Only one watcher may exist at a time.
    explicit SessionEndWatcher(QObject* parent = nullptr);
    // Puts the default handlers back.
    ~SessionEndWatcher() override;

    // False when the pipe or the handlers could not be set up (the signals
    // then keep their default effect).
    bool Active() const { return notifier_ != nullptr; }

  signals:
    void SessionEnding();

  private:
    void ReadPipe();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kestrel
