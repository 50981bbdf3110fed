#pragma once

#include <glm/glm.hpp>

#include "geometry/GeometryPositionNormal.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// A sun spinning in place, a planet orbiting it and a moon orbiting the planet, all about
// the y axis. It always moves: there is no switch.
class SimpleSolar {
public:
    SimpleSolar();
    ~SimpleSolar();
    SimpleSolar(const SimpleSolar&) = delete;
    SimpleSolar& operator=(const SimpleSolar&) = delete;

    bool update(float dt);  // ms
    void draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view, glm::mat4 model);

    GeometryPositionNormal* sun;
    GeometryPositionNormal* planet;
    GeometryPositionNormal* moon;
    glm::mat4 sunTransform;
    glm::mat4 planetTransform;  // relative to the model, not to the sun
    glm::mat4 moonTransform;    // relative to the model
    float sunSpin;              // degrees
    float planetSpin;
    float planetOrbit;
    float moonSpin;
    float moonOrbit;
};

}  // namespace velaro
