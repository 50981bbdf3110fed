#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// A rectangle of two triangles, facing where normal points; nothing is normalised.
class Quad : public GeometryPositionNormal {
public:
    Quad(glm::vec3 position, glm::vec3 normal, glm::vec3 up, float width, float height);
    void set(glm::vec3 position, glm::vec3 normal, glm::vec3 up, float width, float height);

    void generate() override;
    void draw(bool wireframe) override;

    glm::vec3 normal;
    glm::vec3 up;
    float width;
    float height;
};

}  // namespace velaro
