/*
 * Builds one flat triangle from a position and three corner offsets, staging every corner with the
 * same face normal before uploading; set stores its inputs and regenerates at once.
 */
#include "geometry/Triangle.h"

namespace velaro {

Triangle::Triangle(glm::vec3 position_, glm::vec3 corner1_, glm::vec3 corner2_,
                   glm::vec3 corner3_) {
    set(position_, corner1_, corner2_, corner3_);
}

void Triangle::set(glm::vec3 position_, glm::vec3 corner1_, glm::vec3 corner2_,
                   glm::vec3 corner3_) {
    position = position_;
    corner1 = corner1_;
    corner2 = corner2_;
    corner3 = corner3_;
    generate();
}

void Triangle::generate() {
    const glm::vec3 t1 = position + corner1;
    const glm::vec3 t2 = position + corner2;
    const glm::vec3 t3 = position + corner3;
    // The corner order fixes which side the normal points to by the right-hand rule; coincident or
    // collinear corners give a zero normal.
    const glm::vec3 n = glm::cross(t2 - t1, t3 - t1);  // twice the area long
    stage(t1, n);
    stage(t2, n);
    stage(t3, n);
    vertexCount = 3;
    uploadStaged();
}

void Triangle::draw(bool wireframe) {
    drawArrays(wireframe ? GL_LINE_LOOP : GL_TRIANGLES);
}

}  // namespace velaro
