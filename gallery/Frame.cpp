#include "gallery/Frame.h"

#include <GL/glew.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "shading/FrameConventions.h"
#include "shading/FrameLighting.h"

namespace velaro {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::mat4 kIdentity(1.0f);
}  // namespace

glm::mat4 fittedProjection(int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (aspect >= 1.0f) return frameProjection(aspect);
    const float fovy = 2.0f * std::atan(std::tan(glm::radians(kFrameFovy / 2.0f)) / aspect);
    return glm::perspective(fovy, aspect, kFrameZNear, kFrameZFar);
}

void frameScene(Camera& camera, const Scene& scene) {
    camera.lookAt(scene.eye, scene.center, kUp);
}

namespace {

// Every part under its own model matrix, all in one diffuse colour: how a scene whose parts
// each send their own colour shows an overridden one. Nothing for a scene that lists no parts:
// it draws in the frame's colour, which the override has replaced already.
bool drawInOneColour(Scene& scene, ShaderProgram& program, glm::vec4 diffuse) {
    const PartTree parts = scene.parts();
    if (parts.empty()) return false;
    program.setUniform("gMaterialDiffuseColor", diffuse);
    for (int i = 0; i < parts.size(); ++i) {
        if (!parts[i].draw) continue;
        program.setUniform("gModel", parts[i].model);
        parts[i].draw();
    }
    return true;
}

}  // namespace

void drawFrame(Scene& scene, ShaderProgram& program, const glm::mat4& projection, Camera& camera,
               bool wireframe, Tweaks* tweaks) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);

    const glm::mat4 view = camera.computeViewMatrix();
    program.use();
    uploadFrameMatrices(program, projection * view, projection, view, kIdentity);
    uploadFrameLight(program, camera.getPosition());
    uploadFrameMaterial(program, glm::vec4(scene.color, 1.0f));
    scene.uploadOwnUniforms(program);
    if (tweaks && program.linked) tweaks->apply(program.getId());

    const bool oneColour =
        tweaks && tweaks->present(Tweak::kDiffuseColor) &&
        tweaks->overridden(Tweak::kDiffuseColor) &&
        drawInOneColour(scene, program, tweaks->shownValue(Tweak::kDiffuseColor));
    if (!oneColour) scene.draw(program, projection, view);

    endFrame();
}

}  // namespace velaro
