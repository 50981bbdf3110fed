// The gallery on the desktop: the windowing library's callbacks feed the session, whose
// frames and panel it shows, and do what the session leaves to the platform: the title, the
// frame timer, screenshots and quitting.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <imgui_impl_glut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "gallery/SceneTable.h"
#include "gallery/Session.h"
#include "gallery/SessionPanel.h"
#include "platform/desktop/GlutInput.h"
#include "platform/desktop/PanelWindow.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/Shell.h"

namespace velaro {

namespace {

const double kFramePeriodMs = 1000.0 / 60.0;  // at most 60 frames a second unless --fps

// What the callbacks reach: the windowing library passes them no pointer of ours.
std::unique_ptr<Session> g_session;
int g_titledScene = -1;      // the scene the window's title names
double g_nextFrameMs = 0.0;  // when the frame timer is due next
std::unique_ptr<PanelWindow> g_panel;
// Frames the panel still wants after input: ImGui sees a press in one frame and what it
// did in the next, so each event asks for two.
int g_panelFrames = 0;
bool g_pointerOverPanel = false;

void panelWantsFrames() {
    if (!g_panel->shown()) return;
    g_panelFrames = 2;
    g_panel->inputCame(glutGet(GLUT_ELAPSED_TIME));
}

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
    // Saved before the panel is drawn: the picture as --render would show it.
    if (g_session->takeScreenshotRequest()) {
        const LessonMode* lesson = g_session->lessonMode();
        std::string path;
        const bool saved =
            saveScreenshot("", lesson ? lesson->lessonShown().name : sceneName(g_session->scene()),
                           g_session->width(), g_session->height(), path);
        g_session->screenshotSaved(saved, path);  // said on screen at the next frame
    }
    if (g_panelFrames > 0) --g_panelFrames;
    // A hidden panel draws nothing: its description is not built either.
    static const std::vector<PanelChange> kNoChanges;
    const std::vector<PanelChange>& changes =
        g_panel->shown() ? g_panel->draw(describePanel(*g_session), g_session->overlayLines(),
                                         g_session->width(), g_session->height())
                         : kNoChanges;
    for (const PanelChange& change : changes) applyPanelChange(*g_session, change);
    // An older picture of the panel stood in for a changed one: the new one comes soon.
    if (g_panel->shown() && g_panel->showsOlderPicture())
        g_panelFrames = std::max(g_panelFrames, 1);
    glutSwapBuffers();
    if (!changes.empty()) {
        g_panelFrames = std::max(g_panelFrames, 1);  // the picture with the change made
        follow();
    }
}

// Keys reach the panel first; the session has them unless a value is being typed there.
void keyboard(unsigned char key, int x, int y) {
    ImGui_ImplGLUT_KeyboardFunc(key, x, y);
    panelWantsFrames();
    // The panel's own key reaches the session even while a value is being typed there.
    const Key pressed = keyFromGlutAscii(key);
    if (pressed == Key::kTab || !g_panel->takesKeys()) g_session->key(pressed, x, y);
    if (g_panel->shown() != g_session->panelShown()) {
        g_panel->setShown(g_session->panelShown());
        g_panelFrames = 2;  // shown or gone at once, whether the picture changes or not
    }
    follow();
}

void keyboardUp(unsigned char key, int x, int y) {
    ImGui_ImplGLUT_KeyboardUpFunc(key, x, y);
}

void special(int key, int x, int y) {
    ImGui_ImplGLUT_SpecialFunc(key, x, y);
    panelWantsFrames();
    if (!g_panel->takesKeys()) g_session->key(keyFromGlutSpecial(key), x, y);
    follow();
}

void specialUp(int key, int x, int y) {
    ImGui_ImplGLUT_SpecialUpFunc(key, x, y);
}

// A press over the panel is the panel's until its release; others are the picture's.
void mouse(int button, int state, int x, int y) {
    const GlutButton pressed = buttonFromGlut(button);
    ImGui_ImplGLUT_MouseFunc(button, state, x, y);
    panelWantsFrames();
    if (g_panel->takeButton(state == GLUT_DOWN, x, y)) {
        if (pressed.kind == GlutButton::kWheel && state == GLUT_DOWN)
            ImGui_ImplGLUT_MouseWheelFunc(0, pressed.wheelSteps, x, y);
        follow();
        return;
    }
    if (pressed.kind == GlutButton::kButton)
        g_session->button(pressed.button, state == GLUT_DOWN, x, y, shiftHeld());
    // Each step of the wheel comes as a press and a release.
    if (pressed.kind == GlutButton::kWheel && state == GLUT_DOWN)
        g_session->wheel(pressed.wheelSteps);
    follow();
}

void motion(int x, int y) {
    ImGui_ImplGLUT_MotionFunc(x, y);
    panelWantsFrames();
    if (!g_panel->holdsPointer()) g_session->motion(x, y);
    follow();
}

// No button down: only the panel follows, and draws only while the pointer is over it or
// has just left it (to light up what is under the pointer, and then no longer).
void passiveMotion(int x, int y) {
    ImGui_ImplGLUT_MotionFunc(x, y);
    const bool over = g_panel->takesPress(x, y);
    if (over || g_pointerOverPanel) panelWantsFrames();
    g_pointerOverPanel = over;
}

// Reached only where the windowing library tells the wheel from buttons 3 and 4.
void mouseWheel(int wheel, int direction, int x, int y) {
    if (g_panel->takesPress(x, y)) {
        ImGui_ImplGLUT_MouseWheelFunc(wheel, direction, x, y);
        panelWantsFrames();
        return;
    }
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
    if (g_session->frameWanted() || g_panelFrames > 0) glutPostRedisplay();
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

// The panel, the callbacks and the frame pace, then the loop: the session exists.
void runLoop(const Options& options, int now) {
    g_panel = std::make_unique<PanelWindow>();
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutKeyboardUpFunc(keyboardUp);
    glutSpecialFunc(special);
    glutSpecialUpFunc(specialUp);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(passiveMotion);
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
