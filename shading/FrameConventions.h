#pragma once

#include <glm/glm.hpp>

#include "shading/ShaderProgram.h"

namespace velaro {

// How every frame here is drawn, written once for velaro and the gallery.

// The perspective every picture is seen through.
inline constexpr float kFrameFovy = 45.0f;  // degrees, vertical
inline constexpr float kFrameZNear = 1.0f;
inline constexpr float kFrameZFar = 100.0f;

// The projection with the given width-to-height aspect.
glm::mat4 frameProjection(float aspect);

// The state every frame relies on and none changes: the depth test with GL_LESS and a
// white clear colour.
void setFixedState();

// gMVP, gProjection, gView and gModel, in this order, into the current program.
void uploadFrameMatrices(ShaderProgram& program, const glm::mat4& mvp, const glm::mat4& projection,
                         const glm::mat4& view, const glm::mat4& model);

// After drawing: no shape's vertex array stays bound between frames, where a stray call
// could change it. The disable then touches only the default array, which nothing draws
// from; every shape's own array keeps its attributes enabled for its next draw.
void endFrame();

}  // namespace velaro
