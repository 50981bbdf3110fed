/*
 * Wraps glm's identity-based translate, rotate and scale, and splits model drawing into one call
 * that binds the program with projection and view, then per-part calls that set the part's
 * uniforms and draw its shape.
 */
#include "models/ModelDrawing.h"

#include <glm/gtc/matrix_transform.hpp>

namespace velaro {

glm::mat4 translation(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

glm::mat4 rotation(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

glm::mat4 scaling(float x, float y, float z) {
    return glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z));
}

void beginModelDraw(ShaderProgram& program, const glm::mat4& projection, const glm::mat4& view) {
    program.use();
    program.setUniform("gProjection", projection);
    program.setUniform("gView", view);
}

void drawPart(ShaderProgram& program, const glm::vec4& color, GeometryPositionNormal* shape) {
    program.setUniform("gMaterialDiffuseColor", color);
    if (shape) shape->draw(false);
}

void drawPart(ShaderProgram& program, const glm::mat4& model, const glm::vec4& color,
              GeometryPositionNormal* shape) {
    // The model matrix goes up before the colour and the draw, because the colour-only overload
    // draws under whatever gModel was set last.
    program.setUniform("gModel", model);
    drawPart(program, color, shape);
}

}  // namespace velaro
