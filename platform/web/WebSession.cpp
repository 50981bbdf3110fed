#include "platform/web/WebSession.h"

#include <GL/glew.h>

#include <GL/freeglut.h>

#include "gallery/Frame.h"
#include "gallery/SceneTime.h"
#include "platform/CameraKeys.h"
#include "shading/FrameConventions.h"

namespace velaro::web {

WebSession::WebSession(int scene, bool outlines)
    : wireframe(outlines), projection(frameProjection(1.0f)) {  // the canvas is square
    buildScenes();
    showScene(scene);
}

void WebSession::buildScenes() {
    gallery = std::make_unique<Gallery>();
    for (int i = 0; i < kSceneCount; ++i) {
        const auto index = static_cast<size_t>(i);
        seekScene(*gallery->scenes[index], 0, static_cast<int>(sceneTimeMs[index]));
    }
    setFixedState();
}

Scene& WebSession::currentScene() {
    return *gallery->scenes[static_cast<size_t>(current)];
}

ShaderFiles& WebSession::shadersOf(int scene) {
    return gallery->shadersFor(*gallery->scenes[static_cast<size_t>(scene)]);
}

void WebSession::loadShaders() {
    gallery->basic.load();
    gallery->light.load();
}

void WebSession::showScene(int scene) {
    current = ((scene % kSceneCount) + kSceneCount) % kSceneCount;
    frameScene(camera, currentScene());
    if (onChange) onChange();
}

void WebSession::setOutlines(bool outlines) {
    wireframe = outlines;
    if (onChange) onChange();
}

bool WebSession::key(unsigned char key) {
    switch (key) {
        case ' ':
            setOutlines(!wireframe);
            return true;
        case 'n':
            showScene(current + 1);
            return true;
        case 'p':
            showScene(current - 1);
            return true;
        case 'r':
            loadShaders();
            return true;
        default:
            return false;  // quitting is the browser's: Esc and q do nothing here
    }
}

bool WebSession::special(int key) {
    if (key == GLUT_KEY_PAGE_DOWN) {
        showScene(current + 1);
        return true;
    }
    if (key == GLUT_KEY_PAGE_UP) {
        showScene(current - 1);
        return true;
    }
    return applyCameraKey(camera, key);
}

// As on the desktop, the picture fills the canvas with the square projection.
void WebSession::resize(int width, int height) {
    glViewport(0, 0, width, height);
}

void WebSession::tick(double nowMs) {
    if (!paused && previousMs >= 0.0) {
        const double dt = nowMs - previousMs;
        currentScene().update(static_cast<float>(dt));
        sceneTimeMs[static_cast<size_t>(current)] += dt;
    }
    previousMs = nowMs;
}

void WebSession::draw() {
    Scene& scene = currentScene();
    ShaderFiles& shaders = gallery->shadersFor(scene);
    if (!shaders.usable()) {  // WebGL warns on the console of a draw without a program
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    drawFrame(scene, shaders.program(), projection, camera, wireframe);
}

void WebSession::seek(int timeMs, bool pause) {
    const auto index = static_cast<size_t>(current);
    seekScene(currentScene(), static_cast<int>(sceneTimeMs[index]), timeMs);
    sceneTimeMs[index] = timeMs;
    paused = pause;
}

void WebSession::rebuildGl() {
    gallery.reset();  // its names died with the old context; deleting them is harmless
    buildScenes();
    loadShaders();
    previousMs = -1.0;  // the time without a context does not count
}

}  // namespace velaro::web
