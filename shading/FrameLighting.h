#pragma once

#include <glm/glm.hpp>

#include "shading/ShaderProgram.h"

namespace velaro {

// The frame's light and material, uploaded right after the frame's four matrices, into the
// current program. In two calls so that the caller can pick the diffuse colour in between.

// gEyePosition, then gLightPosition: the one light, fixed in the world.
void uploadFrameLight(ShaderProgram& program, glm::vec3 eye);

// gMaterialAmbientColor, gMaterialDiffuseColor (the given colour), gMaterialSpecularColor
// and gSpecularShininess.
void uploadFrameMaterial(ShaderProgram& program, glm::vec4 diffuse);

}  // namespace velaro
