#pragma once

#include <glm/glm.hpp>
#include <string>

#include "shading/ShaderProgram.h"

namespace velaro {

// A light at a point with distance attenuation, uploaded as the members of a GLSL struct uniform.
class PointLight {
public:
    PointLight(glm::vec3 color, glm::vec3 position, float ambient, float constantAttenuation,
               float linearAttenuation, float exponentAttenuation);

    // Sets the six members in field order; the caller makes the program current.
    void upload(ShaderProgram* program, std::string name) const;

    glm::vec3 color;
    glm::vec3 position;
    float ambient;
    float constantAttenuation;
    float linearAttenuation;
    float exponentAttenuation;
};

}  // namespace velaro
