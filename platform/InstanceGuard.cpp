// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceGuard.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Taking the object is taking an open-file-description lock on its file:
// the kernel gives a write lock to one holder only, and drops it when the
// last descriptor of that open file closes, which includes the holder's death
// by any signal. The file lives in a folder only this user may enter, so no
// other user can hold, replace or block it, and a folder only this user can
// make, so no other user can make it first and so switch the mark off.

namespace kestrel {
namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// Whether `path` is a folder of this user on which none of `othersMay` is
// set (`followLinks`: the folder a link leads to is looked at).
bool IsFolderOfThisUser(const std::string& path, bool followLinks, mode_t othersMay,
                        const char* whyOthers, std::string& whyNot) {
    struct stat st {};
    if ((followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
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
    if ((st.st_mode & othersMay) != 0) {
        whyNot = path + whyOthers;
        return false;
    }
    return true;
}

bool IsPrivateFolder(const std::string& path, std::string& whyNot) {
    return IsFolderOfThisUser(path, false, 077, " may be entered by other users", whyNot);
}

// Whether `path` (links followed) is a folder of this user that no one else
// may write: nobody else can then make, rename or remove what is in it.
bool IsOwnParent(const std::string& path, std::string& whyNot) {
    return IsFolderOfThisUser(path, true, 022, " may be written by other users", whyNot);
}

// `cacheHome`/kestrel, made (with `cacheHome` itself when only that is
// missing) when `cacheHome` belongs to this user alone.
std::optional<std::string> CacheMarkFolder(const std::string& cacheHome, std::string& whyNot) {
    if (cacheHome.empty() || cacheHome[0] != '/') {
        whyNot = "no cache folder of this user's is known";
        return std::nullopt;
    }
    if (mkdir(cacheHome.c_str(), 0700) != 0 && errno != EEXIST) {
        whyNot = cacheHome + " cannot be made";
        return std::nullopt;
    }
    if (!IsOwnParent(cacheHome, whyNot))
        return std::nullopt;
    const std::string own = WithSlash(cacheHome) + "kestrel";
    if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        whyNot = own + " cannot be made";
        return std::nullopt;
    }
    if (!IsPrivateFolder(own, whyNot))
        return std::nullopt;
    return own;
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

std::string UserCacheHome() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return cache;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return WithSlash(home) + ".cache";
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return WithSlash(found->pw_dir) + ".cache";
    return {};
}

MarkPlaces ThisUsersMarkPlaces() {
    MarkPlaces places;
    places.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    places.cacheHome = UserCacheHome();
    return places;
}

MarkFolder FindMarkFolder(const MarkPlaces& places) {
    MarkFolder found;
    std::string why;
    if (places.runtimeDir && places.runtimeDir[0] == '/' &&
        IsPrivateFolder(places.runtimeDir, why)) {
        found.path = WithSlash(places.runtimeDir);
        return found;
    }
    const std::string uid = std::to_string(geteuid());
    const std::string userRun = WithSlash(places.userRunBase) + uid;
    if (IsPrivateFolder(userRun, why)) {
        found.path = WithSlash(userRun);
        return found;
    }
    std::string cacheWhyNot;
    if (const std::optional<std::string> cache = CacheMarkFolder(places.cacheHome, cacheWhyNot)) {
        found.path = WithSlash(*cache);
        return found;
    }
    // Only now a name in the shared folder, which another user may have
    // taken first: then there is no mark, rather than one in their folder.
    std::string tmpWhyNot;
    const std::string own = WithSlash(places.fallbackBase) + "kestrel-" + uid;
    if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        tmpWhyNot = own + " cannot be made";
    else if (IsPrivateFolder(own, tmpWhyNot))
        found.path = WithSlash(own);
    if (!found.path)
        found.whyNot = cacheWhyNot + "; " + tmpWhyNot;
    return found;
}

bool MutexExists(const std::string& name) {
    if (!NameFits(name))
        return false;
    const MarkFolder folder = FindMarkFolder(ThisUsersMarkPlaces());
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
    const MarkFolder folder = FindMarkFolder(ThisUsersMarkPlaces());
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
