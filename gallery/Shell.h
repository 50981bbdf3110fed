#pragma once

#include <string>

#include "gallery/Gallery.h"
#include "gallery/Options.h"

namespace velaro {

// "velaro-gallery: NAME (I/COUNT)", I counted from 1.
std::string sceneTitle(int scene);

// The scene after (step 1) or before (step -1) this one, wrapping round.
int stepScene(int scene, int step);

// Shows the gallery in the window: registers the callbacks and runs the windowing
// library's loop, which ends the process (the quit keys exit with 0).
void runInteractive(const Options& options, Gallery& gallery);

}  // namespace velaro
