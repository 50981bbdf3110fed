#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// A flat triangle; its normal is the unnormalised cross product of two edges.
class Triangle : public GeometryPositionNormal {
public:
    Triangle(glm::vec3 position, glm::vec3 corner1, glm::vec3 corner2, glm::vec3 corner3);
    void set(glm::vec3 position, glm::vec3 corner1, glm::vec3 corner2, glm::vec3 corner3);

    void generate() override;
    void draw(bool wireframe) override;

    glm::vec3 corner1;  // relative to position
    glm::vec3 corner2;
    glm::vec3 corner3;
};

}  // namespace velaro
