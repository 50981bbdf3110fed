#include "geometry/GeometryPositionNormal.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

namespace velaro {

GeometryPositionNormal::GeometryPositionNormal()
    : position(0.0f),
      color(0.0f),
      vertexCount(0),
      vao(0),
      generated(false),
      finished(false),
      moving(false),
      start(0.0f),
      end(1.0f, 0.0f, 0.0f),
      duration(1000.0f),
      path(nullptr) {}

GeometryPositionNormal::~GeometryPositionNormal() {
    // The buffer member frees its staging bytes; the GL objects stay with the context.
    std::cout << "~Geometry" << std::endl;
}

void GeometryPositionNormal::setColor(glm::vec3 newColor) {
    color = newColor;
    generate();
}

void GeometryPositionNormal::setMotion(glm::vec3 motionStart, glm::vec3 motionEnd,
                                       float motionDuration) {
    start = motionStart;
    end = motionEnd;
    duration = motionDuration;
    position = start;
    generate();
}

bool GeometryPositionNormal::update(float time) {
    if (!moving) return true;
    // A motion of no length in time is over as soon as it starts.
    float fraction = duration > 0.0f ? time / duration : 1.0f;
    position = glm::mix(start, end, fraction);
    printf("pos=%f %f %f\n ", static_cast<double>(position.x), static_cast<double>(position.y),
           static_cast<double>(position.z));
    if (time >= duration || duration <= 0.0f) {
        finished = true;
        moving = false;
    }
    generate();
    return true;
}

void GeometryPositionNormal::stage(const glm::vec3& vertex, const glm::vec3& normal) {
    const VertexPN record{vertex, normal};
    buffer.append(&record, sizeof record);
}

void GeometryPositionNormal::stageFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                       const glm::vec3& d, const glm::vec3& normal) {
    stage(a, normal);
    stage(b, normal);
    stage(c, normal);
    stage(a, normal);
    stage(c, normal);
    stage(d, normal);
}

void GeometryPositionNormal::uploadStaged() {
    buffer.create(0);
    buffer.bind(GL_ARRAY_BUFFER);
    buffer.upload(GL_STATIC_DRAW);

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    setVertexPNLayout();
    generated = true;
}

void setVertexPNLayout() {
    const GLsizei stride = sizeof(VertexPN);
    // GL takes the offsets into the bound buffer in the place of a pointer.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(VertexPN, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                              offsetof(VertexPN, normal)));
}

bool GeometryPositionNormal::angleAdvancesTo(float step, double bound) {
    // The widest float spacing the angle meets is the one at the bound; a step of half
    // of it or less rounds back to the same angle.
    const float top = static_cast<float>(bound);
    const float spacing = std::nextafter(top, std::numeric_limits<float>::infinity()) - top;
    return step > spacing / 2.0f;
}

void GeometryPositionNormal::drawArrays(GLenum mode) {
    if (!generated) return;
    glBindVertexArray(vao);
    glDrawArrays(mode, 0, vertexCount);
}

}  // namespace velaro
