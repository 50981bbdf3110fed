#include "geometry/Cylinder.h"

#include <cmath>

namespace velaro {

Cylinder::Cylinder(glm::vec3 position_, float radius_, float height_, int slices_) {
    set(position_, radius_, height_, slices_);
}

void Cylinder::set(glm::vec3 position_, float radius_, float height_, int slices_) {
    position = position_;
    radius = radius_;
    height = height_;
    slices = slices_;
    generate();
}

void Cylinder::generate() {
    vertexCount = 0;
    glm::vec3 vertex(0.0f);
    const auto stageWithRadialNormal = [this](glm::vec3 v) {
        stage(v, glm::normalize(glm::vec3(v.x, 0.0f, v.z)));
        vertexCount += 1;
    };
    if (slices > 0) {
        const float step = static_cast<float>(2.0 * kPi / slices);  // radians per slice
        // A bottom then a top vertex per angle: the strip zig-zags up and down the wall,
        // and the last pair lands on the first one and closes it.
        // A wide counter: slices + 1 passes must not overflow for the largest count.
        for (long long i = 0; i <= slices; ++i) {
            const float angle = static_cast<float>(i) * step;
            vertex = glm::vec3(std::cos(angle) * radius + position.x, -height / 2.0f + position.y,
                               std::sin(angle) * radius + position.z);
            stageWithRadialNormal(vertex);
            vertex.y = height / 2.0f + position.y;
            stageWithRadialNormal(vertex);
        }
    }
    uploadStaged();
}

void Cylinder::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_STRIP : GL_TRIANGLE_STRIP);
}

}  // namespace velaro
