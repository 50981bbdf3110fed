/*
 * Replays a scene's clock in 20 ms updates: seeking from 0 to 50 gives updates of 20, 20 and 10.
 */
#include "gallery/SceneTime.h"

namespace velaro {

void seekScene(Scene& scene, int fromMs, int toMs) {
    // Updates cannot be undone, so a backward seek restarts from 0.
    if (toMs < fromMs) {
        scene.rewind();
        fromMs = 0;
    }
    const int span = toMs - fromMs;
    for (int t = 0; t + kSceneStepMs <= span; t += kSceneStepMs)
        scene.update(static_cast<float>(kSceneStepMs));
    if (span % kSceneStepMs != 0) scene.update(static_cast<float>(span % kSceneStepMs));
}

}  // namespace velaro
