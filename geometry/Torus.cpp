#include "geometry/Torus.h"

#include <cmath>

namespace velaro {

Torus::Torus(glm::vec3 position_, float majorRadius_, float minorRadius_, int rings_, int sides_) {
    set(position_, majorRadius_, minorRadius_, rings_, sides_);
}

void Torus::set(glm::vec3 position_, float majorRadius_, float minorRadius_, int rings_,
                int sides_) {
    position = position_;
    majorRadius = majorRadius_;
    minorRadius = minorRadius_;
    rings = rings_;
    sides = sides_;
    generate();
}

void Torus::generate() {
    vertexCount = 0;
    // alpha turns around the tube, beta around the ring, which lies in the plane z = position.z.
    const auto point = [this](float alpha, float beta) {
        const float distance = std::cos(alpha) * minorRadius + majorRadius;
        return glm::vec3(std::cos(beta) * distance + position.x,
                         std::sin(beta) * distance + position.y,
                         std::sin(alpha) * minorRadius + position.z);
    };
    const auto stageRadial = [this](glm::vec3 v) { stage(v, glm::normalize(v)); };
    // Without a positive count the loops would never end.
    if (rings > 0 && sides > 0) {
        const float dBeta = static_cast<float>(2.0 * kPi / rings);   // radians round the ring
        const float dAlpha = static_cast<float>(2.0 * kPi / sides);  // radians round the tube
        // Nor with a count so large that the float angles stop growing: no vertices then.
        if (!angleAdvancesTo(dBeta, 2.0 * kPi) || !angleAdvancesTo(dAlpha, 2.0 * kPi)) {
            uploadStaged();
            return;
        }
        for (float alpha = 0.0f; alpha < 2.0 * kPi; alpha += dAlpha) {
            const float nextAlpha = alpha + dAlpha;
            for (float beta = 0.0f; beta < 2.0 * kPi; beta += dBeta) {
                const float nextBeta = beta + dBeta;
                stageRadial(point(alpha, beta));
                stageRadial(point(alpha, nextBeta));
                stageRadial(point(nextAlpha, nextBeta));
                stageRadial(point(nextAlpha, nextBeta));
                stageRadial(point(nextAlpha, beta));
                stageRadial(point(alpha, beta));
                vertexCount += 6;
            }
        }
    }
    uploadStaged();
}

void Torus::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_LOOP : GL_TRIANGLES);
}

}  // namespace velaro
