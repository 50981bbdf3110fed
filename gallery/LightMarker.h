#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>
#include <string>

namespace velaro {

// A small flat-coloured diamond (an octahedron) where the light is, so that a viewer moving
// the light sees where it went. Its own program and vertices, made once; drawn after the
// scene into whatever is bound, depth-tested like the scene and in the frame's polygon mode
// (lines in the outlines view). The program, vertex array and buffer bound on entry are
// bound again on the way out.
class LightMarker {
public:
    LightMarker();  // needs a current GL context
    ~LightMarker();
    LightMarker(const LightMarker&) = delete;
    LightMarker& operator=(const LightMarker&) = delete;

    // False with a message when its program would not build: it then draws nothing.
    bool ready() const { return problem.empty(); }
    const std::string& whyNotReady() const { return problem; }

    void draw(const glm::vec3& position, const glm::mat4& projection, const glm::mat4& view);

    // After a lost context: its names died with the context and must not be deleted in the
    // next, where they may belong to something else.
    void abandon();

    static constexpr float kRadius = 0.3f;  // world units, centre to tip
    static constexpr float kColor[3] = {1.0f, 0.8f, 0.0f};

private:
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLint transformAt = -1;  // uniform locations
    GLint colorAt = -1;
    std::string problem;
};

}  // namespace velaro
