#pragma once

#include <memory>
#include <string>

#include "gallery/Scene.h"

namespace velaro {

// The gallery's scenes, in the order the keys step through them: each one's name and how
// it is made, in one place. The option parser checks names against it before any window
// opens; making a scene needs a current GL context.
struct SceneEntry {
    const char* name;
    std::unique_ptr<Scene> (*make)();
};

inline constexpr int kSceneCount = 14;
extern const SceneEntry kSceneTable[kSceneCount];

const char* sceneName(int scene);

// The index of the scene with exactly this name, or -1.
int findScene(const std::string& name);

// Every scene, in table order.
SceneList makeScenes();

}  // namespace velaro
