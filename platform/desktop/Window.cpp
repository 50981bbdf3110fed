/*
 * Opens the GLUT window with its GL context, then loads extensions; the unsized overload forwards
 * with its fixed size.
 */
#include "platform/desktop/Window.h"

#include <GL/glew.h>

#include <GL/freeglut.h>

namespace velaro {

namespace {
const int kWindowSize = 512;  // pixels, both sides
}  // namespace

void openWindow(int* argc, char** argv) {
    openWindow(argc, argv, kWindowSize, kWindowSize);
}

void openWindow(int* argc, char** argv, int width, int height) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutCreateWindow(argv[0]);
    // glewInit needs the current context that glutCreateWindow has just made.
    glewInit();
}

}  // namespace velaro
