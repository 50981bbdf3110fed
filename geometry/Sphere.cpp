#include "geometry/Sphere.h"

#include <cmath>

namespace velaro {

Sphere::Sphere(glm::vec3 position_, float radius_, int stacks_, int slices_) {
    set(position_, radius_, stacks_, slices_);
}

void Sphere::set(glm::vec3 position_, float radius_, int stacks_, int slices_) {
    position = position_;
    radius = radius_;
    stacks = stacks_;
    slices = slices_;
    generate();
}

// Steps are computed in double and stored as float, the angles are float accumulators and
// the bounds are compared in double: the pass counts follow from that rounding.
void Sphere::generate() {
    vertexCount = 0;
    glm::vec3 vertex(0.0f);
    const auto point = [this](float theta, float phi) {
        return glm::vec3(std::sin(phi) * (std::cos(theta) * radius) + position.x,
                         std::sin(phi) * (std::sin(theta) * radius) + position.y,
                         std::cos(phi) * radius + position.z);
    };
    // Without a positive count the loops would never end.
    if (stacks > 0 && slices > 0) {
        // Radians: half a turn shared among the slices, and pole to pole among the stacks.
        const float dTheta = static_cast<float>(kPi / slices);
        const float dPhi = static_cast<float>(kPi / stacks);
        // Nor with a count so large that the float angles stop growing: no vertices then.
        if (!angleAdvancesTo(dTheta, 2.0 * kPi) || !angleAdvancesTo(dPhi, dPhi + kPi)) {
            uploadStaged();
            return;
        }
        // Each pass of the outer loop is one column from the north pole to one step past
        // the south pole, strung onto the strip right after the previous column.
        for (float theta = 0.0f; theta <= 2.0 * kPi; theta += dTheta) {
            const float nextTheta = theta + dTheta;
            for (float phi = 0.0f; phi <= dPhi + kPi; phi += dPhi) {
                vertex = point(theta, phi);
                stage(vertex, glm::normalize(vertex));
                vertexCount += 1;
                vertex = point(nextTheta, phi);
                stage(vertex, glm::normalize(vertex));
                vertexCount += 1;
            }
        }
    }
    uploadStaged();
}

void Sphere::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_STRIP : GL_TRIANGLE_STRIP);
}

}  // namespace velaro
