/*
 * Builds an axis-aligned cube around position. set stores the centre and half the edge, then
 * generate stages six faces of two triangles each, one outward normal per face, and uploads them.
 * For size 2 at the origin, every corner lies at plus or minus 1 on each axis.
 */
#include "geometry/Cube.h"

namespace velaro {

Cube::Cube(glm::vec3 position_, float size) {
    set(position_, size);
}

void Cube::set(glm::vec3 position_, float size) {
    position = position_;
    halfSize = size * 0.5f;
    generate();
}

void Cube::generate() {
    const float h = halfSize;
    const glm::vec3 frontNormal(0.0f, 0.0f, 1.0f);
    const glm::vec3 backNormal(0.0f, 0.0f, -1.0f);
    const glm::vec3 leftNormal(-1.0f, 0.0f, 0.0f);
    const glm::vec3 rightNormal(1.0f, 0.0f, 0.0f);
    const glm::vec3 bottomNormal(0.0f, -1.0f, 0.0f);
    const glm::vec3 topNormal(0.0f, 1.0f, 0.0f);

    // Front (+z) and back (-z) corners: lower/upper, left/right.
    const glm::vec3 fll = position + glm::vec3(-h, -h, h);
    const glm::vec3 flr = position + glm::vec3(h, -h, h);
    const glm::vec3 fur = position + glm::vec3(h, h, h);
    const glm::vec3 ful = position + glm::vec3(-h, h, h);
    const glm::vec3 bll = position + glm::vec3(-h, -h, -h);
    const glm::vec3 blr = position + glm::vec3(h, -h, -h);
    const glm::vec3 bur = position + glm::vec3(h, h, -h);
    const glm::vec3 bul = position + glm::vec3(-h, h, -h);

    // Every face counter-clockwise seen from outside.
    stageFace(fll, flr, fur, ful, frontNormal);
    // Seen from -z, blr appears lower left and bll lower right, so this order winds
    // counter-clockwise from outside.
    stageFace(blr, bll, bul, bur, backNormal);
    stageFace(bll, fll, ful, bul, leftNormal);
    stageFace(flr, blr, bur, fur, rightNormal);
    stageFace(bll, blr, flr, fll, bottomNormal);
    stageFace(ful, fur, bur, bul, topNormal);
    // Six faces times six staged vertices, since stageFace repeats a and c.
    vertexCount = 36;
    uploadStaged();
}

void Cube::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_LOOP : GL_TRIANGLES);
}

}  // namespace velaro
