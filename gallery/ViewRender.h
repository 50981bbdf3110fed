#pragma once

#include <glm/glm.hpp>

#include "gallery/Image.h"
#include "gallery/Scene.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// The one offscreen render path: --render's pictures, a lesson's views and their check, on
// the desktop and in the page. Draws the scene as it is now with program, seen from eye
// towards center, into a framebuffer object of width x height made for the call, and
// reads it back; the window's framebuffer is bound again after. An empty image when the GL
// cannot make the framebuffer. Needs a current GL context; sets the frame's fixed state.
Image renderView(Scene& scene, ShaderProgram& program, const glm::vec3& eye,
                 const glm::vec3& center, int width, int height, bool wireframe);

}  // namespace velaro
