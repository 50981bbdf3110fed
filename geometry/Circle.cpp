#include "geometry/Circle.h"

#include <cmath>

namespace velaro {

Circle::Circle(glm::vec3 position_, float radius_, int segments_) {
    set(position_, radius_, segments_);
}

void Circle::set(glm::vec3 position_, float radius_, int segments_) {
    position = position_;
    radius = radius_;
    segments = segments_;
    generate();
}

void Circle::generate() {
    const glm::vec3 n(0.0f, 0.0f, 1.0f);
    const int rimVertices = segments > 0 ? segments : 0;  // no segments, no vertices
    // Radians from one rim vertex to the next.
    const float step = static_cast<float>(2.0 * kPi / rimVertices);
    glm::vec3 vertex(0.0f);
    // Counter-clockwise from +x, rim only: a solid draw fans out from the first rim vertex.
    for (int i = 0; i < rimVertices; ++i) {
        const float angle = static_cast<float>(i) * step;
        vertex.x = std::cos(angle) * radius + position.x;
        vertex.y = std::sin(angle) * radius + position.y;
        vertex.z = position.z;
        stage(vertex, n);
    }
    vertexCount = rimVertices;
    uploadStaged();
}

void Circle::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_LOOP : GL_TRIANGLE_FAN);
}

}  // namespace velaro
