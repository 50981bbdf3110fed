#pragma once

#include "gallery/Gallery.h"
#include "gallery/Options.h"

namespace velaro {

// Draws the asked scenes offscreen at a fixed simulated time, in outlines and filled,
// and writes DIR/NAME-outlines.png, DIR/NAME-filled.png and DIR/contact-sheet.png,
// printing each path on stdout. Needs a current GL context; the window is never drawn to.
// Returns the exit code: 0, or 1 after an error on stderr.
int renderScenes(const Options& options, Gallery& gallery);

}  // namespace velaro
