/*
 * Keeps an eye position and three axes and turns them into a view matrix. Moves and turns change
 * only the position and axes, and the mode decides which axes they use. Only the constructor,
 * lookAt and computeViewMatrix write viewMatrix, so a caller calls computeViewMatrix after a batch
 * of steps to see their effect.
 */
#include "camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

namespace velaro {

namespace {

// Rotates a direction (w = 0) by the rotation matrix.
glm::vec3 rotated(const glm::mat4& rotation, const glm::vec3& v) {
    // The zero w drops the matrix's translation, so only the direction turns.
    return glm::vec3(rotation * glm::vec4(v, 0.0f));
}

glm::mat4 rotation(float degrees, const glm::vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

}  // namespace

Camera::Camera(int mode_)
    : mode(mode_),
      position(0.0f, 0.0f, 0.0f),
      right(1.0f, 0.0f, 0.0f),
      up(0.0f, 1.0f, 0.0f),
      look(0.0f, 0.0f, 1.0f),
      viewMatrix(1.0f) {
    viewMatrix = computeViewMatrix();
}

glm::mat4 Camera::lookAt(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& worldUp) {
    glm::vec3 f = glm::normalize(eye - center);
    glm::vec3 s = glm::normalize(glm::cross(worldUp, f));
    glm::vec3 u = glm::normalize(glm::cross(f, s));
    position = eye;
    right = s;
    up = u;
    look = f;
    viewMatrix = computeViewMatrix();
    return viewMatrix;
}

glm::mat4 Camera::computeViewMatrix() {
    look = glm::normalize(look);
    up = glm::normalize(up);
    // Look keeps its direction and right and up are rebuilt from it, so a right given through
    // setRight is replaced by up × look.
    right = glm::normalize(glm::cross(up, look));
    up = glm::normalize(glm::cross(look, right));

    // Rows are the axes; the last column takes the eye to the origin.
    for (int i = 0; i < 3; ++i) {
        viewMatrix[i][0] = right[i];
        viewMatrix[i][1] = up[i];
        viewMatrix[i][2] = look[i];
        viewMatrix[i][3] = 0.0f;
    }
    // Each entry is minus the eye's coordinate along one axis: eye (0,0,5) with the starting axes
    // gives (0,0,-5), which moves the eye to the origin.
    viewMatrix[3][0] = -glm::dot(right, position);
    viewMatrix[3][1] = -glm::dot(up, position);
    viewMatrix[3][2] = -glm::dot(look, position);
    viewMatrix[3][3] = 1.0f;
    return viewMatrix;
}

void Camera::walk(float step) {
    // Look points back to the eye, so subtracting it moves towards the target. Walk mode drops
    // look's height, which keeps the eye at its level.
    if (mode == kWalkMode) position -= glm::vec3(look.x, 0.0f, look.z) * step;
    if (mode == kFlyMode) position -= look * step;
}

void Camera::strafe(float step) {
    if (mode == kWalkMode) position += glm::vec3(right.x, 0.0f, right.z) * step;
    if (mode == kFlyMode) position += right * step;
}

void Camera::fly(float step) {
    if (mode == kWalkMode) position.y += step;
    if (mode == kFlyMode) position += up * step;
}

void Camera::pitch(float angle) {
    glm::mat4 r = rotation(angle, right);
    up = rotated(r, up);
    look = rotated(r, look);
}

void Camera::yaw(float angle) {
    glm::mat4 r(1.0f);  // any other mode turns nothing
    // Walk mode turns about the world's vertical, fly mode about the camera's own up.
    if (mode == kWalkMode) r = rotation(angle, glm::vec3(0.0f, 1.0f, 0.0f));
    if (mode == kFlyMode) r = rotation(angle, up);
    right = rotated(r, right);
    look = rotated(r, look);
}

void Camera::roll(float angle) {
    if (mode != kFlyMode) return;
    glm::mat4 r = rotation(angle, look);
    right = rotated(r, right);
    up = rotated(r, up);
}

void Camera::setTarget(float x, float y, float z) {
    setTarget(glm::vec3(x, y, z));
}

void Camera::setTarget(const glm::vec3& target) {
    look = position - target;
    std::cout << "look: " << look.x << " " << look.y << " " << look.z << std::endl;
}

}  // namespace velaro
