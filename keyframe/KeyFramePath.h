#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "keyframe/KeyFrame.h"

namespace velaro {

// A point moving along a uniform Catmull-Rom spline through timed key positions,
// looping or stopping at the last key frame. Evaluation keeps no memory of earlier calls.
class KeyFramePath {
public:
    KeyFramePath(std::vector<KeyFrame> keyFrames, bool loop);

    void setKeyFrames(std::vector<KeyFrame> newKeyFrames);  // keeps duration and position
    void evaluate(float t);                                 // ms
    glm::vec3 getCurrentPosition() const { return currentPosition; }
    float getDuration() const { return duration; }
    bool isLooping() const { return loop; }

    std::vector<KeyFrame> keyFrames;  // ascending in time
    glm::vec3 currentPosition;
    bool loop;
    float duration;  // ms: the last key frame's time, taken at construction

private:
    int wrap(int index) const;
};

}  // namespace velaro
