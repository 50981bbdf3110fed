#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// An axis-aligned cube centred on position, with outward unit normals.
class Cube : public GeometryPositionNormal {
public:
    Cube(glm::vec3 position, float size);
    void set(glm::vec3 position, float size);

    void generate() override;
    void draw(bool wireframe) override;

    float halfSize;
};

}  // namespace velaro
