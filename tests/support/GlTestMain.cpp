// The test binaries' entry: a window and GL context made exactly as the viewer makes its
// own (freeglut, then GLEW), so that the code under test meets the same GL.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken its own flags out of argv: ask it, not argv.
    if (!testing::GTEST_FLAG(list_tests)) {  // listing tests needs no display
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(512, 512);
        glutCreateWindow(argv[0]);
        glewInit();
    }
    return RUN_ALL_TESTS();
}
