// The gallery on the desktop: the windowing library's callbacks feed the session, whose
// frames and text it shows, and do what the session leaves to the platform: the title, the
// frame timer, screenshots and quitting.
#include <GL/glew.h>

#include <GL/freeglut.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "gallery/SceneTable.h"
#include "gallery/Screenshot.h"
#include "gallery/Session.h"
#include "gallery/Shell.h"
#include "platform/desktop/OverlayText.h"

namespace velaro {

namespace {

const double kFramePeriodMs = 1000.0 / 60.0;  // at most 60 frames a second unless --fps

// What the callbacks reach: the windowing library passes them no pointer of ours.
std::unique_ptr<Session> g_session;
std::string g_title;
double g_nextFrameMs = 0.0;  // when the frame timer wants the next frame

bool shiftHeld() {
    return (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
}

// After anything the session was told: leave, retitle, draw again.
void follow() {
    if (g_session->quitWanted()) exit(0);  // like velaro: no teardown, so no destructor lines
    const std::string title = g_session->title();
    if (title != g_title) {
        glutSetWindowTitle(title.c_str());
        g_title = title;
    }
    glutPostRedisplay();
}

void display() {
    g_session->draw();
    // Saved before the text is drawn: the picture as --render would show it.
    if (g_session->takeScreenshotRequest())
        saveScreenshot("", sceneName(g_session->scene()), g_session->width(), g_session->height());
    drawOverlayText(g_session->overlayLines(), g_session->height());
    glutSwapBuffers();
}

void keyboard(unsigned char key, int x, int y) {
    g_session->key(key, x, y, shiftHeld());
    follow();
}

void special(int key, int /*x*/, int /*y*/) {
    g_session->special(key);
    follow();
}

void mouse(int button, int state, int x, int y) {
    g_session->button(button, state == GLUT_DOWN, x, y, shiftHeld());
    follow();
}

void motion(int x, int y) {
    g_session->motion(x, y);
    follow();
}

// Reached only where the windowing library tells the wheel from buttons 3 and 4.
void mouseWheel(int /*wheel*/, int direction, int /*x*/, int /*y*/) {
    g_session->wheel(direction);
    follow();
}

void reshape(int width, int height) {
    g_session->resize(width, height);
    follow();
}

// Every frame's tick, then a frame when the next one is due, so that the rate stays at 60
// a second however long a frame took; a frame that fell behind moves the schedule on.
void frameTimer(int /*value*/) {
    const int now = glutGet(GLUT_ELAPSED_TIME);
    g_session->tick(now);
    follow();
    g_nextFrameMs = std::max(g_nextFrameMs + kFramePeriodMs, static_cast<double>(now));
    const double wait = std::ceil(g_nextFrameMs - now);
    glutTimerFunc(static_cast<unsigned>(std::max(wait, 1.0)), frameTimer, 0);
}

// --fps: no cap, a frame whenever the loop is idle.
void idle() {
    g_session->tick(glutGet(GLUT_ELAPSED_TIME));
    follow();
}

}  // namespace

void runInteractive(const Options& options, Gallery& gallery) {
    const int now = glutGet(GLUT_ELAPSED_TIME);
    g_session = std::make_unique<Session>(gallery, options, now);

    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutMouseWheelFunc(mouseWheel);
    glutReshapeFunc(reshape);
    if (options.fps) {
        glutIdleFunc(idle);
    } else {
        g_nextFrameMs = now;
        glutTimerFunc(static_cast<unsigned>(kFramePeriodMs), frameTimer, 0);
    }
    follow();
    glutMainLoop();
}

}  // namespace velaro
