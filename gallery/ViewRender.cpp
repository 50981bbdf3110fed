#include "gallery/ViewRender.h"

#include <GL/glew.h>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/OffscreenTarget.h"
#include "gallery/ReadBack.h"
#include "shading/FrameConventions.h"

namespace velaro {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
}  // namespace

Image renderView(Scene& scene, ShaderProgram& program, const glm::vec3& eye,
                 const glm::vec3& center, int width, int height, bool wireframe) {
    GLint viewport[4] = {0, 0, 0, 0};  // the caller's, which the target's own replaces
    glGetIntegerv(GL_VIEWPORT, viewport);
    Image picture;
    {
        const OffscreenTarget target(width, height);
        if (target.complete()) {
            // The same picture whatever the caller left: a check may come before any frame.
            setFixedState();
            Camera camera(Camera::kFlyMode);
            camera.lookAt(eye, center, kUp);
            drawFrame(scene, program, fittedProjection(width, height), camera, wireframe);
            picture = readFramebuffer(width, height);
        }
    }  // the target binds the window's framebuffer again as it goes
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return picture;
}

}  // namespace velaro
