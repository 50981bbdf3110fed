#pragma once

#include <glm/glm.hpp>

#include <array>
#include <memory>

#include "camera/Camera.h"
#include "gallery/Gallery.h"
#include "gallery/SceneTable.h"

namespace velaro::web {

// What the page shows and how its keys change it, fed by the platform layer of WebMain.cpp
// in GLUT's vocabulary. It stands in for the gallery's platform-neutral session and has its
// method names (key, special, resize, tick, draw), so that the web main can drive that one
// instead; the rest is what the page needs beyond a window: its controls, the shader
// editors, a fixed time, and a context that was lost.
class WebSession {
public:
    // Makes every GL object but the programs: the page writes the shader files first.
    explicit WebSession(int scene, bool outlines);

    // GLUT's keyboard and special callbacks; true when the key did something, so that the
    // browser's own use of it (scrolling, reloading) is held back.
    bool key(unsigned char key);
    bool special(int key);
    void resize(int width, int height);
    void tick(double nowMs);  // the page's clock; moves the current scene unless paused
    void draw();

    void showScene(int scene);  // any index: it wraps round
    void setOutlines(bool outlines);
    int scene() const { return current; }
    bool outlines() const { return wireframe; }

    ShaderFiles& shadersOf(int scene);
    void loadShaders();                  // every pair, from the files as they are now
    void seek(int timeMs, bool paused);  // the current scene
    // After a lost context: every GL object anew, each scene moved on to its clock.
    void rebuildGl();

    // Called whenever the scene or the view changed, whatever changed it.
    void (*onChange)() = nullptr;

private:
    void buildScenes();
    Scene& currentScene();

    std::unique_ptr<Gallery> gallery;
    int current = 0;
    bool wireframe = true;
    Camera camera{Camera::kFlyMode};
    glm::mat4 projection{1.0f};
    std::array<double, kSceneCount> sceneTimeMs{};  // each scene's own clock, as it moved
    bool paused = false;
    double previousMs = -1.0;  // the clock at the last tick; -1 before one
};

}  // namespace velaro::web
