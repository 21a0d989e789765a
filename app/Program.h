// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program from start to end: everything the windows share, owned here and
// handed to them by reference; the splash first, then the hand-over to the
// game table, and the end of the run when the last window is unloaded.
//
// The end of the desktop session, SIGTERM and SIGHUP close the table the
// normal way with the "session ending" reason: no statistics page, but the
// changed settings are written. During the splash they simply end the
// program; while a DEAL or DRAW is shown, the request waits for the end of
// the hand (the table keeps it).

#include "app/SessionEnd.h"
#include "app/Shutdown.h"
#include "app/SplashWindow.h"
#include "assets/MyCards.h"
#include "dialogs/DialogDeps.h"
#include "engine/Deck.h"
#include "engine/Machine.h"
#include "platform/Clock.h"
#include "platform/InstanceGuard.h"
#include "platform/SoundOutput.h"
#include "settings/GameSettings.h"
#include "settings/SettingsFile.h"
#include "ui/HelpViewer.h"
#include "ui/SkinnedWindow.h"
#include "ui/Units.h"

#include <QObject>
#include <memory>
#include <optional>

namespace kestrel {

class TableWindow;

class Program : public QObject {
    Q_OBJECT
  public:
    Program();
    ~Program() override;

    // Loads the splash and runs the program until its last window is
    // unloaded. Returns the exit code (0).
    int Run();

  private:
    void LoadTable();
    void WireTable();
    void ShowStatistics(std::function<void()> closed = {}, bool strategyPage = false);
    TableShutdown ShutdownSteps();
    // A request to end the session: unload whatever window is loaded.
    void EndSession();
    void Finish();

    // The values of the run: the game and the player's settings.
    Machine machine_;
    GameSettings settings_;
    std::string settingsPath_; // found by the splash
    std::optional<SettingsFile> settingsFile_;
    InstanceHandle instanceMark_ = kNoInstance;
    Clock clock_;
    InstanceGuardCalls guard_;
    ui::ScreenMetrics metrics_;
    ui::AppFocusHook hook_;
    HelpViewer help_;
    MixingRandom random_;
    // Made when Play is pressed: a second copy, or a run that ends on the
    // splash, never opens the sound output or loads the cards.
    std::unique_ptr<SoundOutput> sound_;
    std::optional<MyCards> cards_;
    std::optional<dialogs::DialogDeps> dialogDeps_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<TableWindow> table_;
    SessionEndWatcher sessionEnd_;

    // The statistics page has been shown for the table's close: the close
    // asked for again goes on.
    bool statisticsShownForClose_ = false;
    bool finished_ = false;
    bool running_ = false;
};

} // namespace kestrel
