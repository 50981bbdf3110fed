#pragma once

#include <glm/glm.hpp>

namespace velaro {

// A key position and the time at which a path passes through it.
struct KeyFrame {
    KeyFrame(glm::vec3 position_, float time_) : position(position_), time(time_) {}

    glm::vec3 position;
    float time;  // ms
};

}  // namespace velaro
