#pragma once

#include "gallery/Gallery.h"
#include "gallery/Options.h"

namespace velaro {

// Builds the shader pairs the asked scenes use, then draws those scenes offscreen at a
// fixed simulated time, in outlines and filled, and writes DIR/NAME-outlines.png,
// DIR/NAME-filled.png and DIR/contact-sheet.png, printing each path on stdout. Shaders that
// do not build stop it before DIR is made or touched. Needs a current GL context and draws
// only into a framebuffer object of its own.
// Returns the exit code: 0, or 1 after an error on stderr.
int renderScenes(const Options& options, Gallery& gallery);

}  // namespace velaro
