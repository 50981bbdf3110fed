#pragma once

#include <glm/glm.hpp>

namespace velaro {

// The viewer's eye and an orthonormal frame of axes, turned into a view matrix.
// Walk mode (0) keeps moves and turns to the horizontal plane; fly mode (1) follows
// the camera's own axes and can roll.
class Camera {
public:
    static constexpr int kWalkMode = 0;
    static constexpr int kFlyMode = 1;

    explicit Camera(int mode);

    glm::mat4 lookAt(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& worldUp);
    glm::mat4 computeViewMatrix();  // re-orthonormalises the axes first

    void walk(float step);  // world units
    void strafe(float step);
    void fly(float step);
    void pitch(float angle);  // degrees
    void yaw(float angle);
    void roll(float angle);

    void setTarget(float x, float y, float z);
    void setTarget(const glm::vec3& target);

    void setMode(int newMode) { mode = newMode; }
    glm::vec3 getPosition() const { return position; }
    glm::vec3 getRight() const { return right; }
    glm::vec3 getUp() const { return up; }
    glm::vec3 getLook() const { return look; }
    // The setters only assign: the next computeViewMatrix repairs the frame.
    void setPosition(float x, float y, float z) { position = glm::vec3(x, y, z); }
    void setPosition(const glm::vec3& v) { position = v; }
    void setRight(float x, float y, float z) { right = glm::vec3(x, y, z); }
    void setRight(const glm::vec3& v) { right = v; }
    void setUp(float x, float y, float z) { up = glm::vec3(x, y, z); }
    void setUp(const glm::vec3& v) { up = v; }
    void setLook(float x, float y, float z) { look = glm::vec3(x, y, z); }
    void setLook(const glm::vec3& v) { look = v; }

    int mode;
    glm::vec3 position;
    glm::vec3 right;
    glm::vec3 up;
    glm::vec3 look;  // points from the looked-at point back to the eye
    glm::mat4 viewMatrix;
};

}  // namespace velaro
