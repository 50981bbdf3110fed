// The test binaries' entry: a window and GL context made exactly as the viewer makes its
// own (freeglut, then GLEW), so that the code under test meets the same GL.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "app/Window.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken its own flags out of argv: ask it, not argv.
    if (!testing::GTEST_FLAG(list_tests)) {  // listing tests needs no display
        velaro::openWindow(&argc, argv);
    }
    return RUN_ALL_TESTS();
}
