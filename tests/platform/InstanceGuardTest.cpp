// The instance guard within one process, across processes (a holder killed
// outright gives it up) and between users.

#include "InstanceGuard.h"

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
    InstanceHandle h = CreateInstanceMutex(name);
    ASSERT_NE(h, kNoInstance);
    EXPECT_TRUE(MutexExists(name));
    EXPECT_TRUE(MutexExists(name)); // looking does not take or drop it
    ReleaseInstanceMutex(h);
    EXPECT_EQ(h, kNoInstance);
    EXPECT_FALSE(MutexExists(name));
    ReleaseInstanceMutex(h); // releasing nothing does nothing
    EXPECT_EQ(h, kNoInstance);
}

TEST(InstanceGuard, CreatingAnExistingOneOpensItAndTheFirstKeepsIt) {
    const std::string name = TestName("twice");
    InstanceHandle first = CreateInstanceMutex(name);
    InstanceHandle second = CreateInstanceMutex(name);
    ASSERT_NE(first, kNoInstance);
    EXPECT_NE(second, kNoInstance);
    EXPECT_NE(second, first);
    ReleaseInstanceMutex(second);
    EXPECT_TRUE(MutexExists(name));
    ReleaseInstanceMutex(first);
    EXPECT_FALSE(MutexExists(name));
}

TEST(InstanceGuard, HandleIsNotInheritedByStartedPrograms) {
    InstanceHandle h = CreateInstanceMutex(TestName("exec"));
    ASSERT_NE(h, kNoInstance);
    EXPECT_TRUE(fcntl(h, F_GETFD) & FD_CLOEXEC);
    ReleaseInstanceMutex(h);
}

TEST(InstanceGuard, NameTooLongIsNeitherFoundNorTaken) {
    const std::string name(200, 'K');
    EXPECT_FALSE(MutexExists(name));
    EXPECT_EQ(CreateInstanceMutex(name), kNoInstance);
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
        const InstanceHandle h = CreateInstanceMutex(name);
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

    InstanceHandle mine = CreateInstanceMutex(name);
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
    InstanceHandle mine = CreateInstanceMutex(name);
    ASSERT_NE(mine, kNoInstance);

    EXPECT_TRUE(AsOtherUser([&] {
        if (MutexExists(name))
            return false;
        InstanceHandle theirs = CreateInstanceMutex(name);
        const bool held = theirs != kNoInstance && MutexExists(name);
        ReleaseInstanceMutex(theirs);
        return held;
    }));
    EXPECT_TRUE(MutexExists(name));
    ReleaseInstanceMutex(mine);
}

} // namespace
} // namespace kestrel
