// Closing the table: when the statistics come first, and the order of the
// clean-up, with the real running-copy mark and a real settings file.

#include "app/Shutdown.h"

#include "ui/Form.h"
#include "tests/platform/TempDir.h"

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kestrel {
namespace {

using test::ReadBytes;
using test::TempDir;

// ---- When the statistics page comes first -----------------------------------

struct StatsCase {
    const char* name;
    bool statsOnExit;
    int unloadMode;
    int32_t handsPlayed;
    bool shown;
};

void PrintTo(const StatsCase& c, std::ostream* os) {
    *os << c.name;
}

class StatisticsOnExit : public testing::TestWithParam<StatsCase> {};

TEST_P(StatisticsOnExit, ShownOnlyWhenAskedForAfterAHandAndClosedByThePlayer) {
    const StatsCase& c = GetParam();
    PlayerVariables vars;
    vars.StatsOnExit = c.statsOnExit;
    vars.HandsPlayed = c.handsPlayed;
    vars.DispMode = 1;
    std::vector<std::string> steps;
    int cancelDuringPage = -1;
    int cancel = 0;
    const TableShutdown shutdown{
        .StopTimer1 = [&] { steps.push_back("StopTimer1"); },
        .ShowStatistics =
            [&] {
                steps.push_back("ShowStatistics page " + std::to_string(vars.DispMode));
                cancelDuringPage = cancel;
            },
    };

    EXPECT_EQ(ShowStatsOnExit(vars, c.unloadMode), c.shown);
    TableQueryUnload(vars, cancel, c.unloadMode, shutdown);

    EXPECT_EQ(cancel, 0); // the table is never kept open
    if (c.shown) {
        EXPECT_EQ(steps, (std::vector<std::string>{"StopTimer1", "ShowStatistics page 2"}));
        EXPECT_NE(cancelDuringPage, 0);
    } else {
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(vars.DispMode, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsOnExit,
    testing::Values(StatsCase{"CloseButton", true, ui::kUnloadProgram, 1, true},
                    StatsCase{"SystemMenuClose", true, ui::kUnloadSystemMenu, 12, true},
                    StatsCase{"NoHandPlayed", true, ui::kUnloadProgram, 0, false},
                    StatsCase{"SettingOff", false, ui::kUnloadProgram, 5, false},
                    StatsCase{"SessionEnding", true, ui::kUnloadSessionEnd, 5, false},
                    StatsCase{"TaskManager", true, ui::kUnloadTaskManager, 5, false},
                    StatsCase{"OwnerClosing", true, ui::kUnloadOther, 5, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The clean-up -------------------------------------------------------------

class TableClosing : public testing::Test {
  protected:
    void SetUp() override {
        vars.IniFile = dir.File("Kestrel.ini");
        vars.IniSection = "SETTINGS";
        // The defaults of a run without a settings file.
        vars.Audio = vars.CardLabels = vars.FlashLED = vars.Flip = vars.CoinPayoff = true;
        vars.CardSpeed = 1;
        atLoad = TakeSettingsSnapshot(vars);
        instanceMutex = TakeInstanceMark(markName);
        ASSERT_NE(instanceMutex, kNoInstance);
    }
    void TearDown() override { ReleaseInstanceMutex(instanceMutex); }

    // Each step notes what has happened by the time it runs.
    TableShutdown RecordingSteps() {
        auto note = [this](const char* step) {
            return [this, step] {
                steps.push_back(std::string(step) +
                                (MutexExists(markName) ? " marked" : " unmarked") +
                                (std::filesystem::exists(vars.IniFile) ? " saved" : " unsaved"));
            };
        };
        return TableShutdown{.StopTimer1 = note("StopTimer1"),
                             .SaveSettings =
                                 [this, saving = note("SaveSettings")] {
                                     saving();
                                     WriteChangedSettings(vars, atLoad);
                                 },
                             .ShowStatistics = note("ShowStatistics"),
                             .UnhookAppFocus = note("UnhookAppFocus"),
                             .UnloadMyCards = note("UnloadMyCards"),
                             .UnloadOtherWindows = note("UnloadOtherWindows"),
                             .QuitHelp = note("QuitHelp")};
    }

    TempDir dir;
    const std::string markName = "KestrelShutdownTest-" + std::to_string(getpid());
    PlayerVariables vars;
    SettingsSnapshot atLoad;
    InstanceHandle instanceMutex = kNoInstance;
    std::vector<std::string> steps;
};

TEST_F(TableClosing, StepsRunInOrderAroundTheMarkAndTheSettings) {
    vars.CoinPayoff = false;
    vars.CardSpeed = 2;
    vars.Audio = false;

    TableUnload(vars, instanceMutex, atLoad, RecordingSteps());

    // The mark is still held while the settings are written.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "StopTimer1 marked unsaved", "SaveSettings marked unsaved",
                         "UnhookAppFocus unmarked saved", "UnloadMyCards unmarked saved",
                         "UnloadOtherWindows unmarked saved", "QuitHelp unmarked saved"}));
    EXPECT_EQ(instanceMutex, kNoInstance);
    // Written in the order the settings are read.
    EXPECT_EQ(ReadBytes(vars.IniFile), "[SETTINGS]\nAudio=False\nCardSpeed=2\nCoinPayoff=False\n");
}

TEST_F(TableClosing, SettingsChangedAndChangedBackAreNotWritten) {
    vars.Audio = false;
    vars.CardBack = 1;
    vars.Audio = true;
    vars.CardBack = 0;

    TableUnload(vars, instanceMutex, atLoad, RecordingSteps());

    EXPECT_FALSE(std::filesystem::exists(vars.IniFile));
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_EQ(steps.size(), 6u); // the rest of the clean-up still ran
}

// ---- Windows left over ------------------------------------------------------

class PlainForm : public ui::Form {
  public:
    PlainForm() : Form(ui::ScreenMetrics::Standard()) {}
    int unloadMode = -1;

  protected:
    void Form_QueryUnload(int&, int mode) override { unloadMode = mode; }
};

TEST(LeftOverWindows, EveryOtherWindowIsUnloadedOrClosed) {
    PlainForm table, dialog, notLoaded;
    table.Load();
    table.show();
    dialog.Load();
    dialog.show();
    QMessageBox box(QMessageBox::NoIcon, "Title", "Text");
    box.show();
    QWidget helpWindow;
    helpWindow.show();

    UnloadOtherWindows(&table, {&helpWindow});

    EXPECT_TRUE(table.IsLoaded());
    EXPECT_TRUE(table.isVisible());
    EXPECT_TRUE(dialog.IsUnloaded());
    EXPECT_EQ(dialog.unloadMode, ui::kUnloadProgram);
    EXPECT_FALSE(notLoaded.IsUnloaded()); // never loaded: nothing to unload
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(helpWindow.isVisible()); // help is closed by its own call
}

} // namespace
} // namespace kestrel
