#pragma once

// What the floor and the bare window share: a window made exactly as the viewer makes its
// own, redrawn whenever idle, and "q" to quit.
#include <GL/glew.h>  // before any other GL header

#include <GL/freeglut.h>

#include <cstdlib>

namespace bench {

inline void openViewerWindow(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(512, 512);
    glutCreateWindow(argv[0]);
    glewInit();
}

// Registers the frame, the idle redraw and the quit key, then runs the loop.
inline void run(void (*display)()) {
    glutDisplayFunc(display);
    glutKeyboardFunc([](unsigned char key, int, int) {
        if (key == 'q') std::exit(0);
    });
    glutIdleFunc([] { glutPostRedisplay(); });
    glutMainLoop();
}

}  // namespace bench
