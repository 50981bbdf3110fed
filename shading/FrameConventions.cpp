/*
 * Sets up the shared frame conventions: the perspective matrix, the fixed GL state set when scenes
 * are built, the four matrix uploads, and the unbinding after a frame.
 */
#include "shading/FrameConventions.h"

#include <GL/glew.h>

#include <glm/gtc/matrix_transform.hpp>

namespace velaro {

glm::mat4 frameProjection(float aspect) {
    // glm::perspective takes radians, so the degree constant is converted; a square canvas passes
    // an aspect of 1.
    return glm::perspective(glm::radians(kFrameFovy), aspect, kFrameZNear, kFrameZFar);
}

void setFixedState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void uploadFrameMatrices(ShaderProgram& program, const glm::mat4& mvp, const glm::mat4& projection,
                         const glm::mat4& view, const glm::mat4& model) {
    program.setUniform("gMVP", mvp);
    program.setUniform("gProjection", projection);
    program.setUniform("gView", view);
    program.setUniform("gModel", model);
}

void endFrame() {
    glBindVertexArray(0);
    glDisableVertexAttribArray(0);
}

}  // namespace velaro
