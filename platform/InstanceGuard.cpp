#include "platform/InstanceGuard.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The object is a Unix socket bound to a name in the abstract namespace:
// binding it is taking the object, and the kernel frees the name when the
// last descriptor closes, which includes the holder's death by any signal.
// The name carries the user id, so each user has an object of their own.

namespace kestrel {
namespace {

struct Address {
    sockaddr_un addr{};
    socklen_t length = 0;
};

// False when the name does not fit into a socket address.
bool MakeAddress(const std::string& name, Address& out) {
    const std::string text = "kestrel-instance/" + std::to_string(geteuid()) + "/" + name;
    if (text.size() + 1 > sizeof out.addr.sun_path)
        return false;
    out.addr.sun_family = AF_UNIX;
    out.addr.sun_path[0] = '\0'; // abstract namespace: no file, gone with its holder
    text.copy(out.addr.sun_path + 1, text.size());
    out.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + text.size());
    return true;
}

// A close-on-exec socket whose descriptor is never 0, so that 0 can mean
// "no handle" even when standard input was closed.
int NewSocket() {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && fd < 3) {
        const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        close(fd);
        fd = moved;
    }
    return fd;
}

// Binds a new socket to the address: the socket, or -1 with errno set.
int BindTo(const Address& a) {
    const int fd = NewSocket();
    if (fd < 0)
        return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.length) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

bool MutexExists(const std::string& name) {
    Address a;
    if (!MakeAddress(name, a))
        return false;
    // A trial bind: it fails only while someone holds the name. The name is
    // given back at once.
    const int fd = BindTo(a);
    if (fd >= 0) {
        close(fd);
        return false;
    }
    return errno == EADDRINUSE;
}

InstanceHandle TakeInstanceMark(const std::string& name, bool* heldElsewhere) {
    if (heldElsewhere)
        *heldElsewhere = false;
    Address a;
    if (!MakeAddress(name, a))
        return kNoInstance;
    // The bind is the decision: the kernel gives a name to one socket only.
    const int fd = BindTo(a);
    if (fd >= 0) {
        listen(fd, 8);
        return fd;
    }
    if (heldElsewhere)
        *heldElsewhere = errno == EADDRINUSE;
    return kNoInstance;
}

void ReleaseInstanceMutex(InstanceHandle& handle) {
    if (handle != kNoInstance)
        close(handle);
    handle = kNoInstance;
}

} // namespace kestrel
