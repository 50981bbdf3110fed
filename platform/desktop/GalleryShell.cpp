// The gallery on the desktop: the windowing library's callbacks feed the session, whose
// frames and text it shows, and do what the session leaves to the platform: the title, the
// frame timer, screenshots and quitting.
#include <GL/glew.h>

#include <GL/freeglut.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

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
int g_titledScene = -1;      // the scene the window's title names
double g_nextFrameMs = 0.0;  // when the frame timer is due next

bool shiftHeld() {
    return (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
}

// After anything the session was told: leave or retitle. Only the frame timer (or the idle
// loop) asks for frames, so that input never draws more often than the cap.
void follow() {
    if (g_session->quitWanted()) exit(0);  // like velaro: no teardown, so no destructor lines
    // The title names the scene alone; built only when that changes, not every frame.
    if (g_session->scene() != g_titledScene) {
        glutSetWindowTitle(g_session->title().c_str());
        g_titledScene = g_session->scene();
    }
}

void display() {
    g_session->draw();
    // Saved before the text is drawn: the picture as --render would show it.
    if (g_session->takeScreenshotRequest()) {
        const LessonMode* lesson = g_session->lessonMode();
        std::string path;
        const bool saved =
            saveScreenshot("", lesson ? lesson->lessonShown().name : sceneName(g_session->scene()),
                           g_session->width(), g_session->height(), path);
        g_session->screenshotSaved(saved, path);  // said on screen at the next frame
    }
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

// A tick and, when the picture would change, a frame; then the timer again for one period
// after this one was due, so that the rate keeps to 60 a second whatever a frame took; one
// that fell behind moves the schedule on rather than drawing in a burst to catch up. A
// paused, untouched window only ticks: it draws nothing until something changes.
void frameTimer(int /*value*/) {
    const int now = glutGet(GLUT_ELAPSED_TIME);
    g_session->tick(now);
    follow();
    if (g_session->frameWanted()) glutPostRedisplay();
    g_nextFrameMs = std::max(g_nextFrameMs + kFramePeriodMs, static_cast<double>(now));
    const double wait = std::ceil(g_nextFrameMs - now);
    glutTimerFunc(static_cast<unsigned>(std::max(wait, 1.0)), frameTimer, 0);
}

void startFrameTimer(int now) {
    g_nextFrameMs = now + kFramePeriodMs;
    glutTimerFunc(static_cast<unsigned>(std::ceil(kFramePeriodMs)), frameTimer, 0);
}

// --fps: no cap, a frame whenever the loop is idle.
void idle() {
    g_session->tick(glutGet(GLUT_ELAPSED_TIME));
    follow();
    glutPostRedisplay();
}

// The callbacks and the frame pace, then the loop: the session exists.
void runLoop(const Options& options, int now) {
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
        startFrameTimer(now);
    }
    follow();
    glutMainLoop();
}

}  // namespace

void runInteractive(const Options& options, Gallery& gallery) {
    const int now = glutGet(GLUT_ELAPSED_TIME);
    g_session = std::make_unique<Session>(gallery, options, now);
    runLoop(options, now);
}

void runLesson(const Options& options, Gallery& gallery, LessonOpening opening) {
    const int now = glutGet(GLUT_ELAPSED_TIME);
    g_session = std::make_unique<Session>(gallery, options, now);
    g_session->openLesson(std::move(opening.lesson), std::move(opening.references),
                          opening.shadersDir);
    runLoop(options, now);
}

}  // namespace velaro
