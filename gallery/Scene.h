#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "gallery/PartTree.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// Which pair of shader files a scene is drawn with.
enum class ShaderPair { kBasic, kLight };

// The joints a scene may let the keys turn.
enum class Joint { kBase, kLowerArm, kUpperArm };

// One thing the gallery shows: what it draws, how it moves and where the camera starts.
// Every GL object a scene needs is made by its constructor; nothing is made per frame.
class Scene {
public:
    Scene(glm::vec3 eye_, glm::vec3 center_, glm::vec3 color_)
        : eye(eye_), center(center_), color(color_) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void update(float dt) = 0;  // ms, forward
    // Back to the state at time 0, making no GL object; update then moves it on again.
    virtual void rewind() = 0;
    // Turns one of the scene's joints by the given degrees, on top of its motion; false
    // where the scene has no such joint.
    virtual bool turnJoint(Joint /*joint*/, float /*degrees*/) { return false; }
    // The frame has made the program current and uploaded its uniforms, gModel the
    // identity and the diffuse colour this scene's color, then the scene's own.
    virtual void draw(ShaderProgram& program, const glm::mat4& projection,
                      const glm::mat4& view) = 0;
    virtual ShaderPair shaders() const { return ShaderPair::kBasic; }
    // Uniforms the scene sends itself before its parts (the lights scene's two records),
    // right after the frame's own, so that a viewer's overrides can follow them.
    virtual void uploadOwnUniforms(ShaderProgram& /*program*/) {}
    // The time after which the scene's motion repeats, in ms; 0 for a still scene.
    virtual int periodMs() const { return 0; }
    // The joint's angle now, in degrees (its motion plus what the keys added); false where
    // the scene has no such joint.
    virtual bool jointAngle(Joint /*joint*/, float& /*degrees*/) const { return false; }
    // What the scene is made of as it stands now, with the matrices its draw uses; valid
    // until the scene next changes.
    virtual PartTree parts() { return {}; }

    glm::vec3 eye;     // the camera's start, world space
    glm::vec3 center;  // what it looks at
    glm::vec3 color;   // the frame's diffuse colour
};

using SceneList = std::vector<std::unique_ptr<Scene>>;

}  // namespace velaro
