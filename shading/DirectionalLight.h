#pragma once

#include <glm/glm.hpp>
#include <string>

#include "shading/ShaderProgram.h"

namespace velaro {

// A light from one direction, uploaded as the members of a GLSL struct uniform.
class DirectionalLight {
public:
    DirectionalLight(glm::vec3 color, glm::vec3 direction, float ambient);

    // Sets name.Color, name.Direction and name.Ambient; the caller makes the program current.
    void upload(ShaderProgram* program, std::string name) const;

    glm::vec3 color;
    glm::vec3 direction;
    float ambient;
};

// The one directional light of the scene; nothing uploads it yet.
extern DirectionalLight g_directionalLight;

}  // namespace velaro
