#include <GL/glew.h>

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "app/State.h"

namespace {
const float kMoveStep = 0.5f;  // world units per key press
const float kTurnStep = 2.5f;  // degrees per key press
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
    switch (key) {
        case GLUT_KEY_F1:
            g_camera.strafe(kMoveStep);
            break;
        case GLUT_KEY_F2:
            g_camera.strafe(-kMoveStep);
            break;
        case GLUT_KEY_F3:
            g_camera.fly(kMoveStep);
            break;
        case GLUT_KEY_F4:
            g_camera.fly(-kMoveStep);
            break;
        case GLUT_KEY_F5:
            g_camera.walk(kMoveStep);
            break;
        case GLUT_KEY_F6:
            g_camera.walk(-kMoveStep);
            break;
        case GLUT_KEY_F7:
            g_camera.yaw(kTurnStep);
            break;
        case GLUT_KEY_F8:
            g_camera.yaw(-kTurnStep);
            break;
        case GLUT_KEY_F9:
            g_camera.pitch(kTurnStep);
            break;
        case GLUT_KEY_F10:
            g_camera.pitch(-kTurnStep);
            break;
        case GLUT_KEY_HOME:
            g_camera.roll(kTurnStep);
            break;
        case GLUT_KEY_END:
            g_camera.roll(-kTurnStep);
            break;
        case GLUT_KEY_LEFT:
            g_camera.yaw(kTurnStep);
            break;
        case GLUT_KEY_RIGHT:
            g_camera.yaw(-kTurnStep);
            break;
        case GLUT_KEY_UP:
            g_camera.walk(kMoveStep);
            break;
        case GLUT_KEY_DOWN:
            g_camera.walk(-kMoveStep);
            break;
        default:
            break;
    }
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
