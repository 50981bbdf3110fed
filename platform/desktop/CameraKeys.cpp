/*
 * Translates a GLUT special-key code into one camera step and applies it through applyCameraStep.
 * F5 to F8 share their steps with the four arrow keys, so either set moves forward and back and
 * turns the camera.
 */
#include "platform/desktop/CameraKeys.h"

#include <GL/glew.h>

#include <GL/freeglut.h>

#include "camera/CameraSteps.h"

namespace velaro {

bool applyCameraKey(Camera& camera, int key) {
    CameraStep step;
    switch (key) {
        case GLUT_KEY_F1:
            step = CameraStep::kRight;
            break;
        case GLUT_KEY_F2:
            step = CameraStep::kLeft;
            break;
        case GLUT_KEY_F3:
            step = CameraStep::kUp;
            break;
        case GLUT_KEY_F4:
            step = CameraStep::kDown;
            break;
        case GLUT_KEY_F5:
        case GLUT_KEY_UP:
            step = CameraStep::kForward;
            break;
        case GLUT_KEY_F6:
        case GLUT_KEY_DOWN:
            step = CameraStep::kBack;
            break;
        case GLUT_KEY_F7:
        case GLUT_KEY_LEFT:
            step = CameraStep::kTurnLeft;
            break;
        case GLUT_KEY_F8:
        case GLUT_KEY_RIGHT:
            step = CameraStep::kTurnRight;
            break;
        case GLUT_KEY_F9:
            step = CameraStep::kTiltUp;
            break;
        case GLUT_KEY_F10:
            step = CameraStep::kTiltDown;
            break;
        case GLUT_KEY_HOME:
            step = CameraStep::kRollLeft;
            break;
        case GLUT_KEY_END:
            step = CameraStep::kRollRight;
            break;
        // An unbound key returns here, before step is read, so step is only used after a case has
        // set it, and the camera is left untouched.
        default:
            return false;
    }
    applyCameraStep(camera, step);
    return true;
}

}  // namespace velaro
