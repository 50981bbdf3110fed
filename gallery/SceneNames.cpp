/*
 * Names the scenes in key order; findScene walks them front to back and returns the first exact
 * match.
 */
#include "gallery/SceneNames.h"

namespace velaro {

const char* const kSceneNames[kSceneCount] = {
    "mobile", "car",    "robot",    "solar", "triangle",       "circle", "quad",
    "cube",   "sphere", "cylinder", "torus", "parallelepiped", "sa",     "lights",
};

int findScene(const std::string& name) {
    for (int i = 0; i < kSceneCount; ++i) {
        if (name == kSceneNames[i]) return i;
    }
    return -1;
}

}  // namespace velaro
