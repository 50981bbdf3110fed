#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// A ring of rim vertices in the plane z = position.z, facing +z; no centre vertex.
class Circle : public GeometryPositionNormal {
public:
    Circle(glm::vec3 position, float radius, int segments);
    void set(glm::vec3 position, float radius, int segments);

    void generate() override;
    void draw(bool wireframe) override;

    float radius;
    int segments;
};

}  // namespace velaro
