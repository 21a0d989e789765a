// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessEnd.h"

#include "platform/Sanitizers.h"

#include <cstdio>
#include <unistd.h>

#ifdef KESTREL_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace kestrel {

void EndProcess(int status) {
    std::fflush(nullptr);
#ifdef KESTREL_LEAK_CHECKER
    // Ends the process itself, with the leak checker's status, if it finds
    // a leak.
    __lsan_do_leak_check();
#endif
    ::_exit(status);
}

} // namespace kestrel
