#pragma once

#include "gallery/Scene.h"

namespace velaro {

// The simulated clock's step: the pictures of --render and a step of the paused window.
inline constexpr int kSceneStepMs = 20;

// Moves the scene from time fromMs to toMs (both ms from the scene's start) in whole steps,
// then what is left, so that a time is always reached the same way. Going back, the scene
// is rewound to 0 and played forward again.
void seekScene(Scene& scene, int fromMs, int toMs);

}  // namespace velaro
