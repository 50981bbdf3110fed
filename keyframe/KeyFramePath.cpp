#include "keyframe/KeyFramePath.h"

#include <cmath>

namespace velaro {

KeyFramePath::KeyFramePath(std::vector<KeyFrame> keyFrames_, bool loop_)
    : keyFrames(std::move(keyFrames_)),
      currentPosition(keyFrames.empty() ? glm::vec3(0.0f) : keyFrames.front().position),
      loop(loop_),
      duration(keyFrames.empty() ? 0.0f : keyFrames.back().time) {}

void KeyFramePath::setKeyFrames(std::vector<KeyFrame> newKeyFrames) {
    keyFrames = std::move(newKeyFrames);
}

// The path is treated as closed with period n - 1: the neighbour before the first key
// frame is the second-to-last one, the one after the last segment is the second.
int KeyFramePath::wrap(int index) const {
    const int m = static_cast<int>(keyFrames.size()) - 1;
    while (index > m) index -= m;
    while (index < 0) index += m;
    return index;
}

void KeyFramePath::evaluate(float t) {
    const size_t n = keyFrames.size();
    if (n == 0) return;  // nothing to follow: stay where we are
    if (n == 1) {
        currentPosition = keyFrames[0].position;
        return;
    }

    // A looping path needs a positive period; without one it ends like a path that stops.
    const bool periodic = loop && duration > 0.0f;
    if (t >= duration) {
        if (!periodic) {
            currentPosition = keyFrames[n - 1].position;
            return;
        }
        // Whole periods come off one at a time, rounding as they go, so an exact multiple
        // of the duration lands on the duration, not on 0.
        while (t > duration) {
            const float earlier = t - duration;
            if (earlier == t) break;  // too large for a period to change it
            t = earlier;
        }
        // Only a time so large that subtracting stalls is reduced at once; +infinity has
        // no remainder and becomes NaN, which has no place on the path.
        if (t > duration) {
            t = std::fmod(t, duration);
            if (t == 0.0f) t = duration;
        }
    }
    // NaN and -infinity run through the steps like any time and give a NaN point.

    // Strict search: a time equal to a key time falls in the segment that ends there.
    size_t i = 0;
    while (i + 2 < n && t > keyFrames[i + 1].time) ++i;

    const float segment = keyFrames[i + 1].time - keyFrames[i].time;
    // A segment of no length is already at its end.
    const float u = segment != 0.0f ? (t - keyFrames[i].time) / segment : 1.0f;

    const int s = static_cast<int>(i);
    const glm::vec3& p0 = keyFrames[static_cast<size_t>(wrap(s - 1))].position;
    const glm::vec3& p1 = keyFrames[static_cast<size_t>(wrap(s))].position;
    const glm::vec3& p2 = keyFrames[static_cast<size_t>(wrap(s + 1))].position;
    const glm::vec3& p3 = keyFrames[static_cast<size_t>(wrap(s + 2))].position;

    const float u2 = u * u;
    const float u3 = u * (u * u);
    const float w0 = -u3 + 2.0f * u2 - u;
    const float w1 = 3.0f * u3 - 5.0f * u2 + 2.0f;
    const float w2 = -3.0f * u3 + 4.0f * u2 + u;
    const float w3 = u3 - u2;
    // The weights sum to 2.
    currentPosition = (((w0 * p0 + w1 * p1) + w2 * p2) + w3 * p3) / 2.0f;
}

}  // namespace velaro
