#include "models/SimpleRobot.h"

#include <iostream>

#include "geometry/Cylinder.h"
#include "geometry/Parallelpiped.h"
#include "models/ModelDrawing.h"

namespace velaro {

SimpleRobot::SimpleRobot()
    : base(nullptr),
      arm(nullptr),
      baseTransform(1.0f),
      lowerArmTransform(1.0f),
      upperArmTransform(1.0f),
      baseAngle(0.0f),
      lowerArmAngle(0.0f),
      upperArmAngle(0.0f) {
    base = new Cylinder(glm::vec3(0.0f), 2.0f, 3.0f, 16);
    // A 0.5 by 0.5 bar rising 3 from its origin, centred on it in x and z.
    arm = new Parallelpiped(glm::vec3(-0.25f, 0.0f, -0.25f), glm::vec3(0.5f, 0.0f, 0.0f),
                            glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.0f, 3.0f, 0.0f));
}

SimpleRobot::~SimpleRobot() {
    delete base;
    delete arm;
    std::cout << "~SimpleRobot" << std::endl;
}

bool SimpleRobot::update(float /*dt*/) {
    // The base's top face is the model's y = 0; each joint sits at the top of what carries it.
    baseTransform = translation(0.0f, -1.5f, 0.0f) * rotation(baseAngle, {0.0f, 1.0f, 0.0f});
    lowerArmTransform = translation(0.0f, 1.5f, 0.0f) * rotation(lowerArmAngle, {0.0f, 0.0f, 1.0f});
    // Scaled after the bend is applied to the vertex: the upper segment is halved along the
    // lower segment's y, whatever its own angle.
    upperArmTransform = translation(0.0f, 3.0f, 0.0f) * scaling(1.0f, 0.5f, 1.0f) *
                        rotation(upperArmAngle, {0.0f, 0.0f, 1.0f});
    return true;
}

void SimpleRobot::draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view,
                       glm::mat4 model) {
    if (!program) return;
    beginModelDraw(*program, projection, view);
    const glm::mat4 b = model * baseTransform;
    drawPart(*program, b, {1.0f, 0.0f, 0.0f, 1.0f}, base);
    drawPart(*program, b * lowerArmTransform, {0.0f, 1.0f, 0.0f, 1.0f}, arm);
    drawPart(*program, b * lowerArmTransform * upperArmTransform, {0.0f, 0.0f, 1.0f, 1.0f}, arm);
}

}  // namespace velaro
