// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program as a process on a private X server: one copy at a time,
// what a run leaves in the settings file, and how it ends (its buttons,
// SIGTERM, SIGHUP, kill -9).
//
// The X server comes from a CTest fixture (xvfb-start.sh); its display is
// read from the file named by KESTREL_TEST_X_DIR. The game keeps its settings
// in <build>/appdata/Corvale, which the tests create and empty. Everything
// else the program does is seen from outside: its windows (xdotool), its
// exit status and the settings file.

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
// How long a step waits for the game (a window, a change on the screen, its
// end): far longer than it takes on an idle machine, so that a busy one only
// makes the tests slower.
constexpr auto kLimit = std::chrono::seconds(60);

const fs::path kSettingsDir = fs::path(KESTREL_COMMON_APPDATA) / "Corvale";
const fs::path kSettingsFile = kSettingsDir / "Kestrel.ini";

// Geometry of the windows on the 1024 x 768 screen, in pixels.
// Splash: 344 x 396 at ((1024 - 344) / 2, (768 - 396) / 2) = (340, 186).
constexpr int kSplashLeft = 340, kSplashTop = 186;
// Play 100 x 32 at (40, 344) and Exit 80 x 25 at (228, 350) inside it.
constexpr int kPlayX = kSplashLeft + 40 + 50, kPlayY = kSplashTop + 344 + 16;
constexpr int kExitX = kSplashLeft + 228 + 40, kExitY = kSplashTop + 350 + 12;
// Table: the skin lies 5 pixels inside the window; Exit (80 x 25) at
// (400, 360) and the close button (18 x 16) at (482, 8) on the skin.
constexpr int kSkin = 5;
constexpr int kTableExitX = kSkin + 400 + 40, kTableExitY = kSkin + 360 + 12;
constexpr int kTableCloseX = kSkin + 482 + 9, kTableCloseY = kSkin + 8 + 8;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string XDisplay() {
    const char* dir = std::getenv("KESTREL_TEST_X_DIR");
    std::string display = dir ? ReadFile(fs::path(dir) / "display") : "";
    while (!display.empty() && (display.back() == '\n' || display.back() == ' '))
        display.pop_back();
    return display;
}

// Runs a command through the shell; its standard output.
std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            out.append(buffer.data(), n);
        const int rc = pclose(pipe);
        if (status)
            *status = rc;
    }
    return out;
}

std::string Xdotool(const std::string& args) {
    return Shell("xdotool " + args + " 2>/dev/null");
}

// The ids of the visible windows of a process, or of every visible window
// with a name when pid is 0.
std::vector<std::string> VisibleWindows(pid_t pid, const std::string& name = "") {
    // --all: a window must meet every condition (xdotool's default is any).
    std::string args = "search --all --onlyvisible";
    if (pid > 0)
        args += " --pid " + std::to_string(pid);
    args += " --name '" + (name.empty() ? std::string(".") : "^" + name + "$") + "'";
    std::vector<std::string> ids;
    std::istringstream lines(Xdotool(args));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            ids.push_back(line);
    }
    return ids;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

Geometry WindowGeometry(const std::string& id) {
    Geometry g;
    std::istringstream lines(Xdotool("getwindowgeometry --shell " + id));
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            g.x = value;
        else if (key == "Y")
            g.y = value;
        else if (key == "WIDTH")
            g.width = value;
        else if (key == "HEIGHT")
            g.height = value;
    }
    return g;
}

// A region of a window, in the window's own pixels.
struct Region {
    int x, y, width, height;
};
constexpr Region kSoundSwitch{59, 381, 16, 16}; // the picture of the sound switch
constexpr Region kKeyNumbers{95, 218, 330, 12}; // the key numbers under the cards

// What the screen shows in a region of a window (ImageMagick's import); empty
// when the window cannot be read.
std::string RegionPixels(const std::string& id, const Region& r) {
    return Shell("import -window " + id + " -crop " + std::to_string(r.width) + "x" +
                 std::to_string(r.height) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y) +
                 " +repage rgb:- 2>/dev/null");
}

// Waits for a region of a window to show something other than `before`: a
// key or a click has been taken once what it changes shows.
bool WaitForChange(const std::string& id, const Region& r, const std::string& before) {
    const auto end = Clock::now() + kLimit;
    while (Clock::now() < end) {
        const std::string now = RegionPixels(id, r);
        if (!now.empty() && now != before)
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// F12 to the table, once it has the focus; true once the sound switch shows
// the change.
bool SwitchSound(const std::string& table) {
    const std::string before = RegionPixels(table, kSoundSwitch);
    Xdotool("windowfocus " + table);
    Xdotool("key F12");
    return WaitForChange(table, kSoundSwitch, before);
}

void Click(int x, int y) {
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// One running copy of the game.
class Game {
  public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Start() {
        static int started = 0;
        log_ = fs::path(KESTREL_COMMON_APPDATA) /
               ("game-" + std::to_string(getpid()) + "-" + std::to_string(++started) + ".log");
        pid_ = fork();
        if (pid_ == 0) {
            const int err = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (err >= 0)
                dup2(err, STDERR_FILENO);
            execl(KESTREL_PROGRAM, KESTREL_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid_ > 0;
    }

    pid_t Pid() const { return pid_; }

    // The lines of this copy's log (its standard error) that start with
    // `category`.
    std::vector<std::string> LogLines(const std::string& category) const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(log_));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(category, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    // Waits for a visible window of this copy with the given name; its id.
    std::optional<std::string> WaitForWindow(const std::string& name,
                                             Clock::duration timeout = kLimit) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end && Running()) {
            if (auto ids = VisibleWindows(pid_, name); !ids.empty())
                return ids.front();
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    bool Running() {
        Poll();
        return !status_;
    }

    // Waits for the process to end; its wait status.
    std::optional<int> WaitForExit(Clock::duration timeout = kLimit) {
        const auto end = Clock::now() + timeout;
        while (!status_ && Clock::now() < end) {
            Poll();
            if (!status_)
                std::this_thread::sleep_for(20ms);
        }
        return status_;
    }

    void Signal(int sig) { kill(pid_, sig); }

    // The splash: shown, then Play (clicked as soon as the window is there;
    // the click waits in the queue until Play appears). The table's id.
    std::optional<std::string> OpenTable() {
        if (!WaitForWindow("Kestrel"))
            return std::nullopt;
        Click(kPlayX, kPlayY);
        return WaitForWindow("Brindle");
    }

  private:
    void Poll() {
        if (status_ || pid_ <= 0)
            return;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = status;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
    fs::path log_;
};

bool EndedNormally(const std::optional<int>& status) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

class GameProcess : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The running-copy mark is one per user, in the user's runtime
        // folder. A private one gives these copies marks of their own, apart
        // from any game another session of this user runs.
        const fs::path runtime = fs::path(KESTREL_COMMON_APPDATA) / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }

    void SetUp() override {
        const std::string display = XDisplay();
        ASSERT_FALSE(display.empty()) << "no X server (KESTREL_TEST_X_DIR)";
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // No sound server: the game runs as on a machine without sound and
        // never starts one.
        const fs::path noSound = fs::path(KESTREL_COMMON_APPDATA) / "no-sound";
        fs::create_directories(noSound);
        WriteFile(noSound / "client.conf", "autospawn = no\n");
        setenv("PULSE_SERVER", ("unix:" + (noSound / "native").string()).c_str(), 1);
        setenv("PULSE_CLIENTCONFIG", (noSound / "client.conf").c_str(), 1);

        fs::remove_all(kSettingsDir);
        fs::create_directories(kSettingsDir);
    }

    void TearDown() override { fs::remove_all(kSettingsDir); }
};

TEST_F(GameProcess, SecondCopyEndsAtOnceWithoutAWindowAndAKilledCopyLeavesNoMark) {
    WriteFile(kSettingsFile, "[SETTINGS]\nCardBack=5\n");
    struct stat before {};
    ASSERT_EQ(stat(kSettingsFile.c_str(), &before), 0);

    Game first;
    ASSERT_TRUE(first.Start());
    const auto splash = first.WaitForWindow("Kestrel");
    ASSERT_TRUE(splash);

    Game second;
    const auto started = Clock::now();
    ASSERT_TRUE(second.Start());
    bool secondShowedAWindow = false;
    while (second.Running() && Clock::now() - started < kLimit) {
        secondShowedAWindow = secondShowedAWindow || !VisibleWindows(second.Pid()).empty();
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(EndedNormally(second.WaitForExit(0s)));
    // Without a window: no splash, so none of the splash's wait either.
    EXPECT_FALSE(secondShowedAWindow);
    // It says why, in one line.
    const auto told = second.LogLines("kestrel.instance");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("already running for this user"), std::string::npos) << told[0];
    // The first copy is left as it was.
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(VisibleWindows(first.Pid(), "Kestrel"), std::vector<std::string>{*splash});

    // Killed outright, the first copy takes its mark with it: a new copy
    // starts normally. Its Exit ends it without touching the settings.
    first.Signal(SIGKILL);
    ASSERT_TRUE(first.WaitForExit());
    Game third;
    ASSERT_TRUE(third.Start());
    ASSERT_TRUE(third.WaitForWindow("Kestrel"));
    Click(kExitX, kExitY);
    EXPECT_TRUE(EndedNormally(third.WaitForExit()));

    struct stat after {};
    ASSERT_EQ(stat(kSettingsFile.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ReadFile(kSettingsFile), "[SETTINGS]\nCardBack=5\n");
}

// ---- What a run leaves in the settings file ---------------------------------

enum class Ending { ExitButton, CloseButton, Sigterm, Sighup };

struct RunCase {
    const char* name;
    std::optional<std::string> before; // the file before the run (none: no file)
    bool toggleSound;                  // F12 on the table
    Ending ending;
    std::optional<std::string> after; // the file after the run (none: no file)
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsAfterRun : public GameProcess, public testing::WithParamInterface<RunCase> {};

TEST_P(SettingsAfterRun, HoldsExactlyTheChangedSettings) {
    const RunCase& c = GetParam();
    if (c.before)
        WriteFile(kSettingsFile, *c.before);

    Game game;
    ASSERT_TRUE(game.Start());
    const auto table = game.OpenTable();
    ASSERT_TRUE(table) << "the table did not show";

    // The key is handled before the program is asked to end.
    if (c.toggleSound) {
        ASSERT_TRUE(SwitchSound(*table)) << "F12 did not switch the sound";
    }
    const Geometry g = WindowGeometry(*table);
    switch (c.ending) {
    case Ending::ExitButton:
        Click(g.x + kTableExitX, g.y + kTableExitY);
        break;
    case Ending::CloseButton:
        Click(g.x + kTableCloseX, g.y + kTableCloseY);
        break;
    case Ending::Sigterm:
        game.Signal(SIGTERM);
        break;
    case Ending::Sighup:
        game.Signal(SIGHUP);
        break;
    }
    // Closed the normal way, whatever asked for it: exit status 0.
    EXPECT_TRUE(EndedNormally(game.WaitForExit()));

    if (c.after)
        EXPECT_EQ(ReadFile(kSettingsFile), *c.after);
    else
        EXPECT_FALSE(fs::exists(kSettingsFile));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SettingsAfterRun,
    testing::Values(RunCase{"NothingChangedCreatesNoFile", std::nullopt, false, Ending::ExitButton,
                            std::nullopt},
                    // Played as the first design, but not the player's change.
                    RunCase{"CardBackSevenIsLeftAsStored", "[SETTINGS]\nCardBack=7\n", false,
                            Ending::CloseButton, "[SETTINGS]\nCardBack=7\n"},
                    RunCase{"EmptyAudioIsNotRewritten", "[SETTINGS]\nAudio=\n", false,
                            Ending::ExitButton, "[SETTINGS]\nAudio=\n"},
                    // F12 turns the sound on: it was off, not the default "True".
                    RunCase{"EmptyAudioMeansSoundOff", "[SETTINGS]\nAudio=\n", true,
                            Ending::ExitButton, "[SETTINGS]\nAudio=True\n"},
                    RunCase{"SigtermSavesTheChange", std::nullopt, true, Ending::Sigterm,
                            "[SETTINGS]\nAudio=False\n"},
                    RunCase{"SighupSavesTheChange", "[SETTINGS]\nCardSpeed=2\n", true,
                            Ending::Sighup, "[SETTINGS]\nCardSpeed=2\nAudio=False\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The statistics page on leaving -------------------------------------------

// How the statistics page goes away: its OK button, or the session ending
// while it is up.
class StatisticsOnLeaving : public GameProcess, public testing::WithParamInterface<bool> {};

TEST_P(StatisticsOnLeaving, ComesBeforeTheEndAndTheChangesAreStillSaved) {
    const bool sessionEnds = GetParam();
    // Fast cards; the key numbers under the cards show while the cards may
    // be held, and the table takes clicks and keys again once they come and
    // once they go.
    WriteFile(kSettingsFile, "[SETTINGS]\nCardSpeed=2\nStatsOnExit=True\n");

    Game game;
    ASSERT_TRUE(game.Start());
    const auto table = game.OpenTable();
    ASSERT_TRUE(table);
    const Geometry g = WindowGeometry(*table);
    // DEAL, then DRAW in the same place (129 x 40 at (194, 244) on the skin).
    const int dealX = g.x + kSkin + 194 + 64, dealY = g.y + kSkin + 244 + 20;
    const std::string beforeDeal = RegionPixels(*table, kKeyNumbers);
    Click(dealX, dealY);
    ASSERT_TRUE(WaitForChange(*table, kKeyNumbers, beforeDeal)) << "the deal did not end";
    const std::string dealt = RegionPixels(*table, kKeyNumbers);
    Click(dealX, dealY);
    ASSERT_TRUE(WaitForChange(*table, kKeyNumbers, dealt)) << "the draw did not end";
    ASSERT_TRUE(SwitchSound(*table)) << "F12 did not switch the sound";
    Click(g.x + kTableExitX, g.y + kTableExitY);

    const auto page = game.WaitForWindow(".*Statistics.*");
    ASSERT_TRUE(page) << "no statistics page";
    EXPECT_TRUE(game.Running());
    if (sessionEnds) {
        game.Signal(SIGTERM);
    } else {
        // OK: 80 x 25 at (111, 198) on the page's skin.
        const Geometry p = WindowGeometry(*page);
        Click(p.x + kSkin + 111 + 40, p.y + kSkin + 198 + 12);
    }
    EXPECT_TRUE(EndedNormally(game.WaitForExit()));
    EXPECT_EQ(ReadFile(kSettingsFile), "[SETTINGS]\nCardSpeed=2\nStatsOnExit=True\nAudio=False\n");
}

INSTANTIATE_TEST_SUITE_P(Endings, StatisticsOnLeaving, testing::Bool(),
                         [](const auto& p) { return p.param ? "SessionEnds" : "OkButton"; });

// A run that opens the table, switches the sound (a setting to save) and
// leaves by the Exit button.
// `settingsLog`, when given, receives the run's log lines about the settings
// file.
void PlaySwitchingTheSoundAndLeave(std::vector<std::string>* settingsLog = nullptr) {
    Game game;
    ASSERT_TRUE(game.Start());
    const auto table = game.OpenTable();
    ASSERT_TRUE(table) << "the table did not show";
    ASSERT_TRUE(SwitchSound(*table)) << "F12 did not switch the sound";
    const Geometry g = WindowGeometry(*table);
    Click(g.x + kTableExitX, g.y + kTableExitY);
    EXPECT_TRUE(EndedNormally(game.WaitForExit()));
    if (settingsLog)
        *settingsLog = game.LogLines("kestrel.settings");
}

// A settings file of 100 MB (sparse, so it costs no disk) planted in the
// shared folder: the game opens the table as with no file, plays with the
// defaults, and leaves the file as it was.
TEST_F(GameProcess, HugeFilePlantedAsTheSettingsIsIgnored) {
    WriteFile(kSettingsFile, "[SETTINGS]\nAudio=False\n");
    constexpr std::uintmax_t kHuge = 100u * 1024 * 1024;
    fs::resize_file(kSettingsFile, kHuge);

    PlaySwitchingTheSoundAndLeave();
    EXPECT_EQ(fs::file_size(kSettingsFile), kHuge);
    std::string head(23, '\0');
    std::ifstream(kSettingsFile, std::ios::binary).read(head.data(), 23);
    EXPECT_EQ(head, "[SETTINGS]\nAudio=False\n");
}

TEST_F(GameProcess, LinkPlantedAsTheSettingsFileIsNotWrittenThrough) {
    const fs::path elsewhere = fs::path(KESTREL_COMMON_APPDATA) / "elsewhere.ini";
    WriteFile(elsewhere, "[SETTINGS]\nAudio=True\n");
    fs::create_symlink(elsewhere, kSettingsFile);

    // Told once, when the run starts; not again when its change cannot be
    // saved.
    std::vector<std::string> told;
    PlaySwitchingTheSoundAndLeave(&told);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Ignoring the settings file"), std::string::npos) << told[0];

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(kSettingsFile)));
    EXPECT_EQ(ReadFile(elsewhere), "[SETTINGS]\nAudio=True\n");
    fs::remove(elsewhere);
}

} // namespace
