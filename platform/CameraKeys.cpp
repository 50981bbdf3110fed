/*
 * Maps GLUT special-key codes to fixed camera steps. Each handled key moves the camera half a unit
 * or turns it 2.5 degrees, and the result reports whether the key was used.
 */
#include "platform/CameraKeys.h"

#include <GL/glew.h>

#include <GL/freeglut.h>

namespace velaro {

namespace {
const float kMoveStep = 0.5f;  // world units per key press
const float kTurnStep = 2.5f;  // degrees per key press
}  // namespace

bool applyCameraKey(Camera& camera, int key) {
    switch (key) {
        case GLUT_KEY_F1:
            camera.strafe(kMoveStep);
            return true;
        case GLUT_KEY_F2:
            camera.strafe(-kMoveStep);
            return true;
        case GLUT_KEY_F3:
            camera.fly(kMoveStep);
            return true;
        case GLUT_KEY_F4:
            camera.fly(-kMoveStep);
            return true;
        case GLUT_KEY_F5:
        // The arrow keys share cases with F5 to F8, so either set walks and yaws the same way.
        case GLUT_KEY_UP:
            camera.walk(kMoveStep);
            return true;
        case GLUT_KEY_F6:
        case GLUT_KEY_DOWN:
            camera.walk(-kMoveStep);
            return true;
        case GLUT_KEY_F7:
        case GLUT_KEY_LEFT:
            camera.yaw(kTurnStep);
            return true;
        case GLUT_KEY_F8:
        case GLUT_KEY_RIGHT:
            camera.yaw(-kTurnStep);
            return true;
        // Pitch and roll have no arrow-key aliases: only F9, F10, Home and End reach them.
        case GLUT_KEY_F9:
            camera.pitch(kTurnStep);
            return true;
        case GLUT_KEY_F10:
            camera.pitch(-kTurnStep);
            return true;
        case GLUT_KEY_HOME:
            camera.roll(kTurnStep);
            return true;
        case GLUT_KEY_END:
            camera.roll(-kTurnStep);
            return true;
        // Any other key leaves the camera untouched and is reported as unhandled.
        default:
            return false;
    }
}

}  // namespace velaro
