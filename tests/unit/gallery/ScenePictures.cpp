/*
 * Test helpers for the gallery's scenes. makeScene builds a scene from the gallery table and
 * QuietDelete destroys it, both with stdout captured and thrown away. GalleryPrograms links the
 * basic and light shader pairs. Offscreen draws a scene as one gallery frame into a square target
 * and reads it back as a Picture, whose pixel checks assume tightly packed RGB rows.
 */
#include "tests/unit/gallery/ScenePictures.h"

#include <gtest/gtest.h>

#include <string>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/ReadBack.h"
#include "gallery/SceneTable.h"
#include "shading/BuildProgram.h"
#include "shading/FrameConventions.h"
#include "tests/support/GlHelpers.h"

namespace velaro::test {

void QuietDelete::operator()(Scene* scene) const {
    // Capture ends when the captured text is fetched; the text is discarded, so only the scene's
    // destruction goes unprinted.
    testing::internal::CaptureStdout();
    delete scene;
    testing::internal::GetCapturedStdout();
}

ScenePtr makeScene(const char* name) {
    const int index = findScene(name);
    // findScene reports an unknown name as a negative index.
    if (index < 0) return nullptr;
    testing::internal::CaptureStdout();
    // release() hands ownership to a ScenePtr, so deleting it goes through QuietDelete.
    ScenePtr scene(kSceneTable[index].make().release());
    testing::internal::GetCapturedStdout();
    return scene;
}

GalleryPrograms::GalleryPrograms() {
    const std::string folder = shaderDirectory() + "/";
    buildProgram(basic, shaders[0], shaders[1], (folder + "BasicShading.vert").c_str(),
                 (folder + "BasicShading.frag").c_str());
    buildProgram(light, shaders[2], shaders[3], (folder + "LightShading.vert").c_str(),
                 (folder + "LightShading.frag").c_str());
}

bool Picture::white(int x, int y) const {
    // Three bytes per pixel, row by row: with side 48, pixel (2, 1) starts at (1 * 48 + 2) * 3 =
    // 150.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 3;
    return rgb[at] == 255 && rgb[at + 1] == 255 && rgb[at + 2] == 255;
}

bool Picture::borderWhite() const {
    for (int i = 0; i < side; ++i) {
        if (!white(i, 0) || !white(i, side - 1) || !white(0, i) || !white(side - 1, i))
            return false;
    }
    return true;
}

bool Picture::blank() const {
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (!white(x, y)) return false;
    return true;
}

// Members start in declaration order, so the viewport is saved before target is built.
Offscreen::Offscreen(int side_) : side(side_), oldViewport(currentViewport()), target(side, side) {}

Offscreen::~Offscreen() {
    glViewport(oldViewport[0], oldViewport[1], oldViewport[2], oldViewport[3]);
}

std::array<GLint, 4> Offscreen::currentViewport() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

Picture Offscreen::render(Scene& scene, ShaderProgram& program) {
    setFixedState();
    Camera camera(Camera::kFlyMode);
    frameScene(camera, scene);
    // Aspect 1 matches the square target; false draws filled rather than wireframe.
    drawFrame(scene, program, frameProjection(1.0f), camera, false);
    Picture picture;
    picture.side = side;
    picture.rgb = readFramebuffer(side, side).rgb;
    return picture;
}

}  // namespace velaro::test
