// Evaluates key-frame paths built from arbitrary bytes: any count of key frames, any loop
// flag, any times and positions (NaN, infinities and huge values included). Every path
// must evaluate without a crash, a hang or a sanitizer report; a well-formed path must in
// addition meet each key position at its key time and stay near its key positions while
// the time is inside it.
//
// Input: one flag byte, then little-endian floats. Flag bit 0: loop. Bit 1: the key frames
// are split in two, the first half given to the constructor and the second to
// setKeyFrames. Bits 2-4: the number of times to evaluate, minus one. The floats are the
// times to evaluate, then the key frames as x, y, z, time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "keyframe/KeyFramePath.h"

using velaro::KeyFrame;
using velaro::KeyFramePath;

namespace {

constexpr size_t kMaxKeyFrames = 64;     // paths are short; longer ones add nothing
constexpr float kSaneMagnitude = 1e30f;  // below this no difference or cubic overflows

[[noreturn]] void fail(const char* what, float t) {
    fprintf(stderr, "keyframe_path: %s (t=%g)\n", what, static_cast<double>(t));
    abort();
}

bool sameVec(const glm::vec3& a, const glm::vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The path its owner would build: at least two finite key frames, ascending times with the
// first two distinct, the duration the last time, and a positive period when looping.
bool wellFormed(const KeyFramePath& path) {
    const std::vector<KeyFrame>& k = path.keyFrames;
    if (k.size() < 2 || !(k[0].time < k[1].time)) return false;
    for (size_t i = 0; i < k.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(k[i].position[c]) < kSaneMagnitude)) return false;
        if (!(std::fabs(k[i].time) < kSaneMagnitude)) return false;
        if (i > 0 && k[i].time < k[i - 1].time) return false;
    }
    if (path.duration != k.back().time) return false;
    return !path.loop || path.duration > 0.0f;
}

// With u in [0, 1] the four weights' magnitudes add up to at most 2.5, halved by the sum.
void expectNearKeys(const KeyFramePath& path, float t) {
    float largest = 0.0f;
    for (const KeyFrame& key : path.keyFrames)
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::fabs(key.position[c]));
    const glm::vec3 p = path.getCurrentPosition();
    for (int c = 0; c < 3; ++c)
        if (!(std::fabs(p[c]) <= 1.25f * largest * (1.0f + 1e-5f) + 1e-30f))
            fail("position strays from its key frames", t);
}

void checkWellFormed(KeyFramePath& path, const std::vector<float>& times) {
    const std::vector<KeyFrame>& k = path.keyFrames;
    for (size_t j = 0; j < k.size(); ++j) {
        // A later key frame sharing its time with the one before is never reached.
        if (j > 0 && !(k[j - 1].time < k[j].time)) continue;
        path.evaluate(k[j].time);
        // A stopping path is at its last key frame from the duration on.
        const bool stopped = !path.loop && k[j].time >= path.duration;
        if (!sameVec(path.getCurrentPosition(), stopped ? k.back().position : k[j].position))
            fail("a key time misses its key position", k[j].time);
    }
    for (float t : times) {
        if (!std::isfinite(t)) continue;
        path.evaluate(t);
        if (t >= k.front().time && t <= path.duration) {
            expectNearKeys(path, t);
        } else if (t > path.duration && !path.loop) {
            if (!sameVec(path.getCurrentPosition(), k.back().position))
                fail("a stopped path left its last key frame", t);
        } else if (t > path.duration && k.front().time == 0.0f) {
            expectNearKeys(path, t);  // a looping path brings any later time back inside
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    std::vector<float> floats((size - 1) / sizeof(float));
    if (!floats.empty()) memcpy(floats.data(), data + 1, floats.size() * sizeof(float));

    const size_t timeCount = std::min<size_t>(((flags >> 2) & 7u) + 1u, floats.size());
    const std::vector<float> times(floats.begin(), floats.begin() + static_cast<long>(timeCount));
    std::vector<KeyFrame> keys;
    for (size_t i = timeCount; i + 4 <= floats.size() && keys.size() < kMaxKeyFrames; i += 4)
        keys.emplace_back(glm::vec3(floats[i], floats[i + 1], floats[i + 2]), floats[i + 3]);

    const bool loop = flags & 1u;
    std::vector<KeyFrame> later;
    if (flags & 2u) {
        later.assign(keys.begin() + static_cast<long>(keys.size() / 2), keys.end());
        keys.resize(keys.size() / 2, KeyFrame(glm::vec3(0.0f), 0.0f));
    }
    KeyFramePath path(keys, loop);
    if (flags & 2u) path.setKeyFrames(later);

    for (float t : times) {
        path.evaluate(t);
        (void)path.getCurrentPosition();
    }
    if (wellFormed(path)) checkWellFormed(path, times);
    return 0;
}
