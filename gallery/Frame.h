#pragma once

#include <glm/glm.hpp>

#include "camera/Camera.h"
#include "gallery/Scene.h"
#include "gallery/Tweaks.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// The square picture's view across, whatever the picture's shape: one narrower than tall
// widens its vertical field, so that the scene's width fits as it does in a square one.
glm::mat4 fittedProjection(int width, int height);

// Points the camera at the scene from where the scene says it starts.
void frameScene(Camera& camera, const Scene& scene);

// One frame as velaro draws one: clear, polygon mode, the view from the camera, the
// program made current, the same ten uniforms, the scene's own draw, then the vertex
// array unbound and attribute 0 disabled. No swap: the caller presents or reads back.
// With tweaks, a viewer's overrides and a learner's uniforms go up after the frame's and
// the scene's own uniforms; an overridden diffuse colour paints every part of a scene that
// lists its parts, whose draw would otherwise send each part's own colour.
void drawFrame(Scene& scene, ShaderProgram& program, const glm::mat4& projection, Camera& camera,
               bool wireframe, Tweaks* tweaks = nullptr);

}  // namespace velaro
