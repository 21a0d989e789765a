#include "platform/ProcessEnd.h"

#include <cstdio>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KESTREL_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_LEAK_CHECK 1
#endif
#ifdef KESTREL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace kestrel {

void EndProcess(int status) {
    std::fflush(nullptr);
#ifdef KESTREL_LEAK_CHECK
    // Ends the process itself, with the leak checker's status, if it finds
    // a leak.
    __lsan_do_leak_check();
#endif
    ::_exit(status);
}

} // namespace kestrel
