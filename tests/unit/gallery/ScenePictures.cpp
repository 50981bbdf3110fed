#include "tests/unit/gallery/ScenePictures.h"

#include <gtest/gtest.h>

#include <string>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/SceneTable.h"
#include "shading/BuildProgram.h"
#include "shading/FrameConventions.h"
#include "tests/support/GlHelpers.h"

namespace velaro::test {

void QuietDelete::operator()(Scene* scene) const {
    testing::internal::CaptureStdout();
    delete scene;
    testing::internal::GetCapturedStdout();
}

ScenePtr makeScene(const char* name) {
    const int index = findScene(name);
    if (index < 0) return nullptr;
    testing::internal::CaptureStdout();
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

Offscreen::Offscreen(int side_) : side(side_) {
    glGetIntegerv(GL_VIEWPORT, oldViewport);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side, side);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers[1]);
    isComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, side, side);
}

Offscreen::~Offscreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(oldViewport[0], oldViewport[1], oldViewport[2], oldViewport[3]);
}

Picture Offscreen::render(Scene& scene, ShaderProgram& program) {
    setFixedState();
    Camera camera(Camera::kFlyMode);
    frameScene(camera, scene);
    drawFrame(scene, program, frameProjection(1.0f), camera, false);
    Picture picture;
    picture.side = side;
    picture.rgb.resize(static_cast<size_t>(side) * static_cast<size_t>(side) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, side, side, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    return picture;
}

}  // namespace velaro::test
