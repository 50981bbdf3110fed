/*
 * Uploads the fixed light position and material constants into a program by uniform name. Only the
 * eye position and the diffuse colour change between calls.
 */
#include "shading/FrameLighting.h"

namespace velaro {

namespace {
const glm::vec3 kLightPosition(4.0f, 4.0f, 4.0f);  // world space
const glm::vec4 kAmbientColor(0.2f, 0.2f, 0.2f, 1.0f);
const glm::vec4 kSpecularColor(1.0f, 1.0f, 1.0f, 1.0f);
const int kSpecularShininess = 5;  // an int uniform, never a float
}  // namespace

// The eye comes from the caller on each call because the camera moves, while the light position
// stays a constant.
void uploadFrameLight(ShaderProgram& program, glm::vec3 eye) {
    program.setUniform("gEyePosition", eye);
    program.setUniform("gLightPosition", kLightPosition);
}

void uploadFrameMaterial(ShaderProgram& program, glm::vec4 diffuse) {
    program.setUniform("gMaterialAmbientColor", kAmbientColor);
    program.setUniform("gMaterialDiffuseColor", diffuse);
    program.setUniform("gMaterialSpecularColor", kSpecularColor);
    program.setUniform("gSpecularShininess", kSpecularShininess);
}

}  // namespace velaro
