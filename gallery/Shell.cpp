#include "gallery/Shell.h"

#include <GL/glew.h>

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "camera/Camera.h"
#include "gallery/FpsCounter.h"
#include "gallery/Frame.h"
#include "gallery/SceneTable.h"
#include "gallery/ShaderWatcher.h"
#include "platform/CameraKeys.h"
#include "shading/FrameConventions.h"

namespace velaro {

namespace {

const int kWatchPeriodMs = 250;  // at most 4 looks at the shader files a second
const int kFpsPeriodMs = 5000;

// Everything the callbacks read and change.
struct ShellState {
    Gallery* gallery = nullptr;
    int scene = 0;          // index into the scene table
    bool wireframe = true;  // outlines while true, as velaro starts
    Camera camera{Camera::kFlyMode};
    glm::mat4 projection{1.0f};
    int previousTime = 0;                    // ms, the windowing library's clock
    std::unique_ptr<ShaderWatcher> watcher;  // only with --watch
    int lastWatch = 0;                       // ms
    std::unique_ptr<FpsCounter> fps;         // only with --fps
};

ShellState g_shell;

Scene& currentScene() {
    return *g_shell.gallery->scenes[static_cast<size_t>(g_shell.scene)];
}

void showScene(int scene) {
    g_shell.scene = scene;
    frameScene(g_shell.camera, currentScene());
    glutSetWindowTitle(sceneTitle(scene).c_str());
}

// changed has a bit per watched file, in the order runInteractive hands them to the watcher.
void reloadShaders(unsigned changed) {
    Gallery& gallery = *g_shell.gallery;
    if (changed & 0x3u) gallery.basic.load();
    if (changed & 0xCu) gallery.light.load();
}

void display() {
    Scene& scene = currentScene();
    drawFrame(scene, g_shell.gallery->shadersFor(scene).program(), g_shell.projection,
              g_shell.camera, g_shell.wireframe);
    glutSwapBuffers();
    if (g_shell.fps) g_shell.fps->frame();
}

void idle() {
    const int now = glutGet(GLUT_ELAPSED_TIME);
    currentScene().update(static_cast<float>(now - g_shell.previousTime));
    g_shell.previousTime = now;

    if (g_shell.watcher && now - g_shell.lastWatch >= kWatchPeriodMs) {
        g_shell.lastWatch = now;
        reloadShaders(g_shell.watcher->poll());
    }
    if (g_shell.fps) g_shell.fps->report(now, stdout);
    glutPostRedisplay();
}

void keyboard(unsigned char key, int /*x*/, int /*y*/) {
    switch (key) {
        case 27:  // Esc
        case 'Q':
        case 'q':
            exit(0);  // like velaro: no teardown, so no destructor lines
        case ' ':
            g_shell.wireframe = !g_shell.wireframe;
            break;
        case 'n':
            showScene(stepScene(g_shell.scene, 1));
            break;
        case 'p':
            showScene(stepScene(g_shell.scene, -1));
            break;
        case 'r':
            reloadShaders(~0u);
            break;
        default:
            break;
    }
    glutPostRedisplay();
}

void special(int key, int /*x*/, int /*y*/) {
    if (key == GLUT_KEY_PAGE_DOWN) {
        showScene(stepScene(g_shell.scene, 1));
    } else if (key == GLUT_KEY_PAGE_UP) {
        showScene(stepScene(g_shell.scene, -1));
    } else {
        applyCameraKey(g_shell.camera, key);
    }
    glutPostRedisplay();
}

// As in velaro, a resized window shows the scene stretched.
void reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}

}  // namespace

std::string sceneTitle(int scene) {
    return std::string("velaro-gallery: ") + sceneName(scene) + " (" + std::to_string(scene + 1) +
           "/" + std::to_string(kSceneCount) + ")";
}

int stepScene(int scene, int step) {
    return ((scene + step) % kSceneCount + kSceneCount) % kSceneCount;
}

void runInteractive(const Options& options, Gallery& gallery) {
    g_shell.gallery = &gallery;
    g_shell.projection = frameProjection(1.0f);  // the window starts square
    if (options.watch) {
        g_shell.watcher = std::make_unique<ShaderWatcher>(
            std::vector<const char*>{gallery.basic.vertexPath, gallery.basic.fragmentPath,
                                     gallery.light.vertexPath, gallery.light.fragmentPath});
    }
    gallery.basic.load();
    gallery.light.load();

    setFixedState();
    showScene(options.scene);

    g_shell.previousTime = glutGet(GLUT_ELAPSED_TIME);
    g_shell.lastWatch = g_shell.previousTime;
    if (options.fps) g_shell.fps = std::make_unique<FpsCounter>(kFpsPeriodMs, g_shell.previousTime);

    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutIdleFunc(idle);
    glutReshapeFunc(reshape);
    glutMainLoop();
}

}  // namespace velaro
