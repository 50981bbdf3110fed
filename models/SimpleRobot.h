#pragma once

#include <glm/glm.hpp>

#include "geometry/GeometryPositionNormal.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// A robot arm: a cylindrical base turning about y and two arm segments bending about z,
// the upper one half as long as the lower.
class SimpleRobot {
public:
    SimpleRobot();
    ~SimpleRobot();
    SimpleRobot(const SimpleRobot&) = delete;
    SimpleRobot& operator=(const SimpleRobot&) = delete;

    bool update(float dt);  // recomputes the matrices from the angles; dt is unused
    void draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view, glm::mat4 model);

    GeometryPositionNormal* base;
    GeometryPositionNormal* arm;  // drawn twice
    glm::mat4 baseTransform;
    glm::mat4 lowerArmTransform;  // relative to the base
    glm::mat4 upperArmTransform;  // relative to the lower segment
    float baseAngle;              // degrees
    float lowerArmAngle;
    float upperArmAngle;
};

}  // namespace velaro
