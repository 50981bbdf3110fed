#include <GL/glew.h>

#include <GL/freeglut.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/App.h"
#include "app/State.h"
#include "shading/FrameConventions.h"
#include "shading/FrameLighting.h"

namespace {
const float kSpinStep = 0.1f;  // degrees per idle call, not per millisecond
}  // namespace

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, g_wireframe ? GL_LINE : GL_FILL);

    g_view = g_camera.computeViewMatrix();
    // The spin turns nothing on screen: it reaches only gMVP, which the shaders do not read,
    // and the mobile replaces gModel before it draws anything.
    g_model = g_spin;
    g_mvp = (g_projection * g_view) * g_model;

    g_program.use();
    velaro::uploadFrameMatrices(g_program, g_mvp, g_projection, g_view, g_model);
    velaro::uploadFrameLight(g_program, g_camera.getPosition());
    const glm::vec3 shapeColor = g_shapes.at(static_cast<size_t>(g_geometrymode))->color;
    velaro::uploadFrameMaterial(g_program, glm::vec4(shapeColor, 1.0f));

    g_mobile->draw(&g_program, g_projection, g_view, g_world);

    velaro::endFrame();
    glutSwapBuffers();
}

void idle() {
    g_currenttime = glutGet(GLUT_ELAPSED_TIME);
    g_deltatime = g_currenttime - g_previoustime;
    g_previoustime = g_currenttime;

    g_angle += kSpinStep;
    g_spin = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    g_spin = glm::rotate(g_spin, glm::radians(g_angle), glm::vec3(1.0f, 0.0f, 0.0f));
    g_spin = glm::rotate(g_spin, glm::radians(g_angle), glm::vec3(0.0f, 1.0f, 0.0f));

    const float dt = static_cast<float>(g_deltatime);  // ms
    g_car->update(dt);
    g_robot->update(dt);
    g_solar->update(dt);
    g_mobile->update(dt);

    glutPostRedisplay();
}
