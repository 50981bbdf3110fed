#include <GL/glew.h>

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "app/State.h"
#include "platform/desktop/CameraKeys.h"

namespace {
const int kGeometryModes = 5;  // the sixth shape is never selected
}  // namespace

void keyboard(unsigned char key, int /*x*/, int /*y*/) {
    switch (key) {
        case 27:  // Esc
        case 'Q':
        case 'q':
            exit(0);  // no shutdown: the destructor lines are not printed
        case ' ':
            g_wireframe = !g_wireframe;
            break;
        case 'g':
            g_geometrymode = (g_geometrymode + 1) % kGeometryModes;
            printf("g_geometrymode=%d\n", g_geometrymode);
            break;
        default:
            break;
    }
    glutPostRedisplay();
}

void special(int key, int /*x*/, int /*y*/) {
    applyCameraKey(g_camera, key);
    glutPostRedisplay();
}

void mouse(int button, int state, int /*x*/, int /*y*/) {
    if (button == GLUT_RIGHT_BUTTON && state == GLUT_DOWN) exit(0);
}

void motion(int /*x*/, int /*y*/) {
    glutPostRedisplay();
}

// The projection keeps its square aspect: a non-square window shows the scene stretched.
void reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}
