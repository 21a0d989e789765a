// The instance guard within one process, across processes (a holder killed
// outright gives it up) and between users.

#include "platform/InstanceGuard.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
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
    constexpr int kRounds = 200;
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

} // namespace
} // namespace kestrel
