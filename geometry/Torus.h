#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// A ring about the z axis, six vertices a grid cell.
class Torus : public GeometryPositionNormal {
public:
    Torus(glm::vec3 position, float majorRadius, float minorRadius, int rings, int sides);
    void set(glm::vec3 position, float majorRadius, float minorRadius, int rings, int sides);

    void generate() override;
    void draw(bool wireframe) override;

    float majorRadius;
    float minorRadius;
    int rings;
    int sides;
};

}  // namespace velaro
