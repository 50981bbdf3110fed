#pragma once

#include "gallery/Image.h"

namespace velaro {

// The bound framebuffer's colour pixels from (0, 0), rows turned to run from the top.
Image readFramebuffer(int width, int height);

}  // namespace velaro
