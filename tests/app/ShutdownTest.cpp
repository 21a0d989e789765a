// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the table: when the statistics come first, and the order of the
// clean-up, with the real running-copy mark and a real settings file.

#include "app/Shutdown.h"

#include "settings/SettingsFile.h"
#include "tests/platform/TempDir.h"
#include "tests/support/PrivateRuntimeFolder.h"
#include "ui/Form.h"

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace kestrel {
namespace {

using test::ReadBytes;
using test::TempDir;

// ---- When the statistics page comes first -----------------------------------

struct StatsCase {
    const char* name;
    bool statsOnExit;
    ui::CloseReason reason;
    int32_t handsPlayed;
    bool shown;
};

void PrintTo(const StatsCase& c, std::ostream* os) {
    *os << c.name;
}

class StatisticsOnExit : public testing::TestWithParam<StatsCase> {};

TEST_P(StatisticsOnExit, ShownOnlyWhenAskedForAfterAHandAndClosedByThePlayer) {
    const StatsCase& c = GetParam();
    GameSettings settings;
    settings.statsOnExit = c.statsOnExit;
    std::vector<std::string> steps;
    const TableShutdown shutdown{
        .ShowStatistics =
            [&](std::function<void()> closed) {
                steps.push_back("ShowStatistics");
                closed(); // the player closes the page
            },
        .SaveSettings = [&] { steps.push_back("SaveSettings"); },
    };

    EXPECT_EQ(ShowStatsOnExit(settings, c.handsPlayed, c.reason), c.shown);
    // The table stays open exactly while the page is shown.
    EXPECT_EQ(TableCloseRequest(settings, c.handsPlayed, c.reason, shutdown,
                                [&] { steps.push_back("CloseAgain"); }),
              c.shown);

    // The close request only ever shows the page, then asks for the close
    // again; it saves nothing.
    if (c.shown)
        EXPECT_EQ(steps, (std::vector<std::string>{"ShowStatistics", "CloseAgain"}));
    else
        EXPECT_TRUE(steps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsOnExit,
    testing::Values(StatsCase{"CloseButton", true, ui::CloseReason::Program, 1, true},
                    StatsCase{"SystemMenuClose", true, ui::CloseReason::SystemMenu, 12, true},
                    StatsCase{"NoHandPlayed", true, ui::CloseReason::Program, 0, false},
                    StatsCase{"SettingOff", false, ui::CloseReason::Program, 5, false},
                    StatsCase{"SessionEnding", true, ui::CloseReason::SessionEnd, 5, false},
                    StatsCase{"TaskManager", true, ui::CloseReason::TaskManager, 5, false},
                    StatsCase{"OwnerClosing", true, ui::CloseReason::Other, 5, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The clean-up -------------------------------------------------------------

class TableClosing : public testing::Test {
  protected:
    void SetUp() override {
        // The defaults of a run without a settings file.
        settings.sound = settings.keyLabels = settings.blinkWins = true;
        settings.dealSounds = settings.coinSounds = true;
        settings.cardSpeed = 1;
        atLoad = settings;
        instanceMutex = TakeInstanceMark(markName);
        ASSERT_NE(instanceMutex, kNoInstance);
        // The mark is this test's own, and goes with its runtime folder.
        ASSERT_TRUE(std::filesystem::exists(runtime.Path() / ("kestrel-" + markName + ".lock")));
    }
    void TearDown() override { ReleaseInstanceMutex(instanceMutex); }

    // Each step notes what has happened by the time it runs.
    TableShutdown RecordingSteps() {
        auto note = [this](const char* step) {
            return [this, step] {
                steps.push_back(std::string(step) +
                                (MutexExists(markName) ? " marked" : " unmarked") +
                                (std::filesystem::exists(store.Path()) ? " saved" : " unsaved"));
            };
        };
        return TableShutdown{.ShowStatistics = [showing = note("ShowStatistics")](
                                                   std::function<void()>) { showing(); },
                             .SaveSettings =
                                 [this, saving = note("SaveSettings")] {
                                     saving();
                                     store.SaveChanges(settings, atLoad);
                                 },
                             .UnhookAppFocus = note("UnhookAppFocus"),
                             .UnloadMyCards = note("UnloadMyCards"),
                             .UnloadOtherWindows = note("UnloadOtherWindows"),
                             .QuitHelp = note("QuitHelp")};
    }

    test::PrivateRuntimeFolder runtime;
    TempDir dir;
    const std::string markName = "KestrelShutdownTest-" + std::to_string(getpid());
    const SettingsFile store{dir.File("Kestrel.ini")};
    GameSettings settings;
    GameSettings atLoad;
    InstanceHandle instanceMutex = kNoInstance;
    std::vector<std::string> steps;
};

TEST_F(TableClosing, StepsRunInOrderAroundTheMarkAndTheSettings) {
    settings.coinSounds = false;
    settings.cardSpeed = 2;
    settings.sound = false;

    TableUnload(instanceMutex, RecordingSteps());

    // The mark is still held while the settings are written.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "SaveSettings marked unsaved", "UnhookAppFocus unmarked saved",
                         "UnloadMyCards unmarked saved", "UnloadOtherWindows unmarked saved",
                         "QuitHelp unmarked saved"}));
    EXPECT_EQ(instanceMutex, kNoInstance);
    // Written in the order the settings are read.
    EXPECT_EQ(ReadBytes(store.Path()), "[SETTINGS]\nAudio=False\nCardSpeed=2\nCoinPayoff=False\n");
}

TEST_F(TableClosing, SettingsChangedAndChangedBackAreNotWritten) {
    settings.sound = false;
    settings.cardBack = 1;
    settings.sound = true;
    settings.cardBack = 0;

    TableUnload(instanceMutex, RecordingSteps());

    EXPECT_FALSE(std::filesystem::exists(store.Path()));
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_EQ(steps.size(), 5u); // the rest of the clean-up still ran
}

// ---- Windows left over ------------------------------------------------------

class PlainForm : public ui::Form {
  public:
    PlainForm() : Form(ui::ScreenMetrics::Standard()) {}
    std::optional<ui::CloseReason> reason;

  protected:
    void OnCloseRequest(ui::CloseReason why, bool&) override { reason = why; }
};

TEST(LeftOverWindows, EveryOtherWindowIsUnloadedOrClosed) {
    PlainForm table, dialog, notLoaded;
    table.Open();
    table.show();
    dialog.Open();
    dialog.show();
    QMessageBox box(QMessageBox::NoIcon, "Title", "Text");
    box.show();
    QWidget helpWindow;
    helpWindow.show();

    UnloadOtherWindows(&table, {&helpWindow});

    EXPECT_TRUE(table.IsOpen());
    EXPECT_TRUE(table.isVisible());
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(dialog.reason, ui::CloseReason::Program);
    EXPECT_FALSE(notLoaded.IsClosed()); // never loaded: nothing to unload
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(helpWindow.isVisible()); // help is closed by its own call
}

} // namespace
} // namespace kestrel
