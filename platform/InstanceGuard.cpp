// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceGuard.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Taking the object is taking an open-file-description lock on its file:
// the kernel gives a write lock to one holder only, and drops it when the
// last descriptor of that open file closes, which includes the holder's death
// by any signal. The file lives in a folder only this user may enter, so no
// other user can hold, replace or block it.

namespace kestrel {
namespace {

bool IsPrivateFolder(const std::string& path, std::string& whyNot) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        whyNot = path + " cannot be reached";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        whyNot = path + " is not a folder";
        return false;
    }
    if (st.st_uid != geteuid()) {
        whyNot = path + " belongs to another user";
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        whyNot = path + " may be entered by other users";
        return false;
    }
    return true;
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string FileOf(const std::string& folder, const std::string& name) {
    return folder + "kestrel-" + name + ".lock";
}

// Whole-file write lock of this open file description.
struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

// A descriptor that is never 0, 1 or 2, so that 0 can mean "no handle" even
// when standard input was closed.
int AboveStandardStreams(int fd) {
    if (fd >= 0 && fd < 3) {
        const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        close(fd);
        fd = moved;
    }
    return fd;
}

bool NameFits(const std::string& name) {
    return !name.empty() && name.size() <= 100 && name.find('/') == std::string::npos &&
           name != "." && name != "..";
}

} // namespace

MarkFolder FindMarkFolder(const char* runtimeDir, const std::string& userRunBase,
                          const std::string& fallbackBase) {
    MarkFolder found;
    std::string why;
    if (runtimeDir && runtimeDir[0] == '/' && IsPrivateFolder(runtimeDir, why)) {
        found.path = WithSlash(runtimeDir);
        return found;
    }
    const std::string uid = std::to_string(geteuid());
    const std::string userRun = WithSlash(userRunBase) + uid;
    if (IsPrivateFolder(userRun, why)) {
        found.path = WithSlash(userRun);
        return found;
    }
    const std::string own = WithSlash(fallbackBase) + "kestrel-" + uid;
    if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        found.whyNot = own + " cannot be made";
        return found;
    }
    if (!IsPrivateFolder(own, found.whyNot))
        return found;
    found.path = WithSlash(own);
    return found;
}

bool MutexExists(const std::string& name) {
    if (!NameFits(name))
        return false;
    const MarkFolder folder = FindMarkFolder(std::getenv("XDG_RUNTIME_DIR"));
    if (!folder.path)
        return false;
    const int fd = open(FileOf(*folder.path, name).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asks who would stand in the way of a lock, without taking one.
    struct flock probe = WholeFile(F_WRLCK);
    const bool held = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(fd);
    return held;
}

InstanceHandle TakeInstanceMark(const std::string& name, bool* heldElsewhere) {
    if (heldElsewhere)
        *heldElsewhere = false;
    if (!NameFits(name))
        return kNoInstance;
    const MarkFolder folder = FindMarkFolder(std::getenv("XDG_RUNTIME_DIR"));
    if (!folder.path) {
        qCWarning(logInstance).noquote()
            << "No running-copy mark:" << QString::fromStdString(folder.whyNot)
            << "- the game runs without one";
        return kNoInstance;
    }
    const std::string file = FileOf(*folder.path, name);
    const int fd =
        AboveStandardStreams(open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd < 0) {
        qCWarning(logInstance).noquote() << "No running-copy mark:" << QString::fromStdString(file)
                                         << "cannot be opened - the game runs without one";
        return kNoInstance;
    }
    // The lock is the decision: the kernel grants it to one open file only.
    struct flock lock = WholeFile(F_WRLCK);
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return fd;
    const int error = errno;
    close(fd);
    if (heldElsewhere)
        *heldElsewhere = error == EAGAIN || error == EACCES;
    return kNoInstance;
}

void ReleaseInstanceMutex(InstanceHandle& handle) {
    if (handle != kNoInstance)
        close(handle);
    handle = kNoInstance;
}

} // namespace kestrel
