// The test binaries' entry: a window and GL context made exactly as the viewer makes its
// own (freeglut, then GLEW), so that the code under test meets the same GL.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/desktop/Window.h"
#include "tests/support/ExitGuard.h"
#include "tests/support/Sanitizer.h"

#ifdef VELARO_ASAN
// The GL driver leaks at exit, out of our reach: no leak check then (ASAN_OPTIONS in the
// environment still decides); main checks instead, while the context lives.
extern "C" const char* __asan_default_options() {
    return "leak_check_at_exit=0";
}
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken its own flags out of argv: ask it, not argv.
    if (!testing::GTEST_FLAG(list_tests)) {  // listing tests needs no display
        velaro::openWindow(&argc, argv);
    }
    velaro::test::installExitGuard();
    int result = RUN_ALL_TESTS();
#ifdef VELARO_ASAN
    if (__lsan_do_recoverable_leak_check() != 0) {
        std::fprintf(stderr, "Leaks found after the tests, while the GL context lives\n");
        result = 1;
    }
#endif
    return result;
}
