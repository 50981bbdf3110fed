#pragma once

#include <GL/glew.h>

#include "keyframe/KeyFramePath.h"

namespace velaro {

inline constexpr float kKeyPointSize = 6.0f;  // pixels: the key frames' dots

// A key-frame path drawn as a line strip through many points of its curve, then its key
// frames as points. The buffer and vertex array are its own and go with it.
class PathLine {
public:
    PathLine(KeyFramePath path, int samples);  // a copy: the original's position stays put
    ~PathLine();
    PathLine(const PathLine&) = delete;
    PathLine& operator=(const PathLine&) = delete;

    void draw() const;

private:
    GLuint vao;
    GLuint vbo;
    GLsizei curveCount;
    GLsizei keyCount;
};

}  // namespace velaro
