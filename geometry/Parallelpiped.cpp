/*
 * Builds a parallelepiped from a corner at position and three edge vectors u, v, w. generate sums
 * the eight corners, takes each face normal as a cross product of two edges, and stages six faces
 * as twelve triangles before uploading them.
 */
#include "geometry/Parallelpiped.h"

namespace velaro {

Parallelpiped::Parallelpiped(glm::vec3 position_, glm::vec3 u_, glm::vec3 v_, glm::vec3 w_) {
    set(position_, u_, v_, w_);
}

void Parallelpiped::set(glm::vec3 position_, glm::vec3 u_, glm::vec3 v_, glm::vec3 w_) {
    position = position_;
    u = u_;
    v = v_;
    w = w_;
    generate();
}

void Parallelpiped::generate() {
    const glm::vec3 p = position;
    // Corners, summed left to right.
    const glm::vec3 pu = p + u;
    const glm::vec3 pv = p + v;
    const glm::vec3 pw = p + w;
    const glm::vec3 puv = (p + u) + v;
    const glm::vec3 pvw = (p + v) + w;
    const glm::vec3 puw = (p + u) + w;
    const glm::vec3 puvw = ((p + u) + v) + w;

    // As long as the face's area; each face winds counter-clockwise about its normal.
    const glm::vec3 frontNormal = glm::cross(u, w);
    const glm::vec3 backNormal = -frontNormal;
    const glm::vec3 rightNormal = glm::cross(v, w);
    const glm::vec3 leftNormal = -rightNormal;
    const glm::vec3 topNormal = glm::cross(u, v);
    const glm::vec3 bottomNormal = -topNormal;

    // For the defaults, p, pu, puw, pw run (0,0,0), (1,0,0), (1,1,0), (0,1,0), counter-clockwise
    // seen from +z.
    stageFace(p, pu, puw, pw, frontNormal);
    stageFace(puv, pv, pvw, puvw, backNormal);
    stageFace(pv, p, pw, pvw, leftNormal);
    stageFace(pu, puv, puvw, puw, rightNormal);
    stageFace(pw, puw, puvw, pvw, topNormal);
    stageFace(pv, puv, pu, p, bottomNormal);
    // Six faces of six staged vertices, two triangles each.
    vertexCount = 36;
    uploadStaged();
}

void Parallelpiped::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_LOOP : GL_TRIANGLES);
}

}  // namespace velaro
