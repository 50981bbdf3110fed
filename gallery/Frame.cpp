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

void drawFrame(Scene& scene, ShaderProgram& program, const glm::mat4& projection, Camera& camera,
               bool wireframe) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);

    const glm::mat4 view = camera.computeViewMatrix();
    program.use();
    uploadFrameMatrices(program, projection * view, projection, view, kIdentity);
    uploadFrameLight(program, camera.getPosition());
    uploadFrameMaterial(program, glm::vec4(scene.color, 1.0f));

    scene.draw(program, projection, view);

    endFrame();
}

}  // namespace velaro
