#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// The side wall of a cylinder along y, one triangle strip; no caps.
class Cylinder : public GeometryPositionNormal {
public:
    Cylinder(glm::vec3 position, float radius, float height, int slices);
    void set(glm::vec3 position, float radius, float height, int slices);

    void generate() override;
    void draw(bool wireframe) override;

    float radius;
    float height;
    int slices;
};

}  // namespace velaro
