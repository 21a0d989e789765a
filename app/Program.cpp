// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "assets/Pictures.h"
#include "dialogs/Dialogs.h"
#include "table/TableWindow.h"

#include <QCoreApplication>
#include <QTimer>

namespace kestrel {

Program::Program() : metrics_(ui::ScreenMetrics::FromPrimaryScreen()) {
    connect(&sessionEnd_, &SessionEndWatcher::SessionEnding, this, [this] { EndSession(); });
}

Program::~Program() {
    // The windows go before what they were given.
    table_.reset();
    splash_.reset();
}

int Program::Run() {
    splash_ = std::make_unique<SplashWindow>(metrics_, kestrel::Picture, settingsPath_,
                                             instanceMark_, clock_, guard_);
    splash_->SetLoadTable([this] { LoadTable(); });
    connect(splash_.get(), &ui::Form::Closed, this, [this] {
        // Exit or the close mark: nothing else is loaded, so the run ends.
        if (!table_)
            Finish();
    });

    splash_->Open();
    // A second copy.
    if (finished_ || !splash_->IsOpen())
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
    settingsFile_.emplace(settingsPath_);
    table_ = std::make_unique<TableWindow>(TableParts{.machine = machine_,
                                                      .settings = settings_,
                                                      .settingsFile = *settingsFile_,
                                                      .hook = hook_,
                                                      .metrics = metrics_,
                                                      .pictures = kestrel::Picture,
                                                      .cards = *cards_,
                                                      .sound = *sound_,
                                                      .clock = clock_,
                                                      .random = random_,
                                                      .help = &help_});
    WireTable();
    table_->Open();
}

void Program::WireTable() {
    TableWindow& table = *table_;
    dialogDeps_.emplace(dialogs::DialogDeps{.Settings = settings_,
                                            .Hook = hook_,
                                            .Cards = *cards_,
                                            .Metrics = metrics_,
                                            .Help = &help_});

    connect(&table, &TableWindow::OptionsWanted, this, [this] {
        dialogs::ShowOptions(*table_, *dialogDeps_, [this](bool) { table_->OptionsClosed(); });
    });
    connect(&table, &TableWindow::StatisticsWanted, this, [this] { ShowStatistics(); });
    connect(&table, &TableWindow::StrategyWanted, this, [this] { ShowStatistics({}, true); });
    connect(&table, &TableWindow::PayoffsWanted, this, [this] {
        dialogs::ShowPayoffs(*table_, *dialogDeps_, machine_.CurrentGame(), machine_.Pays());
    });
    connect(&table, &TableWindow::ReadyToShow, this, [this] {
        if (splash_)
            splash_->Close(ui::CloseReason::Program);
    });
    connect(&table, &TableWindow::closeRequested, this,
            [this](ui::CloseReason reason, bool* keepOpen) {
                if (statisticsShownForClose_)
                    return;
                // Once the page is closed, the close is asked for again from
                // the event loop (the page's own close is over by then).
                auto closeAgain = [this, reason] {
                    clock_.Soon(table_.get(), [this, reason] { table_->Close(reason); });
                };
                if (TableCloseRequest(settings_, machine_.HandsPlayed(), reason, ShutdownSteps(),
                                      closeAgain)) {
                    statisticsShownForClose_ = true;
                    *keepOpen = true;
                }
            });
    connect(&table, &TableWindow::closing, this,
            [this] { TableUnload(instanceMark_, ShutdownSteps()); });
    connect(&table, &ui::Form::Closed, this, [this] { Finish(); });
}

void Program::ShowStatistics(std::function<void()> closed, bool strategyPage) {
    dialogs::ShowStatistics(*table_, *dialogDeps_, machine_.Statistics(), table_->Strategy(),
                            std::move(closed), strategyPage);
}

TableShutdown Program::ShutdownSteps() {
    return TableShutdown{
        .ShowStatistics =
            [this](std::function<void()> closed) { ShowStatistics(std::move(closed)); },
        .SaveSettings = [this] { settingsFile_->SaveChanges(settings_, table_->SettingsAtLoad()); },
        .UnhookAppFocus = [this] { hook_.UnhookAppFocus(); },
        .UnloadMyCards =
            [this] {
                // Nothing draws from the store any more: the table and the
                // dialogs still open hold copies of the pictures they show.
                cards_.reset();
            },
        .UnloadOtherWindows = [this] { UnloadOtherWindows(table_.get(), {help_.Window()}); },
        .QuitHelp =
            [this] { help_.Help(table_.get(), dialogs::HelpFilePath(), HelpCommand::Quit, 0); },
    };
}

void Program::EndSession() {
    if (finished_)
        return;
    if (table_ && table_->IsOpen()) {
        // During a deal or draw the table keeps the close for the end of the
        // hand; with the statistics page up for the player's close, the
        // session's close goes on without waiting for it (the unload takes
        // the page away).
        table_->Close(ui::CloseReason::SessionEnd);
        return;
    }
    if (splash_ && splash_->IsOpen()) {
        splash_->Close(ui::CloseReason::SessionEnd);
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
