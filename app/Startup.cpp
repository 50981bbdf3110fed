#include <GL/glew.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/App.h"
#include "app/State.h"
#include "geometry/Cube.h"
#include "geometry/Cylinder.h"
#include "geometry/Parallelpiped.h"
#include "geometry/Quad.h"
#include "geometry/Sphere.h"
#include "geometry/Torus.h"
#include "shading/BuildProgram.h"
#include "shading/FrameConventions.h"

using namespace velaro;

// Builds every GL object of the run; nothing is made per frame. No result is tested:
// the shading reports its own failures and the window opens regardless.
void initialize() {
    buildProgram(g_program, g_shaders[0], g_shaders[1], "BasicShading.vert", "BasicShading.frag");
    g_program.use();

    // Built once: a resized window shows the scene stretched.
    g_projection = glm::perspective(glm::radians(g_fovy), g_aspect, g_znear, g_zfar);
    g_view = g_camera.lookAt(g_eye, g_center, g_up);

    g_shapes.push_back(new Quad({0, 0, 1}, {0, 0, 1}, {0, 1, 0}, 5.0f, 5.0f));
    g_shapes.push_back(new Cube({0, 0, 0}, 4.5f));
    g_shapes.push_back(new Sphere({0, 0, 0}, 4.5f, 16, 16));
    g_shapes.push_back(new Cylinder({0, 0, 0}, 4.5f, 4.0f, 16));
    g_shapes.push_back(new Torus({0, 0, 0}, 4.0f, 1.0f, 32, 16));
    g_shapes.push_back(new Parallelpiped({0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {4.5f, 7, 0}));

    g_car = new SimpleCar();
    g_robot = new SimpleRobot();
    g_solar = new SimpleSolar();
    g_mobile = new SimpleMobile();

    setFixedState();
}

// Runs only if the main loop returns; the quit keys end the process without it.
void shutdown() {
    for (GeometryPositionNormal* shape : g_shapes) delete shape;
    g_shapes.clear();

    delete g_car;
    g_car = nullptr;
    delete g_robot;
    g_robot = nullptr;
    delete g_solar;
    g_solar = nullptr;
    delete g_mobile;
    g_mobile = nullptr;
}
