// SPDX-License-Identifier: GPL-3.0-or-later
// The instance guard within one process, across processes (a holder killed
// outright gives it up) and between users. The marks these tests take live
// in runtime folders of the run's own, removed at its end.

#include "platform/InstanceGuard.h"

#include "tests/platform/LogCapture.h"
#include "tests/support/PrivateRuntimeFolder.h"

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrel {
namespace {

[[maybe_unused]] testing::Environment* const kRuntimeFolder =
    testing::AddGlobalTestEnvironment(new test::PrivateRuntimeForAllTests);

// A name of this test run only, so that a running game or a parallel test
// run is not disturbed.
std::string TestName(const char* what) {
    return std::string("KestrelST-test-") + what + "-" + std::to_string(getpid());
}

// A folder made for one test, removed afterwards.
struct Folder {
    Folder() {
        char pattern[] = "/tmp/kestrel-guard-test-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "";
    }
    ~Folder() {
        if (!path.empty())
            (void)!system(("rm -rf '" + path + "'").c_str());
    }
    std::string path;
};

TEST(InstanceGuard, TheMarkIsAFileInTheUsersRuntimeFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(runtime, nullptr);
    const std::string name = TestName("file");
    const std::filesystem::path file =
        std::filesystem::path(runtime) / ("kestrel-" + name + ".lock");
    InstanceHandle h = TakeInstanceMark(name);
    ASSERT_NE(h, kNoInstance);
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    ReleaseInstanceMutex(h);
    EXPECT_FALSE(MutexExists(name));
}

TEST(InstanceGuard, ExistsWhileHeldAndNotAfterRelease) {
    const std::string name = TestName("held");
    EXPECT_FALSE(MutexExists(name));
    InstanceHandle h = TakeInstanceMark(name);
    ASSERT_NE(h, kNoInstance);
    EXPECT_TRUE(MutexExists(name));
    EXPECT_TRUE(MutexExists(name)); // looking does not take or drop it
    ReleaseInstanceMutex(h);
    EXPECT_EQ(h, kNoInstance);
    EXPECT_FALSE(MutexExists(name));
    ReleaseInstanceMutex(h); // releasing nothing does nothing
    EXPECT_EQ(h, kNoInstance);
}

TEST(InstanceGuard, TakingAHeldOneFailsAndTheHolderKeepsIt) {
    const std::string name = TestName("twice");
    bool heldElsewhere = true;
    InstanceHandle first = TakeInstanceMark(name, &heldElsewhere);
    ASSERT_NE(first, kNoInstance);
    EXPECT_FALSE(heldElsewhere);
    InstanceHandle second = TakeInstanceMark(name, &heldElsewhere);
    EXPECT_EQ(second, kNoInstance);
    EXPECT_TRUE(heldElsewhere);
    EXPECT_TRUE(MutexExists(name));
    ReleaseInstanceMutex(first);
    EXPECT_FALSE(MutexExists(name));
    second = TakeInstanceMark(name, &heldElsewhere);
    EXPECT_NE(second, kNoInstance);
    ReleaseInstanceMutex(second);
}

TEST(InstanceGuard, HandleIsNotInheritedByStartedPrograms) {
    InstanceHandle h = TakeInstanceMark(TestName("exec"));
    ASSERT_NE(h, kNoInstance);
    EXPECT_TRUE(fcntl(h, F_GETFD) & FD_CLOEXEC);
    ReleaseInstanceMutex(h);
}

TEST(InstanceGuard, NameTooLongIsNeitherFoundNorTaken) {
    const std::string name(200, 'K');
    EXPECT_FALSE(MutexExists(name));
    bool heldElsewhere = true;
    EXPECT_EQ(TakeInstanceMark(name, &heldElsewhere), kNoInstance);
    EXPECT_FALSE(heldElsewhere);
}

// Starts a process that takes the object and waits; returns its id once it
// holds it.
pid_t StartHolder(const std::string& name) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const InstanceHandle h = TakeInstanceMark(name);
        const char ok = h != kNoInstance ? '1' : '0';
        if (write(ready[1], &ok, 1) != 1)
            _exit(2);
        for (;;)
            pause();
    }
    close(ready[1]);
    char ok = '0';
    const bool told = read(ready[0], &ok, 1) == 1;
    close(ready[0]);
    if (child > 0 && (!told || ok != '1')) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST(InstanceGuard, AnotherProcessSeesItUntilTheHolderIsKilled) {
    const std::string name = TestName("killed");
    const pid_t holder = StartHolder(name);
    ASSERT_GT(holder, 0);
    EXPECT_TRUE(MutexExists(name));

    ASSERT_EQ(kill(holder, SIGKILL), 0);
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
    EXPECT_FALSE(MutexExists(name));

    InstanceHandle mine = TakeInstanceMark(name);
    EXPECT_NE(mine, kNoInstance);
    EXPECT_TRUE(MutexExists(name));
    ReleaseInstanceMutex(mine);
}

// Runs `check` in a child process under another user id, with a runtime
// folder of that user's own; true when it held.
bool AsOtherUser(const std::function<bool()>& check) {
    constexpr uid_t kOther = 65534;
    const Folder runtime;
    if (runtime.path.empty() || chown(runtime.path.c_str(), kOther, kOther) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kOther) != 0 || setuid(kOther) != 0)
            _exit(3);
        setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(InstanceGuard, EachUserHasAnObjectOfTheirOwn) {
    if (geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    const std::string name = TestName("users");
    InstanceHandle mine = TakeInstanceMark(name);
    ASSERT_NE(mine, kNoInstance);

    EXPECT_TRUE(AsOtherUser([&] {
        if (MutexExists(name))
            return false;
        InstanceHandle theirs = TakeInstanceMark(name);
        const bool held = theirs != kNoInstance && MutexExists(name);
        ReleaseInstanceMutex(theirs);
        return held;
    }));
    EXPECT_TRUE(MutexExists(name));
    ReleaseInstanceMutex(mine);
}

// Copies started at the same instant: every round, exactly one of them gets
// the object, however the processes are scheduled. Every copy keeps what it
// got until all have tried.
TEST(InstanceGuard, OfCopiesStartedTogetherExactlyOneRuns) {
    const std::string name = TestName("race");
    constexpr int kRounds = 300;
    constexpr int kCopies = 3;
    for (int round = 0; round < kRounds; ++round) {
        int go[2], told[2], done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(told), 0);
        ASSERT_EQ(pipe(done), 0);
        pid_t copies[kCopies];
        for (pid_t& copy : copies) {
            copy = fork();
            ASSERT_GE(copy, 0);
            if (copy == 0) {
                close(go[1]);
                close(told[0]);
                close(done[1]);
                char c = 0;
                if (read(go[0], &c, 1) != 0) // all start when the pipe closes
                    _exit(3);
                const InstanceHandle h = TakeInstanceMark(name);
                c = h != kNoInstance ? 'y' : 'n';
                if (write(told[1], &c, 1) != 1)
                    _exit(3);
                (void)!read(done[0], &c, 1); // held until every copy has tried
                _exit(0);
            }
        }
        close(go[0]);
        close(told[1]);
        close(done[0]);
        close(go[1]);
        int running = 0;
        for (int i = 0; i < kCopies; ++i) {
            char c = 0;
            ASSERT_EQ(read(told[0], &c, 1), 1);
            running += c == 'y' ? 1 : 0;
        }
        close(done[1]);
        close(told[0]);
        for (const pid_t copy : copies)
            ASSERT_EQ(waitpid(copy, nullptr, 0), copy);
        ASSERT_EQ(running, 1) << "round " << round;
    }
}

// ---- Where the mark lives -------------------------------------------------------

// The places of a test: `runtime` as XDG_RUNTIME_DIR, and folders under
// `base` for the rest; no cache folder unless given.
MarkPlaces Places(const char* runtime, const std::string& base, const std::string& cacheHome = "",
                  const std::string& userRunBase = "") {
    MarkPlaces places;
    places.runtimeDir = runtime;
    places.userRunBase = userRunBase.empty() ? base + "/none" : userRunBase;
    places.cacheHome = cacheHome;
    places.fallbackBase = base;
    return places;
}

TEST(MarkFolder, OnlyAFolderOfThisUserThatNoOneElseMayEnterIsUsed) {
    Folder base;
    ASSERT_FALSE(base.path.empty());
    const std::string runtime = base.path + "/runtime";
    const std::string uid = std::to_string(geteuid());
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    EXPECT_EQ(FindMarkFolder(Places(runtime.c_str(), base.path)).path, runtime + "/");

    // Open to others, a link, a relative path or no value at all: the
    // user's own folder under the fallback base is made and used instead.
    const std::string own = base.path + "/kestrel-" + uid + "/";
    ASSERT_EQ(chmod(runtime.c_str(), 0755), 0);
    EXPECT_EQ(FindMarkFolder(Places(runtime.c_str(), base.path)).path, own);
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    const std::string link = base.path + "/link";
    ASSERT_EQ(symlink(runtime.c_str(), link.c_str()), 0);
    EXPECT_EQ(FindMarkFolder(Places(link.c_str(), base.path)).path, own);
    EXPECT_EQ(FindMarkFolder(Places("runtime", base.path)).path, own);
    EXPECT_EQ(FindMarkFolder(Places(nullptr, base.path)).path, own);
    // A cache folder whose home is missing: only the cache folder itself is
    // ever made, not the folders that would hold it.
    EXPECT_EQ(FindMarkFolder(Places(nullptr, base.path, base.path + "/no-home/.cache")).path, own);
    EXPECT_FALSE(std::filesystem::exists(base.path + "/no-home"));
    struct stat st {};
    ASSERT_EQ(lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The user's folder under /run/user comes before the cache folder and
    // the fallback.
    const std::string userRun = base.path + "/run";
    ASSERT_EQ(mkdir(userRun.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((userRun + "/" + uid).c_str(), 0700), 0);
    EXPECT_EQ(FindMarkFolder(Places(nullptr, base.path, base.path + "/cache", userRun)).path,
              userRun + "/" + uid + "/");
    EXPECT_FALSE(std::filesystem::exists(base.path + "/cache"));
}

// Without a runtime folder, the mark goes into a "kestrel" folder in the
// user's cache folder, made 0700, before any name in the shared /tmp: but
// only when the cache folder is this user's alone, and the "kestrel" folder
// in it a private folder of theirs.
struct CacheCase {
    const char* name;
    std::function<void(const std::string& cache)> plant;
    bool used;
};

void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}

class CacheFolder : public testing::TestWithParam<CacheCase> {};

TEST_P(CacheFolder, HoldsTheMarkWhenOnlyThisUserCanMakeIt) {
    Folder base;
    ASSERT_FALSE(base.path.empty());
    const std::string cache = base.path + "/cache";
    GetParam().plant(cache);
    const MarkFolder found = FindMarkFolder(Places(nullptr, base.path, cache));
    const std::string fallback = base.path + "/kestrel-" + std::to_string(geteuid()) + "/";
    ASSERT_TRUE(found.path);
    EXPECT_EQ(*found.path, GetParam().used ? cache + "/kestrel/" : fallback);
    if (GetParam().used) {
        struct stat st {};
        ASSERT_EQ(lstat((cache + "/kestrel").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        ASSERT_EQ(stat(cache.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 022, 0u);
    }
}

// Makes `path` a folder with mode `mode`, whatever the umask.
void MakeFolder(const std::string& path, mode_t mode) {
    ASSERT_EQ(mkdir(path.c_str(), mode), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CacheFolder,
    testing::Values(
        CacheCase{"MissingIsMade", [](const std::string&) {}, true},
        CacheCase{"OwnReadableByAll", [](const std::string& c) { MakeFolder(c, 0755); }, true},
        CacheCase{"LinkToAnOwnFolder",
                  [](const std::string& c) {
                      MakeFolder(c + "-real", 0700);
                      ASSERT_EQ(symlink((c + "-real").c_str(), c.c_str()), 0);
                  },
                  true},
        CacheCase{"KestrelFolderAlreadyThere",
                  [](const std::string& c) {
                      MakeFolder(c, 0700);
                      MakeFolder(c + "/kestrel", 0700);
                  },
                  true},
        CacheCase{"WritableByOthers", [](const std::string& c) { MakeFolder(c, 0777); }, false},
        CacheCase{"WritableByTheGroup", [](const std::string& c) { MakeFolder(c, 0770); }, false},
        CacheCase{"APlainFile",
                  [](const std::string& c) {
                      const int fd = open(c.c_str(), O_CREAT | O_WRONLY, 0600);
                      ASSERT_GE(fd, 0);
                      close(fd);
                  },
                  false},
        CacheCase{"KestrelIsALink",
                  [](const std::string& c) {
                      MakeFolder(c, 0700);
                      MakeFolder(c + "/elsewhere", 0700);
                      ASSERT_EQ(symlink((c + "/elsewhere").c_str(), (c + "/kestrel").c_str()), 0);
                  },
                  false},
        CacheCase{"KestrelOpenToOthers",
                  [](const std::string& c) {
                      MakeFolder(c, 0700);
                      MakeFolder(c + "/kestrel", 0755);
                  },
                  false}),
    [](const auto& p) { return std::string(p.param.name); });

// Runs `work` in a child process as user and group `id` with the runtime
// folder `runtime` (none when empty); its exit status.
int AsUserWithRuntime(uid_t id, const std::string& runtime, const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
            _exit(100);
        if (runtime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Another local user tries everything within reach to take or block a
// player's mark first: the name the mark once had in the shared socket
// namespace, the player's runtime folder, and the player's fallback folder
// made in advance. The player's game still takes its mark, or, where the
// only folder left belongs to the other user, runs without one rather than
// not at all.
TEST(InstanceGuard, AnotherUserCanNeitherTakeNorBlockIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as several users needs root";
    constexpr uid_t kPlayer = 40004, kOther = 40005;
    const std::string name = TestName("squat");
    Folder base;
    ASSERT_EQ(chmod(base.path.c_str(), 01777), 0);
    const std::string runtime = base.path + "/player-runtime";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    ASSERT_EQ(chown(runtime.c_str(), kPlayer, kPlayer), 0);

    int release[2], ready[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t squatter = fork();
    if (squatter == 0) {
        close(release[1]);
        close(ready[0]);
        if (setgroups(0, nullptr) != 0 || setgid(kOther) != 0 || setuid(kOther) != 0)
            _exit(100);
        // The shared socket name, and the player's fallback folder.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string abstractName = "kestrel-instance/" + std::to_string(kPlayer) + "/" + name;
        abstractName.copy(addr.sun_path + 1, abstractName.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstractName.size());
        const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), length) == 0;
        listen(fd, 1);
        const std::string fallback = base.path + "/kestrel-" + std::to_string(kPlayer);
        const bool squatted = mkdir(fallback.c_str(), 0777) == 0;
        // The player's runtime folder is out of reach.
        const bool reached =
            open((runtime + "/kestrel-" + name + ".lock").c_str(), O_RDWR | O_CREAT, 0666) >= 0;
        const char ok = bound && squatted && !reached ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        char c = 0;
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    close(release[0]);
    close(ready[1]);
    char ok = '0';
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    EXPECT_EQ(ok, '1') << "the other user could not set up every obstacle";

    EXPECT_EQ(AsUserWithRuntime(kPlayer, runtime,
                                [&] {
                                    bool heldElsewhere = true;
                                    InstanceHandle h = TakeInstanceMark(name, &heldElsewhere);
                                    const bool took =
                                        h != kNoInstance && !heldElsewhere && MutexExists(name);
                                    ReleaseInstanceMutex(h);
                                    return took ? 0 : 1;
                                }),
              0);
    // Without a runtime folder, the squatted fallback is not used, and the
    // game is not told that another copy runs.
    EXPECT_EQ(AsUserWithRuntime(kPlayer, "",
                                [&] {
                                    const MarkFolder folder =
                                        FindMarkFolder(Places(nullptr, base.path));
                                    return !folder.path && folder.whyNot.find("another user") !=
                                                               std::string::npos
                                               ? 0
                                               : 1;
                                }),
              0);
    close(release[1]);
    waitpid(squatter, nullptr, 0);
}

// ---- The shared /tmp name taken first by another user ------------------------------

// A player and another user of this test run only, whose names in the real
// /tmp no other test touches.
struct TwoUsers {
    uid_t player = static_cast<uid_t>(41000 + getpid() % 1000);
    uid_t other = static_cast<uid_t>(43000 + getpid() % 1000);
    std::string TmpName() const { return "/tmp/kestrel-" + std::to_string(player); }
};

// Runs `work` in a child process as `id`, with no runtime folder, no
// XDG_CACHE_HOME and `home` as HOME; its exit status.
int AsPlayer(uid_t id, const std::string& home, const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
            _exit(100);
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("XDG_CACHE_HOME");
        setenv("HOME", home.c_str(), 1);
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// What another user puts at the player's name in /tmp before the player's
// first game.
struct TakenFirstCase {
    const char* name;
    std::function<bool(const std::string& path)> plant; // as the other user
};

void PrintTo(const TakenFirstCase& c, std::ostream* os) {
    *os << c.name;
}

class TmpNameTakenFirst : public testing::TestWithParam<TakenFirstCase> {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as several users needs root";
        if (std::filesystem::exists("/run/user/" + std::to_string(users.player)))
            GTEST_SKIP() << "the test's player has a runtime folder on this machine";
        std::filesystem::remove_all(users.TmpName()); // left by a killed run
        const std::string tmpName = users.TmpName();
        const pid_t child = fork();
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(users.other) != 0 || setuid(users.other) != 0)
                _exit(100);
            _exit(GetParam().plant(tmpName) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the other user could not take the name";
        struct stat st {};
        ASSERT_EQ(lstat(tmpName.c_str(), &st), 0);
        ASSERT_EQ(st.st_uid, users.other);

        // The player's home, as a home is: theirs, open to nobody else.
        ASSERT_FALSE(base.path.empty());
        ASSERT_EQ(chmod(base.path.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
        ASSERT_EQ(chown(home.c_str(), users.player, users.player), 0);
    }
    void TearDown() override { std::filesystem::remove_all(users.TmpName()); }

    TwoUsers users;
    Folder base;
    const std::string home = base.path + "/home";
};

// The other user's name in /tmp switches nothing off: the player's first
// copy takes its mark in the player's own cache folder, and a second copy
// started meanwhile sees it and ends.
TEST_P(TmpNameTakenFirst, TheSecondCopyOfThePlayersGameStillEnds) {
    const std::string name = TestName("tmp-taken");
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = fork();
    if (first == 0) {
        close(ready[0]);
        close(release[1]);
        _exit(AsPlayer(users.player, home, [&] {
            const InstanceHandle h = TakeInstanceMark(name);
            const char took = h != kNoInstance ? '1' : '0';
            (void)!write(ready[1], &took, 1);
            char c = 0;
            (void)!read(release[0], &c, 1);
            return 0;
        }));
    }
    close(ready[1]);
    close(release[0]);
    char took = '0';
    EXPECT_EQ(read(ready[0], &took, 1), 1);
    close(ready[0]);
    EXPECT_EQ(took, '1') << "the first copy runs without a mark";

    EXPECT_EQ(AsPlayer(users.player, home,
                       [&] {
                           bool heldElsewhere = false;
                           InstanceHandle h = TakeInstanceMark(name, &heldElsewhere);
                           const bool ends = h == kNoInstance && heldElsewhere;
                           ReleaseInstanceMutex(h);
                           return ends ? 0 : 1;
                       }),
              0)
        << "a second copy of the player's game runs";
    EXPECT_TRUE(std::filesystem::exists(home + "/.cache/kestrel/kestrel-" + name + ".lock"));
    close(release[1]);
    waitpid(first, nullptr, 0);
}

// With no folder of the player's own left either, the game runs without a
// mark, and one log line tells why for each place tried last.
TEST_P(TmpNameTakenFirst, WithNoOwnFolderLeftOneLineSaysWhy) {
    const std::string name = TestName("no-folder");
    ASSERT_EQ(chown(home.c_str(), users.other, users.other), 0); // not the player's
    const std::string tmpName = users.TmpName();
    EXPECT_EQ(AsPlayer(users.player, home,
                       [&] {
                           test::LogCapture log;
                           bool heldElsewhere = true;
                           InstanceHandle h = TakeInstanceMark(name, &heldElsewhere);
                           if (h != kNoInstance || heldElsewhere || log.lines.size() != 1)
                               return 1;
                           const std::string& line = log.lines[0];
                           return line.find("kestrel.instance: No running-copy mark:") == 0 &&
                                          line.find(home + "/.cache") != std::string::npos &&
                                          line.find(tmpName) != std::string::npos
                                      ? 0
                                      : 2;
                       }),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Things, TmpNameTakenFirst,
    testing::Values(
        TakenFirstCase{"FolderOpenToAll",
                       [](const std::string& p) {
                           return mkdir(p.c_str(), 0700) == 0 && chmod(p.c_str(), 0777) == 0;
                       }},
        TakenFirstCase{"PrivateFolder",
                       [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
        TakenFirstCase{"File",
                       [](const std::string& p) {
                           const int fd = open(p.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
                           return fd >= 0 && close(fd) == 0;
                       }},
        TakenFirstCase{"LinkToTmp",
                       [](const std::string& p) { return symlink("/tmp", p.c_str()) == 0; }}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel
