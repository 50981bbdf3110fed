#pragma once

// What the floor and the bare window share beside the viewer's window: a frame redrawn
// whenever idle, and "q" to quit.
#include <GL/glew.h>  // before any other GL header

#include <GL/freeglut.h>

#include <cstdlib>

#include "platform/desktop/Window.h"

namespace bench {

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
