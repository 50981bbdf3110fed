/*
 * Defines a global white light pointing straight down, (0,-1,0), with ambient 0.25, and writes a
 * light's three fields into a GLSL struct uniform.
 */
#include "shading/DirectionalLight.h"

namespace velaro {

DirectionalLight g_directionalLight(glm::vec3(1.0f, 1.0f, 1.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                    0.25f);

DirectionalLight::DirectionalLight(glm::vec3 color_, glm::vec3 direction_, float ambient_)
    : color(color_), direction(direction_), ambient(ambient_) {}

void DirectionalLight::upload(ShaderProgram* program, std::string name) const {
    // For the name "sun" this sets sun.Color.
    program->setUniform(name + ".Color", color);
    program->setUniform(name + ".Direction", direction);
    program->setUniform(name + ".Ambient", ambient);
}

}  // namespace velaro
