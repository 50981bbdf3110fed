/*
 * Runs the viewer: a window, its GL objects, the callbacks, then the loop.
 */
#include <GL/glew.h>

#include <GL/freeglut.h>

#include "app/App.h"
#include "platform/desktop/Window.h"

int main(int argc, char** argv) {
    velaro::openWindow(&argc, argv);

    // Needs the GL context that openWindow has made.
    initialize();

    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutIdleFunc(idle);
    glutReshapeFunc(reshape);
    glutMainLoop();

    shutdown();
    return 0;
}
