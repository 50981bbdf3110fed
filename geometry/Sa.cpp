#include "geometry/Sa.h"

#include <vector>

#include "keyframe/KeyFramePath.h"

namespace velaro {

Sa::Sa(glm::vec3 position_) {
    position = position_;
    // Each part starts over from a fresh default box (the temporaries print "~Geometry").
    for (Parallelpiped& part : parts) part = Parallelpiped();

    std::vector<KeyFrame> keyframes;
    keyframes.emplace_back(glm::vec3(0.0f, 0.0f, 0.0f), 0.0f);
    keyframes.emplace_back(glm::vec3(1.0f, 1.0f, 0.0f), 2000.0f);
    keyframes.emplace_back(glm::vec3(-1.0f, 2.0f, 0.0f), 4000.0f);
    keyframes.emplace_back(glm::vec3(2.0f, 3.0f, 0.0f), 6000.0f);
    path = new KeyFramePath(keyframes, true);

    Sa::generate();
}

void Sa::generate() {
    const glm::vec3 p = position;
    const glm::vec3 across(0.3f, 0.0f, 0.0f);  // stroke width
    const glm::vec3 depth(0.0f, 0.0f, 0.3f);
    parts[0].set(p, across, depth, glm::vec3(0.7f, 1.0f, 0.0f));  // leaning right
    parts[1].set(p + glm::vec3(1.4f, 0.0f, 0.0f), across, depth,
                 glm::vec3(-0.7f, 1.0f, 0.0f));  // leaning left, meeting it at the top
    parts[2].set(p + glm::vec3(2.0f, 0.0f, 0.0f), across, depth,
                 glm::vec3(0.0f, 1.0f, 0.0f));  // the stem
    parts[3].set(p + glm::vec3(2.3f, 0.35f, 0.0f), glm::vec3(0.5f, 0.0f, 0.0f), depth,
                 glm::vec3(0.0f, 0.3f, 0.0f));  // the short stroke out of the stem
}

void Sa::draw(bool /*wireframe*/) {
    for (Parallelpiped& part : parts) part.draw(false);
}

bool Sa::update(float time) {
    if (!moving) return true;
    if (path) {
        path->evaluate(time);
        position = path->getCurrentPosition();
        if (!path->isLooping() && time >= path->getDuration()) {
            finished = true;
            moving = false;
        }
    }
    generate();
    return true;
}

}  // namespace velaro
