/*
 * Maps each one-step move or turn to one camera call of a fixed size: kCameraMoveStep world units
 * or kCameraTurnStep degrees, negated for the opposite direction. The camera's view matrix is not
 * rebuilt here.
 */
#include "camera/CameraSteps.h"

namespace velaro {

void applyCameraStep(Camera& camera, CameraStep step) {
    switch (step) {
        case CameraStep::kRight:
            camera.strafe(kCameraMoveStep);
            break;
        case CameraStep::kLeft:
            camera.strafe(-kCameraMoveStep);
            break;
        case CameraStep::kUp:
            camera.fly(kCameraMoveStep);
            break;
        case CameraStep::kDown:
            camera.fly(-kCameraMoveStep);
            break;
        // walk moves against look, which points back to the eye, so a positive step goes forward.
        case CameraStep::kForward:
            camera.walk(kCameraMoveStep);
            break;
        case CameraStep::kBack:
            camera.walk(-kCameraMoveStep);
            break;
        case CameraStep::kTurnLeft:
            camera.yaw(kCameraTurnStep);
            break;
        case CameraStep::kTurnRight:
            camera.yaw(-kCameraTurnStep);
            break;
        case CameraStep::kTiltUp:
            camera.pitch(kCameraTurnStep);
            break;
        case CameraStep::kTiltDown:
            camera.pitch(-kCameraTurnStep);
            break;
        // Roll turns only in fly mode; in walk mode these two steps do nothing.
        case CameraStep::kRollLeft:
            camera.roll(kCameraTurnStep);
            break;
        case CameraStep::kRollRight:
            camera.roll(-kCameraTurnStep);
            break;
    }
}

}  // namespace velaro
