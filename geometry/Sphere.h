#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// A sphere about the z axis, drawn as one triangle strip of azimuth columns.
class Sphere : public GeometryPositionNormal {
public:
    Sphere(glm::vec3 position, float radius, int stacks, int slices);
    void set(glm::vec3 position, float radius, int stacks, int slices);

    void generate() override;
    void draw(bool wireframe) override;

    float radius;
    int stacks;
    int slices;
};

}  // namespace velaro
