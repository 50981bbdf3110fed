/*
 * Builds a rectangle centred on position from a facing normal, an up direction and a size.
 * generate finds the side direction as cross(normal, up), places the four corners, and stages two
 * triangles that share the bl to tr diagonal.
 */
#include "geometry/Quad.h"

namespace velaro {

Quad::Quad(glm::vec3 position_, glm::vec3 normal_, glm::vec3 up_, float width_, float height_) {
    set(position_, normal_, up_, width_, height_);
}

void Quad::set(glm::vec3 position_, glm::vec3 normal_, glm::vec3 up_, float width_, float height_) {
    position = position_;
    normal = normal_;
    up = up_;
    width = width_;
    height = height_;
    generate();
}

void Quad::generate() {
    // With normal +z and up +y, the cross product gives (-1,0,0), so tl lies at negative x.
    const glm::vec3 left = glm::cross(normal, up);
    const glm::vec3 uppercenter = (up * height) / 2.0f + position;
    const glm::vec3 tl = uppercenter + (left * width) / 2.0f;
    const glm::vec3 tr = uppercenter - (left * width) / 2.0f;
    const glm::vec3 bl = tl - up * height;
    const glm::vec3 br = tr - up * height;
    // Counter-clockwise seen from the side normal points to.
    stage(bl, normal);
    stage(br, normal);
    stage(tr, normal);
    stage(bl, normal);
    stage(tr, normal);
    stage(tl, normal);
    vertexCount = 6;
    uploadStaged();
}

void Quad::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_LOOP : GL_TRIANGLES);
}

}  // namespace velaro
