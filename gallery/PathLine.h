#pragma once

#include <GL/glew.h>

#include "keyframe/KeyFramePath.h"

namespace velaro {

// The key frames' dots: this size in a picture kKeyPointHeight pixels high. The web page,
// whose points take their size from the shader alone, keeps this size at any height.
inline constexpr float kKeyPointSize = 6.0f;      // pixels
inline constexpr float kKeyPointHeight = 512.0f;  // pixels

// The dots' side in a picture of that height: the same share of it, rounded, at least a
// pixel, so that a small picture still shows its glyph.
float keyPointSize(int pictureHeight);

// A key-frame path drawn as a line strip through many points of its curve, then its key
// frames as points. The buffer and vertex array are its own and go with it.
class PathLine {
public:
    PathLine(KeyFramePath path, int samples);  // a copy: the original's position stays put
    ~PathLine();
    PathLine(const PathLine&) = delete;
    PathLine& operator=(const PathLine&) = delete;

    void draw() const;  // the dots sized for the viewport's height

private:
    GLuint vao;
    GLuint vbo;
    GLsizei curveCount;
    GLsizei keyCount;
};

}  // namespace velaro
