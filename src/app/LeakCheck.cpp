#include "app/LeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// Allocations the system's libraries make and keep on purpose, by library (the tests use the same list,
// tests/lsan.supp).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\n"
           "leak:libX11\nleak:libxcb\nleak:libdbus\nleak:libSDL2\nleak:libpulse\nleak:libasound\n"
           "leak:libfontconfig\n";
}

// Those are expected: no table of them at each exit.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace app {

void CheckLeaksWhileLibrariesAreLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    // Later calls, the one at exit included, do nothing.
    __lsan_do_leak_check();
#endif
}

}  // namespace app
