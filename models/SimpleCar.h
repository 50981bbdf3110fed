#pragma once

#include <glm/glm.hpp>

#include "geometry/GeometryPositionNormal.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// A box body on four ring wheels. While animating it drives back and forth along x
// between -2 and 2, turning its wheels with the distance travelled.
class SimpleCar {
public:
    SimpleCar();
    ~SimpleCar();
    SimpleCar(const SimpleCar&) = delete;
    SimpleCar& operator=(const SimpleCar&) = delete;

    bool update(float dt);  // ms
    void draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view, glm::mat4 model);

    GeometryPositionNormal* body;
    GeometryPositionNormal* wheel;  // drawn four times
    glm::vec3 position;
    float speed;       // units per second along x; the sign is the direction
    float wheelAngle;  // degrees about the axle
    glm::mat4 transform;
    glm::mat4 wheelTransforms[4];
    bool animating;
};

}  // namespace velaro
