// SPDX-License-Identifier: GPL-3.0-or-later
// The instance guard within one process, across processes (a holder killed
// outright gives it up) and between users.

#include "platform/InstanceGuard.h"

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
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

// A name of this test run only, so that a running game or a parallel test
// run is not disturbed.
std::string TestName(const char* what) {
    return std::string("KestrelST-test-") + what + "-" + std::to_string(getpid());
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

// Runs `check` in a child process under another user id; true when it held.
bool AsOtherUser(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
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

TEST(MarkFolder, OnlyAFolderOfThisUserThatNoOneElseMayEnterIsUsed) {
    Folder base;
    ASSERT_FALSE(base.path.empty());
    const std::string runtime = base.path + "/runtime";
    const std::string uid = std::to_string(geteuid());
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    EXPECT_EQ(FindMarkFolder(runtime.c_str(), base.path + "/none", base.path).path, runtime + "/");

    // Open to others, a link, a relative path or no value at all: the
    // user's own folder under the fallback base is made and used instead.
    const std::string own = base.path + "/kestrel-" + uid + "/";
    ASSERT_EQ(chmod(runtime.c_str(), 0755), 0);
    EXPECT_EQ(FindMarkFolder(runtime.c_str(), base.path + "/none", base.path).path, own);
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    const std::string link = base.path + "/link";
    ASSERT_EQ(symlink(runtime.c_str(), link.c_str()), 0);
    EXPECT_EQ(FindMarkFolder(link.c_str(), base.path + "/none", base.path).path, own);
    EXPECT_EQ(FindMarkFolder("runtime", base.path + "/none", base.path).path, own);
    EXPECT_EQ(FindMarkFolder(nullptr, base.path + "/none", base.path).path, own);
    struct stat st {};
    ASSERT_EQ(lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The user's folder under /run/user comes before the fallback.
    const std::string userRun = base.path + "/run";
    ASSERT_EQ(mkdir(userRun.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((userRun + "/" + uid).c_str(), 0700), 0);
    EXPECT_EQ(FindMarkFolder(nullptr, userRun, base.path).path, userRun + "/" + uid + "/");
}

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
                                        FindMarkFolder(nullptr, base.path + "/none", base.path);
                                    return !folder.path && folder.whyNot.find("another user") !=
                                                               std::string::npos
                                               ? 0
                                               : 1;
                                }),
              0);
    close(release[1]);
    waitpid(squatter, nullptr, 0);
}

} // namespace
} // namespace kestrel
