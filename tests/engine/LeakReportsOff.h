#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace enginetest {

/// The GL driver behind the renderer (and X, for a window) keeps allocations
/// past exit, so leak reports are off while a drawing test runs; memory
/// errors are still caught. Make it the first member, so it goes last.
struct LeakReportsOff {
#if defined(__SANITIZE_ADDRESS__)
    LeakReportsOff() { __lsan_disable(); }
    ~LeakReportsOff() { __lsan_enable(); }
#endif
};

}  // namespace enginetest
