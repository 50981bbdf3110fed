#pragma once

#include <glm/glm.hpp>

#include "geometry/GeometryPositionNormal.h"
#include "shading/ShaderProgram.h"

// What the four models share: their matrix shorthands and how one part is drawn.
namespace velaro {

// T, R and S of the identity; R takes degrees.
glm::mat4 translation(float x, float y, float z);
glm::mat4 rotation(float degrees, glm::vec3 axis);
glm::mat4 scaling(float x, float y, float z);

// Makes the program current and sets the projection and view that every part shares.
void beginModelDraw(ShaderProgram& program, const glm::mat4& projection, const glm::mat4& view);

// Sets the part's colour and draws its shape solid. The colour goes up even without a shape.
void drawPart(ShaderProgram& program, const glm::vec4& color, GeometryPositionNormal* shape);

// The same under the part's own model matrix.
void drawPart(ShaderProgram& program, const glm::mat4& model, const glm::vec4& color,
              GeometryPositionNormal* shape);

}  // namespace velaro
