#pragma once

#include "camera/Camera.h"

namespace velaro {

// The camera's one-step moves and turns, whatever key a program binds them to.
enum class CameraStep {
    kRight,
    kLeft,
    kUp,
    kDown,
    kForward,
    kBack,
    kTurnLeft,
    kTurnRight,
    kTiltUp,
    kTiltDown,
    kRollLeft,
    kRollRight,
};

inline constexpr float kCameraMoveStep = 0.5f;  // world units per step
inline constexpr float kCameraTurnStep = 2.5f;  // degrees per step

void applyCameraStep(Camera& camera, CameraStep step);

}  // namespace velaro
