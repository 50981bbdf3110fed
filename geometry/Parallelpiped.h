#pragma once

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

// A box spanned by three edge vectors from the corner at position. Its normals are
// not normalised, and point inwards for a left-handed (u, v, w) such as the defaults.
class Parallelpiped : public GeometryPositionNormal {
public:
    Parallelpiped(glm::vec3 position = glm::vec3(0.0f, 0.0f, 0.0f),
                  glm::vec3 u = glm::vec3(1.0f, 0.0f, 0.0f),
                  glm::vec3 v = glm::vec3(0.0f, 0.0f, 1.0f),
                  glm::vec3 w = glm::vec3(0.0f, 1.0f, 0.0f));
    void set(glm::vec3 position, glm::vec3 u, glm::vec3 v, glm::vec3 w);

    void generate() override;
    void draw(bool wireframe) override;

    glm::vec3 u;
    glm::vec3 v;
    glm::vec3 w;
};

}  // namespace velaro
