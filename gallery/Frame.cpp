#include "gallery/Frame.h"

#include <GL/glew.h>

#include <glm/gtc/matrix_transform.hpp>

#include "shading/FrameLighting.h"

namespace velaro {

namespace {
const float kFovy = 45.0f;  // degrees
const float kZNear = 1.0f;
const float kZFar = 100.0f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::mat4 kIdentity(1.0f);
}  // namespace

glm::mat4 galleryProjection(float aspect) {
    return glm::perspective(glm::radians(kFovy), aspect, kZNear, kZFar);
}

void setFixedState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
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
    program.setUniform("gMVP", projection * view);
    program.setUniform("gProjection", projection);
    program.setUniform("gView", view);
    program.setUniform("gModel", kIdentity);
    uploadFrameLight(program, camera.getPosition());
    uploadFrameMaterial(program, glm::vec4(scene.color, 1.0f));

    scene.draw(program, projection, view);

    glBindVertexArray(0);
    glDisableVertexAttribArray(0);
}

}  // namespace velaro
