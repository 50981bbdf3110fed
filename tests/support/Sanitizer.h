#pragma once

// VELARO_ASAN is defined when the build runs under AddressSanitizer, and with it
// LeakSanitizer's check on demand, __lsan_do_recoverable_leak_check.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELARO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELARO_ASAN 1
#endif
#ifdef VELARO_ASAN
#include <sanitizer/lsan_interface.h>
#endif
