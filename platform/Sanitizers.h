// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which sanitizers this build runs under, for the few places that behave
// differently there. g++ says so with a macro, clang with __has_feature.
//
// KESTREL_ADDRESS_SANITIZER: freed blocks are held in quarantine and every
// allocation carries guard zones, so resident memory is no measure of the
// program's own. KESTREL_LEAK_CHECKER: a leak check runs at exit (the address
// sanitizer brings one).

#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTREL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(KESTREL_ADDRESS_SANITIZER)
#define KESTREL_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(leak_sanitizer)
#define KESTREL_LEAK_CHECKER 1
#endif
#endif
