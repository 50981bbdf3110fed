#include "gallery/PathLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/GeometryPositionNormal.h"

namespace velaro {

PathLine::PathLine(KeyFramePath path, int samples) : vao(0), vbo(0), curveCount(0), keyCount(0) {
    // Zero normals: the shaders light such a vertex as if it faced the eye.
    std::vector<VertexPN> vertices;
    const float duration = path.getDuration();
    for (int i = 0; i <= samples; ++i) {  // both ends, so a looping path closes
        path.evaluate(duration * static_cast<float>(i) / static_cast<float>(samples));
        vertices.push_back({path.getCurrentPosition(), glm::vec3(0.0f)});
    }
    curveCount = static_cast<GLsizei>(vertices.size());
    for (const KeyFrame& key : path.keyFrames) vertices.push_back({key.position, glm::vec3(0.0f)});
    keyCount = static_cast<GLsizei>(vertices.size()) - curveCount;

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(VertexPN)),
                 vertices.data(), GL_STATIC_DRAW);
    setVertexPNLayout();  // the shapes' own records
    glBindVertexArray(0);
}

PathLine::~PathLine() {
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

float keyPointSize(int pictureHeight) {
    return std::max(
        1.0f, std::round(kKeyPointSize * static_cast<float>(pictureHeight) / kKeyPointHeight));
}

void PathLine::draw() const {
    glBindVertexArray(vao);
    glDrawArrays(GL_LINE_STRIP, 0, curveCount);
    // The viewport is the picture, in the window and offscreen alike.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPointSize(keyPointSize(viewport[3]));
    glDrawArrays(GL_POINTS, curveCount, keyCount);
}

}  // namespace velaro
