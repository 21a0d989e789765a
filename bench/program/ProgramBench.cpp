// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-program figures of the game, measured from outside on an X server
// (run.sh starts a private one): how long the start takes until the splash
// is painted, how long the table takes after Play apart from the designed
// wait, the resident memory of the idle table, and the CPU the idle table
// and the splash's wait use.
//
//   bench_program PROGRAM [RUNS] [IDLE_SECONDS]
//
// The times come from X events: the map of a window (SubstructureNotify on
// the root) and the first damage inside it (the DAMAGE extension on the
// root reports what every window paints). Play is clicked with XTEST.
//
// The designed waits: the splash shows Play once three second boundaries of
// the wall clock have passed since it was shown, and the table shows once
// two boundaries have passed since its loading began. What the table does
// after its wait is seen directly (its first paint after the boundary); what
// it does before (from the click to the moment it reads the clock) is found
// by clicking at chosen places inside a second: clicked with less than that
// left before the next boundary, the table comes a whole second later. The
// runs after the first two halve the interval that holds that place.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double Monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallClock() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A moment seen on both clocks.
struct Moment {
    double mono = 0;
    double wall = 0;
    static Moment Now() { return {Monotonic(), WallClock()}; }
};

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "bench_program: %s\n", what.c_str());
    std::exit(1);
}

// ---- what /proc says about the game ------------------------------------------------

struct CpuUse {
    long ticks = 0;         // utime + stime of the whole process, clock ticks
    long long runNs = 0;    // time on a CPU, summed over its threads
    long long switches = 0; // voluntary and involuntary context switches, all threads
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

CpuUse ReadCpu(pid_t pid) {
    CpuUse use;
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    // Fields after the command name (which may hold blanks) start after ')'.
    const std::size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14 || i == 15)
                use.ticks += std::atol(field.c_str());
        }
    }
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string task = tasks + "/" + e->d_name;
            use.runNs += std::atoll(ReadText(task + "/schedstat").c_str());
            std::istringstream status(ReadText(task + "/status"));
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                    line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                    use.switches += std::atoll(line.c_str() + line.find(':') + 1);
            }
        }
        closedir(dir);
    }
    return use;
}

// A "Name:   1234 kB" figure of a /proc file, in kB.
long ProcKb(pid_t pid, const char* file, const char* name) {
    std::istringstream lines(ReadText("/proc/" + std::to_string(pid) + "/" + file));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name, 0) == 0)
            return std::atol(line.c_str() + std::strlen(name));
    }
    return -1;
}

// ---- the X server -----------------------------------------------------------------------

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Meets(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

class ScreenWatch {
  public:
    ScreenWatch() {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            Die("cannot open the display (DISPLAY)");
        root_ = DefaultRootWindow(display_);
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            Die("the X server has no DAMAGE extension");
        if (!XTestQueryExtension(display_, &error, &error, &major, &minor))
            Die("the X server has no XTEST extension");
        XSelectInput(display_, root_, SubstructureNotifyMask);
        damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
    }
    ~ScreenWatch() { XCloseDisplay(display_); }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // What the next event says, stamped when it arrived; nothing when none
    // came before the deadline (monotonic seconds).
    struct Seen {
        enum Kind { Mapped, Damaged, Other } kind = Other;
        Window window = 0;
        Rect area;
        Moment at;
    };
    std::optional<Seen> Next(double deadline) {
        while (!XPending(display_)) {
            const double left = deadline - Monotonic();
            if (left <= 0)
                return std::nullopt;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::ceil(left * 1000)));
        }
        XEvent event;
        XNextEvent(display_, &event);
        Seen seen;
        seen.at = Moment::Now();
        if (event.type == MapNotify) {
            seen.kind = Seen::Mapped;
            seen.window = event.xmap.window;
        } else if (event.type == damageEvent_ + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(event);
            seen.kind = Seen::Damaged;
            seen.area = {d.area.x, d.area.y, d.area.width, d.area.height};
        }
        return seen;
    }

    std::string Name(Window w) {
        char* name = nullptr;
        std::string result;
        if (XFetchName(display_, w, &name) && name)
            result = name;
        if (name)
            XFree(name);
        return result;
    }

    Rect Place(Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(display_, w, &a);
        return {a.x, a.y, a.width, a.height};
    }

    // The colour of one pixel of the screen (0: black, the bare root).
    unsigned long Pixel(int x, int y) {
        XImage* image = XGetImage(display_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel;
    }

    void Click(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, 30);
        XTestFakeButtonEvent(display_, 1, False, 30);
        XFlush(display_);
    }

  private:
    Display* display_ = nullptr;
    Window root_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0;
};

// ---- one run -------------------------------------------------------------------------------

struct Run {
    double startToSplashMapped = 0; // seconds
    double startToSplashPainted = 0;
    double splashWait = 0;            // splash painted to Play painted
    long splashWaitTicks = 0;         // CPU during it, clock ticks
    double splashWaitCpuMs = 0;       // the same from the scheduler, ms
    long long splashWaitSwitches = 0; // context switches meanwhile (wake-ups)
    double clickPhase = 0;            // where in its second Play was clicked
    bool tableLate = false;           // the table came at the third boundary, not the second
    double afterBoundary = 0;         // table painted this long after the boundary ended its wait
    double clickToTable = 0;          // Play clicked to table painted, the wait included
    long rssKb = 0, pssKb = 0;        // the idle table
    long idleTicks = -1;              // CPU of the idle table over the idle period
    double idleCpuMs = -1;
    long long idleSwitches = -1; // context switches meanwhile
};

// Waits for a window of that name to be mapped; its place.
std::pair<Window, Moment> WaitMapped(ScreenWatch& screen, const std::string& name, double limit) {
    const double deadline = Monotonic() + limit;
    while (auto seen = screen.Next(deadline)) {
        if (seen->kind == ScreenWatch::Seen::Mapped && screen.Name(seen->window) == name)
            return {seen->window, seen->at};
    }
    Die("no window \"" + name + "\" within " + std::to_string(limit) + " s");
}

// Waits for the game to paint an area: a damage inside it, no earlier than
// `notBefore` (monotonic seconds), after which the probe point inside it
// is no longer black (the server's own clearing of a new window is not the
// game's paint).
Moment WaitPainted(ScreenWatch& screen, const Rect& area, int probeX, int probeY, double limit,
                   double notBefore = 0) {
    const double deadline = Monotonic() + limit;
    while (auto seen = screen.Next(deadline)) {
        if (seen->kind == ScreenWatch::Seen::Damaged && seen->area.Meets(area) &&
            seen->at.mono >= notBefore && screen.Pixel(probeX, probeY) != 0)
            return seen->at;
    }
    Die("nothing painted within " + std::to_string(limit) + " s");
}

// Sleeps until the wall clock stands at `phase` inside a second at least
// 0.2 s from now.
void SleepToPhase(double phase) {
    const double now = WallClock();
    double target = std::floor(now) + phase;
    while (target < now + 0.2)
        target += 1;
    const double wait = target - now;
    timespec ts{static_cast<time_t>(wait), static_cast<long>((wait - std::floor(wait)) * 1e9)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

Run OneRun(ScreenWatch& screen, const char* program, double clickPhase, int idleSeconds) {
    Run r;
    const Moment start = Moment::Now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        Die("fork");

    const auto [splash, splashMapped] = WaitMapped(screen, "Kestrel", 20);
    const Rect splashArea = screen.Place(splash);
    // Probe: the middle of the title board of the artwork.
    const Moment splashPainted =
        WaitPainted(screen, splashArea, splashArea.x + splashArea.w / 2, splashArea.y + 90, 10);
    const CpuUse atSplash = ReadCpu(pid);
    r.startToSplashMapped = splashMapped.mono - start.mono;
    r.startToSplashPainted = splashPainted.mono - start.mono;

    // Play (100 x 32 at 40, 344 in the splash) is painted after the wait,
    // which is two seconds at least.
    const Rect play{splashArea.x + 40, splashArea.y + 344, 100, 32};
    const Moment playPainted = WaitPainted(screen, play, play.x + play.w / 2, play.y + play.h / 2,
                                           10, splashPainted.mono + 1.5);
    const CpuUse atPlay = ReadCpu(pid);
    r.splashWait = playPainted.mono - splashPainted.mono;
    r.splashWaitTicks = atPlay.ticks - atSplash.ticks;
    r.splashWaitCpuMs = static_cast<double>(atPlay.runNs - atSplash.runNs) / 1e6;
    r.splashWaitSwitches = atPlay.switches - atSplash.switches;

    SleepToPhase(clickPhase);
    const Moment click = Moment::Now();
    screen.Click(play.x + play.w / 2, play.y + play.h / 2);
    r.clickPhase = click.wall - std::floor(click.wall);

    const auto [table, tableMapped] = WaitMapped(screen, "Brindle", 20);
    // Probe: the felt at the left of the card places.
    const Rect tableArea = screen.Place(table);
    const Moment tablePainted =
        WaitPainted(screen, tableArea, tableArea.x + 25, tableArea.y + 165, 10);
    r.clickToTable = tablePainted.mono - click.mono;
    // The wait ended at the whole second before the table was mapped.
    const double boundary = std::floor(tableMapped.wall);
    r.afterBoundary = tablePainted.wall - boundary;
    r.tableLate = boundary - std::floor(click.wall) >= 3;

    // The idle table: memory once settled, then the CPU over a quiet period.
    const double settle = Monotonic() + 2;
    while (screen.Next(settle)) {
    }
    r.rssKb = ProcKb(pid, "status", "VmRSS:");
    r.pssKb = ProcKb(pid, "smaps_rollup", "Pss:");
    if (idleSeconds > 0) {
        const CpuUse before = ReadCpu(pid);
        const double end = Monotonic() + idleSeconds;
        while (screen.Next(end)) {
        }
        const CpuUse after = ReadCpu(pid);
        r.idleTicks = after.ticks - before.ticks;
        r.idleCpuMs = static_cast<double>(after.runNs - before.runNs) / 1e6;
        r.idleSwitches = after.switches - before.switches;
    }

    // A session end closes the table the normal way.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Die("the game did not end normally");
    const double drain = Monotonic() + 0.3;
    while (screen.Next(drain)) {
    }
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        Die("usage: bench_program PROGRAM [RUNS] [IDLE_SECONDS]");
    const char* program = argv[1];
    const int runs = argc > 2 ? std::max(3, std::atoi(argv[2])) : 10;
    const int idleSeconds = argc > 3 ? std::atoi(argv[3]) : 10;
    ScreenWatch screen;
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));

    std::printf(
        "run  start>mapped  start>painted  splash-wait  cpu-ticks  cpu-ms  switches  click@   late "
        " "
        "after-boundary  click>table  rss-kB  pss-kB  idle-ticks  idle-cpu-ms  idle-switches\n");
    std::vector<Run> all;
    // The place in a second where clicking makes the table late lies in
    // (early, late]: the first runs click early and late in the second.
    double early = 0.0, late = 1.0;
    for (int i = 0; i < runs; ++i) {
        const double phase = i == 0 ? 0.05 : i == 1 ? 0.5 : (early + late) / 2;
        // The idle figures on the first three runs.
        const Run r = OneRun(screen, program, phase, i < 3 ? idleSeconds : 0);
        if (i >= 1) {
            if (r.tableLate)
                late = std::min(late, r.clickPhase);
            else
                early = std::max(early, r.clickPhase);
        }
        all.push_back(r);
        std::printf(
            "%3d  %11.3f  %13.3f  %11.3f  %9ld  %6.1f  %8lld  %5.3f  %4s  %14.3f  %11.3f  %6ld  "
            "%6ld  %10ld  %11.2f  %13lld\n",
            i + 1, r.startToSplashMapped, r.startToSplashPainted, r.splashWait, r.splashWaitTicks,
            r.splashWaitCpuMs, r.splashWaitSwitches, r.clickPhase, r.tableLate ? "yes" : "no",
            r.afterBoundary, r.clickToTable, r.rssKb, r.pssKb, r.idleTicks, r.idleCpuMs,
            r.idleSwitches);
        std::fflush(stdout);
    }

    std::vector<double> mapped, painted, after, rss, waitCpu, waitSwitches, waitLength;
    for (const Run& r : all) {
        mapped.push_back(r.startToSplashMapped * 1000);
        painted.push_back(r.startToSplashPainted * 1000);
        after.push_back(r.afterBoundary * 1000);
        rss.push_back(static_cast<double>(r.rssKb) / 1024);
        waitCpu.push_back(r.splashWaitCpuMs);
        waitSwitches.push_back(static_cast<double>(r.splashWaitSwitches));
        waitLength.push_back(r.splashWait);
    }
    std::printf("\nmedians over %d runs (clock tick %.0f ms)\n", runs, tick);
    std::printf("process start to splash mapped:   %7.1f ms\n", Median(mapped));
    std::printf("process start to splash painted:  %7.1f ms\n", Median(painted));
    std::printf(
        "splash wait, CPU used:            %7.2f ms over %.2f s, %.0f wake-ups (scheduler)\n",
        Median(waitCpu), Median(waitLength), Median(waitSwitches));
    std::printf("table painted after its boundary: %7.1f ms (work after the wait; includes up to "
                "20 ms of the wait's sleep steps)\n",
                Median(after));
    std::printf("work before the table's wait:     %7.1f ms (clicked later than %.3f s before a "
                "boundary, the table came a second later; resolution %.1f ms)\n",
                (1 - (early + late) / 2) * 1000, 1 - early, (late - early) * 500);
    std::printf("idle table resident set:          %7.1f MB\n", Median(rss));
    std::vector<double> idleMs, idleTicks, idleSwitches;
    for (const Run& r : all) {
        if (r.idleTicks < 0)
            continue;
        idleMs.push_back(r.idleCpuMs);
        idleTicks.push_back(static_cast<double>(r.idleTicks));
        idleSwitches.push_back(static_cast<double>(r.idleSwitches));
    }
    std::printf("idle table over %d s, CPU used:    %7.2f ms (%.0f clock ticks), %.0f wake-ups\n",
                idleSeconds, Median(idleMs), Median(idleTicks), Median(idleSwitches));
    return 0;
}
