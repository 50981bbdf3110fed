#include "gallery/CameraMoves.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace velaro {

namespace {

const glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);

// Turns the camera's eye about the centre and its axes with it.
void turnAbout(Camera& camera, const glm::vec3& center, float degrees, const glm::vec3& axis) {
    const glm::mat3 r(glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis));
    camera.setPosition(center + r * (camera.getPosition() - center));
    camera.setRight(r * camera.getRight());
    camera.setUp(r * camera.getUp());
    camera.setLook(r * camera.getLook());
    camera.computeViewMatrix();
}

// Degrees of the eye above the centre's horizon.
float elevation(const glm::vec3& offset) {
    const float along = glm::clamp(glm::dot(glm::normalize(offset), kWorldUp), -1.0f, 1.0f);
    return glm::degrees(std::asin(along));
}

}  // namespace

void orbitCamera(Camera& camera, const glm::vec3& center, float yawDegrees, float pitchDegrees) {
    turnAbout(camera, center, yawDegrees, kWorldUp);

    const glm::vec3 offset = camera.getPosition() - center;
    const glm::vec3 right = camera.getRight();
    if (glm::length(offset) < 1e-6f) {  // the eye on the centre: a turn in place
        turnAbout(camera, center, pitchDegrees, right);
        return;
    }
    // A positive turn about offset x up raises the eye; right may run either way along it.
    const glm::vec3 raising = glm::normalize(glm::cross(offset, kWorldUp));
    const float sign = glm::dot(raising, right) >= 0.0f ? 1.0f : -1.0f;
    const float from = elevation(offset);
    const float to = glm::clamp(from + pitchDegrees, -kMaxElevation, kMaxElevation);
    turnAbout(camera, center, sign * (to - from), right);
}

void panCamera(Camera& camera, glm::vec3& center, float rightStep, float upStep) {
    const glm::vec3 move = camera.getRight() * rightStep + camera.getUp() * upStep;
    camera.setPosition(camera.getPosition() + move);
    center += move;
    camera.computeViewMatrix();
}

void zoomCamera(Camera& camera, const glm::vec3& center, float factor) {
    const glm::vec3 offset = camera.getPosition() - center;
    const float distance = glm::length(offset);
    if (distance < 1e-6f) return;  // no way towards or away from where it is
    const float wanted = std::clamp(distance * factor, kMinOrbitDistance, kMaxOrbitDistance);
    // A step never carries the eye across a bound it already stands beyond.
    const float next = factor < 1.0f ? std::min(distance, wanted) : std::max(distance, wanted);
    camera.setPosition(center + offset * (next / distance));
    camera.computeViewMatrix();
}

}  // namespace velaro
