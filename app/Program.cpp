#include "app/Program.h"

#include "dialogs/Dialogs.h"
#include "table/TableWindow.h"
#include "assets/Pictures.h"

#include <QCoreApplication>
#include <QTimer>

namespace kestrel {

namespace {

// How long a session end waits, at a time, for a DEAL or DRAW to finish.
constexpr int kBusyRetryMs = 50;

} // namespace

Program::Program() : metrics_(ui::ScreenMetrics::FromPrimaryScreen()) {
    connect(&sessionEnd_, &SessionEndWatcher::SessionEnding, this, [this] { EndSession(); });
}

Program::~Program() {
    // The windows go before what they were given.
    table_.reset();
    splash_.reset();
}

int Program::Run() {
    splash_ = std::make_unique<SplashWindow>(metrics_, kestrel::Picture, vars_, instanceMutex_,
                                             pacing_, guard_);
    splash_->SetLoadTable([this] { LoadTable(); });
    connect(splash_.get(), &ui::Form::Unloaded, this, [this] {
        // Exit or the close mark: nothing else is loaded, so the run ends.
        if (!table_)
            Finish();
    });

    loading_ = true;
    splash_->Load();
    loading_ = false;
    if (endPending_)
        EndSession();
    // A second copy, or a session that ended during the splash.
    if (finished_ || !splash_->IsLoaded())
        return 0;

    running_ = true;
    const int code = QCoreApplication::exec();
    running_ = false;
    return code;
}

void Program::LoadTable() {
    if (table_)
        return;
    sound_ = MakeSoundOutput();
    cards_.emplace();
    table_ = std::make_unique<TableWindow>(vars_, hook_, metrics_, kestrel::Picture, *cards_,
                                           *sound_, pacing_, random_, &help_);
    WireTable();

    loading_ = true;
    table_->Load();
    loading_ = false;
    if (endPending_)
        EndSession();
}

void Program::WireTable() {
    TableWindow& table = *table_;
    dialogDeps_.emplace(dialogs::DialogDeps{
        .Vars = vars_, .Hook = hook_, .Cards = *cards_, .Metrics = metrics_, .Help = &help_});

    table.onOptions = [this] { dialogs::ShowOptions(*table_, *dialogDeps_); };
    table.onStatistics = [this] { dialogs::ShowStatistics(*table_, *dialogDeps_); };
    table.onPayoffs = [this] { dialogs::ShowPayoffs(*table_, *dialogDeps_); };
    table.onUnloadSplash = [this] {
        if (splash_)
            splash_->Unload(ui::kUnloadProgram);
    };
    table.onQueryUnload = [this](int& cancel, int unloadMode) {
        tableClosing_ = true;
        TableQueryUnload(vars_, cancel, unloadMode, ShutdownSteps());
        tableClosing_ = false;
    };
    table.onUnload = [this](int&) {
        TableUnload(vars_, instanceMutex_, table_->SettingsAtLoad(), ShutdownSteps());
    };
    connect(&table, &ui::Form::Unloaded, this, [this] { Finish(); });
}

TableShutdown Program::ShutdownSteps() {
    return TableShutdown{
        .StopTimer1 =
            [this] {
                if (QTimer* timer = table_->Timer1())
                    timer->stop();
            },
        .ShowStatistics = [this] { dialogs::ShowStatistics(*table_, *dialogDeps_); },
        .UnhookAppFocus = [this] { hook_.UnhookAppFocus(); },
        .UnloadMyCards =
            [this] {
                // Nothing draws from the store any more: the table and the
                // dialogs still open hold copies of the pictures they show.
                cards_.reset();
            },
        .UnloadOtherWindows = [this] { UnloadOtherWindows(table_.get(), {help_.Window()}); },
        .QuitHelp =
            [this] { help_.Help(table_.get(), dialogs::HelpFilePath(vars_), help::Quit, 0); },
    };
}

void Program::EndSession() {
    if (finished_)
        return;
    if (loading_) {
        endPending_ = true;
        return;
    }
    endPending_ = false;
    if (table_ && table_->IsLoaded()) {
        if (tableClosing_) {
            // The statistics page is up: take it away so the unload goes on.
            UnloadOtherWindows(table_.get(), {help_.Window()});
            return;
        }
        if (table_->Busy()) {
            QTimer::singleShot(kBusyRetryMs, this, [this] { EndSession(); });
            return;
        }
        table_->Unload(ui::kUnloadSessionEnd);
        return;
    }
    if (splash_ && splash_->IsLoaded()) {
        splash_->Unload(ui::kUnloadSessionEnd);
        return;
    }
    Finish();
}

void Program::Finish() {
    finished_ = true;
    if (running_)
        QCoreApplication::quit();
}

} // namespace kestrel
