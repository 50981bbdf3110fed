#pragma once

#include <glm/glm.hpp>

#include "geometry/GeometryPositionNormal.h"
#include "shading/ShaderProgram.h"

namespace velaro {

// A hanging mobile: a suspension rod, three slanted rods meeting at its lower end and
// four solids hanging from the rods (the cylinder from the sphere). While animating the
// whole mobile turns about y and every solid spins about its own axis by the same angle.
class SimpleMobile {
public:
    SimpleMobile();
    ~SimpleMobile();
    SimpleMobile(const SimpleMobile&) = delete;
    SimpleMobile& operator=(const SimpleMobile&) = delete;

    bool update(float dt);  // ms
    void draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view, glm::mat4 model);

    GeometryPositionNormal* parts[8];  // rods 0 to 3, cube, torus, sphere, cylinder
    float angle;                       // degrees
    glm::mat4 transform;               // the turn of the whole mobile
    glm::mat4 childTransforms[4];  // each solid relative to the mobile (the cylinder to the sphere)
    bool animating;
};

}  // namespace velaro
