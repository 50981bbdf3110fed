#include "models/SimpleMobile.h"

#include <iostream>

#include "geometry/Cube.h"
#include "geometry/Cylinder.h"
#include "geometry/Parallelpiped.h"
#include "geometry/Sphere.h"
#include "geometry/Torus.h"
#include "models/ModelDrawing.h"

namespace velaro {

namespace {

const glm::vec3 kYAxis(0.0f, 1.0f, 0.0f);
const glm::vec3 kZAxis(0.0f, 0.0f, 1.0f);

// The colours each part is drawn with; the shapes' stored colours differ and go unused.
const glm::vec4 kDrawColors[8] = {
    {0.0f, 1.0f, 0.0f, 1.0f},  // rod 0
    {0.0f, 1.0f, 0.0f, 1.0f},  // rod 1
    {0.0f, 0.0f, 1.0f, 1.0f},  // rod 2
    {1.0f, 0.0f, 0.0f, 1.0f},  // rod 3
    {1.0f, 1.0f, 0.0f, 1.0f},  // cube
    {0.0f, 1.0f, 1.0f, 1.0f},  // torus
    {1.0f, 0.0f, 1.0f, 1.0f},  // sphere
    {0.7f, 0.5f, 1.0f, 1.0f},  // cylinder
};

GeometryPositionNormal* colored(GeometryPositionNormal* shape, glm::vec3 color) {
    shape->setColor(color);  // generates the shape a second time
    return shape;
}

}  // namespace

SimpleMobile::SimpleMobile()
    : parts{}, angle(0.0f), transform(1.0f), childTransforms{}, animating(false) {
    for (glm::mat4& child : childTransforms) child = glm::mat4(1.0f);

    const glm::vec3 u(1.0f, 0.0f, 0.0f);  // every rod is 1 by 1 in x and z
    const glm::vec3 v(0.0f, 0.0f, 1.0f);
    // The suspension rod from y = 5 to 8, then three rods up from the hanging points to it.
    parts[0] = colored(new Parallelpiped({0, 5, 0}, u, v, {0, 3, 0}), {1, 0, 0});
    parts[1] = colored(new Parallelpiped({-4, 0, 4}, u, v, {4, 5, -4}), {0, 1, 0});
    parts[2] = colored(new Parallelpiped({4, 0, 4}, u, v, {-4, 5, -4}), {0, 0, 1});
    parts[3] = colored(new Parallelpiped({0, 0, -4}, u, v, {0, 5, 4}), {1, 1, 0});
    parts[4] = colored(new Cube({0, 0, 0}, 7.0f), {1, 1, 0});
    parts[5] = colored(new Torus({0, 0, 0}, 3.0f, 1.0f, 32, 16), {0, 1, 1});
    parts[6] = colored(new Sphere({0, 0, 0}, 3.5f, 16, 16), {1, 0, 1});
    parts[7] =
        colored(new Cylinder({0, 0, 0}, 3.5f, 4.0f, 4), {0.7f, 0.5f, 1.0f});  // a square prism
}

SimpleMobile::~SimpleMobile() {
    for (GeometryPositionNormal* part : parts) delete part;
    std::cout << "~SimpleMobile" << std::endl;
}

bool SimpleMobile::update(float dt) {
    // 18 degrees per second (dt in ms), clockwise seen from above.
    if (animating) angle = angle - dt * 180.0f * 0.0001f;
    transform = rotation(angle, kYAxis);
    childTransforms[0] = translation(-4.0f, -3.0f, 4.0f) * rotation(angle, kZAxis);  // the cube
    childTransforms[1] = translation(4.0f, -3.0f, 4.0f) * rotation(angle, kYAxis);   // the torus
    childTransforms[2] = translation(0.0f, -3.0f, -4.0f) * rotation(angle, kYAxis);  // the sphere
    childTransforms[3] =
        translation(0.0f, -5.0f, 0.0f) * rotation(angle, kYAxis);  // below the sphere
    return true;
}

void SimpleMobile::draw(ShaderProgram* program, glm::mat4 projection, glm::mat4 view,
                        glm::mat4 model) {
    if (!program) return;
    beginModelDraw(*program, projection, view);
    const glm::mat4 b = model * transform;
    // The four rods share the mobile's own matrix: it goes up once.
    drawPart(*program, b, kDrawColors[0], parts[0]);
    drawPart(*program, kDrawColors[1], parts[1]);
    drawPart(*program, kDrawColors[2], parts[2]);
    drawPart(*program, kDrawColors[3], parts[3]);
    drawPart(*program, b * childTransforms[0], kDrawColors[4], parts[4]);
    drawPart(*program, b * childTransforms[1], kDrawColors[5], parts[5]);
    drawPart(*program, b * childTransforms[2], kDrawColors[6], parts[6]);
    drawPart(*program, b * childTransforms[2] * childTransforms[3], kDrawColors[7], parts[7]);
}

}  // namespace velaro
