#pragma once

#include <string>
#include <vector>

namespace velaro {

// Writes the lines from the window's top-left corner down, in black with a white shadow so
// that they read on the white ground and on a dark model alike. Leaves the GL state as it
// found it: the current program, the vertex array binding, the enables (depth test
// among them), the polygon mode, the current colour and raster position.
void drawOverlayText(const std::vector<std::string>& lines, int windowHeight);

}  // namespace velaro
