#pragma once

#include "camera/Camera.h"

namespace velaro {

// The camera's special-key bindings: F1-F10, the arrows, Home and End move or turn the
// camera by one step. Returns false, leaving the camera alone, for any other key.
bool applyCameraKey(Camera& camera, int key);

}  // namespace velaro
