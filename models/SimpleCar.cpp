#include "models/SimpleCar.h"

#include <iostream>

#include "geometry/Parallelpiped.h"
#include "geometry/Torus.h"
#include "models/ModelDrawing.h"

namespace velaro {

namespace {

const glm::vec3 kWheelOffsets[4] = {
    {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
const glm::vec4 kBodyColor(1.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 kWheelColors[4] = {{0.0f, 1.0f, 0.0f, 1.0f},
                                   {0.0f, 1.0f, 0.0f, 1.0f},
                                   {0.0f, 0.0f, 1.0f, 1.0f},
                                   {0.0f, 0.0f, 1.0f, 1.0f}};

}  // namespace

SimpleCar::SimpleCar()
    : body(nullptr),
      wheel(nullptr),
      position(-2.0f, 0.0f, 0.0f),
      speed(1.0f),
      wheelAngle(0.0f),
      transform(1.0f),
      wheelTransforms{glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)},
      animating(false) {
    // A 2 x 1 x 2 box on the ground, centred in x and z; the wheel's axle is the z axis.
    body = new Parallelpiped(glm::vec3(-1.0f, 0.0f, -1.0f), glm::vec3(2.0f, 0.0f, 0.0f),
                             glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    wheel = new Torus(glm::vec3(0.0f), 0.3f, 0.1f, 32, 16);
}

SimpleCar::~SimpleCar() {
    delete body;
    delete wheel;
    std::cout << "~SimpleCar" << std::endl;
}

bool SimpleCar::update(float dt) {
    if (animating) {
        // Half a turn, 180 degrees, per unit travelled: clockwise while driving towards +x.
        wheelAngle = wheelAngle - dt * 180.0f * 0.001f * speed;
        position.x = position.x + dt * 0.001f * speed;  // speed in units per second, dt in ms
        // Tested after the move, unclamped: the car may overshoot by one step.
        if (position.x * speed > 2.0f) speed = -speed;
    }
    transform = translation(position.x, position.y, position.z);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3& offset = kWheelOffsets[i];
        wheelTransforms[i] = translation(offset.x, offset.y, offset.z) *
                             rotation(wheelAngle, glm::vec3(0.0f, 0.0f, 1.0f));
    }
    return true;
}

void SimpleCar::draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view,
                     glm::mat4 model) {
    if (!program) return;
    beginModelDraw(*program, projection, view);
    const glm::mat4 b = model * transform;
    drawPart(*program, b, kBodyColor, body);
    for (int i = 0; i < 4; ++i) drawPart(*program, b * wheelTransforms[i], kWheelColors[i], wheel);
}

}  // namespace velaro
