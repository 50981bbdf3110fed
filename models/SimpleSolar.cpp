/*
 * Animates three spheres from one time step. update advances five angles, in degrees, from dt in
 * milliseconds and rebuilds each body's matrix. draw binds the shader and draws sun, planet and
 * moon, each under model times its matrix. Each body owns its sphere and the destructor deletes
 * it.
 */
#include "models/SimpleSolar.h"

#include <iostream>

#include "geometry/Sphere.h"
#include "models/ModelDrawing.h"

namespace velaro {

namespace {
const glm::vec3 kYAxis(0.0f, 1.0f, 0.0f);
}

SimpleSolar::SimpleSolar()
    : sun(nullptr),
      planet(nullptr),
      moon(nullptr),
      sunTransform(1.0f),
      planetTransform(1.0f),
      moonTransform(1.0f),
      sunSpin(0.0f),
      planetSpin(0.0f),
      planetOrbit(0.0f),
      moonSpin(0.0f),
      moonOrbit(0.0f) {
    sun = new Sphere(glm::vec3(0.0f), 4.0f, 16, 16);
    planet = new Sphere(glm::vec3(0.0f), 1.0f, 16, 16);
    moon = new Sphere(glm::vec3(0.0f), 0.5f, 16, 16);
}

SimpleSolar::~SimpleSolar() {
    delete sun;
    delete planet;
    delete moon;
    std::cout << "~SimpleSolar" << std::endl;
}

bool SimpleSolar::update(float dt) {
    sunSpin = sunSpin + dt * 0.01f;  // 10 degrees per second
    sunTransform = rotation(sunSpin, kYAxis);
    planetSpin = planetSpin + dt * 0.05f;    // 50 degrees per second
    planetOrbit = planetOrbit + dt * 0.01f;  // 10 degrees per second
    // Rotating after translating puts the planet 10 units out along the turned z axis: at
    // planetOrbit 90 it sits at x = 10, z = 0.
    const glm::mat4 onOrbit = rotation(planetOrbit, kYAxis) * translation(0.0f, 0.0f, 10.0f);
    // The spin is rightmost, so it turns the sphere about its own centre before the sphere is
    // carried onto the orbit.
    planetTransform = onOrbit * rotation(planetSpin, kYAxis);
    moonSpin = moonSpin + dt * 0.07f;    // 70 degrees per second
    moonOrbit = moonOrbit + dt * 0.08f;  // 80 degrees per second
    // The moon follows the planet's orbit but not its spin.
    moonTransform = onOrbit * rotation(moonOrbit, kYAxis) * translation(0.0f, 0.0f, 2.0f) *
                    rotation(moonSpin, kYAxis);
    return true;
}

void SimpleSolar::draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view,
                       glm::mat4 model) {
    if (!program) return;
    beginModelDraw(*program, projection, view);
    // These matrices come from the last update; before any update they are all identity, so the
    // three spheres overlap at the origin.
    drawPart(*program, model * sunTransform, {1.0f, 1.0f, 0.0f, 1.0f}, sun);
    drawPart(*program, model * planetTransform, {0.0f, 1.0f, 0.0f, 1.0f}, planet);
    drawPart(*program, model * moonTransform, {0.5f, 0.5f, 0.5f, 1.0f}, moon);
}

}  // namespace velaro
