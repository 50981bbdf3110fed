#pragma once

#include <glm/glm.hpp>

#include "camera/Camera.h"

namespace velaro {

// The mouse's moves of the camera about a centre it orbits, on top of velaro's camera.
// Each moves the camera rigidly, so whatever the camera keys have turned stays turned.

inline constexpr float kMaxElevation = 85.0f;  // degrees above or below the centre's horizon
inline constexpr float kMinOrbitDistance = 0.5f;
inline constexpr float kMaxOrbitDistance = 80.0f;  // inside the far plane

// Turns the camera about the centre: yaw degrees about the world's up, then pitch degrees
// about the camera's right. The pitch stops where the eye would come within 90 - 85 degrees
// of straight above or below the centre, so the view never flips over the pole.
void orbitCamera(Camera& camera, const glm::vec3& center, float yawDegrees, float pitchDegrees);

// Moves the camera and the centre together by right and up steps along the camera's axes.
void panCamera(Camera& camera, glm::vec3& center, float rightStep, float upStep);

// Brings the eye towards the centre (factor below 1) or away from it (above 1), keeping the
// distance within kMinOrbitDistance..kMaxOrbitDistance, so it never reaches or passes it.
void zoomCamera(Camera& camera, const glm::vec3& center, float factor);

}  // namespace velaro
