#pragma once

#include "gallery/Gallery.h"
#include "gallery/Options.h"

namespace velaro {

// Frames for a video: builds the asked scene's shader pair, then draws the scene filled
// offscreen at options.fromMs, fromMs + stepMs, ... up to toMs, and writes them as
// DIR/NAME-00000.png, DIR/NAME-00001.png, ..., printing each path on stdout. The scene's
// clock only goes forward between frames, so frame k is byte for byte --render --time
// (fromMs + k * stepMs)'s filled picture. Shaders that do not build stop it before DIR is
// made. Needs a current GL context. Returns the exit code: 0, or 1 after an error on stderr.
int renderFrames(const Options& options, Gallery& gallery);

// A frame's file name in its folder: "car-00042.png". Five digits hold every frame a run
// may write, so the names sort in time order.
std::string frameFileName(const char* sceneName, int index);

}  // namespace velaro
