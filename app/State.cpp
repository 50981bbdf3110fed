/*
 * Gives each global of State.h its value before main, and resetState writes those same values
 * back. The two lists must agree line for line: a global added or changed in one and not the other
 * makes a rebuilt viewer start from state that a fresh process never has.
 */
#include "app/State.h"

#include "shading/FrameConventions.h"

velaro::Shader g_shaders[4];
velaro::ShaderProgram g_program;
velaro::Camera g_camera(velaro::Camera::kFlyMode);

glm::vec3 g_eye(0.0f, 0.0f, 25.0f);
glm::vec3 g_center(0.0f, 0.0f, 0.0f);
glm::vec3 g_up(0.0f, 1.0f, 0.0f);
// These four are read once, by initialize, to build the projection; changing them later alters
// nothing on screen.
float g_fovy = velaro::kFrameFovy;  // degrees
float g_aspect = 1.0f;
float g_znear = velaro::kFrameZNear;
float g_zfar = velaro::kFrameZFar;

glm::mat4 g_projection(1.0f);
glm::mat4 g_view(1.0f);
glm::mat4 g_model(1.0f);
glm::mat4 g_mvp(1.0f);
glm::mat4 g_world(1.0f);
glm::mat4 g_spin(1.0f);

float g_angle = 0.0f;        // degrees
int32_t g_currenttime = 0;   // ms
int32_t g_previoustime = 0;  // ms
int32_t g_deltatime = 0;     // ms

ShapeList g_shapes;
velaro::SimpleCar* g_car = nullptr;
velaro::SimpleRobot* g_robot = nullptr;
velaro::SimpleSolar* g_solar = nullptr;
velaro::SimpleMobile* g_mobile = nullptr;

// Index 0 selects the quad, the first shape that initialize adds.
int32_t g_geometrymode = 0;
bool g_wireframe = true;

void resetState() {
    for (velaro::Shader& shader : g_shaders) shader = velaro::Shader();
    g_program = velaro::ShaderProgram();
    g_camera = velaro::Camera(velaro::Camera::kFlyMode);

    g_eye = glm::vec3(0.0f, 0.0f, 25.0f);
    g_center = glm::vec3(0.0f, 0.0f, 0.0f);
    g_up = glm::vec3(0.0f, 1.0f, 0.0f);
    g_fovy = velaro::kFrameFovy;  // degrees
    g_aspect = 1.0f;
    g_znear = velaro::kFrameZNear;
    g_zfar = velaro::kFrameZFar;

    g_projection = glm::mat4(1.0f);
    g_view = glm::mat4(1.0f);
    g_model = glm::mat4(1.0f);
    g_mvp = glm::mat4(1.0f);
    g_world = glm::mat4(1.0f);
    g_spin = glm::mat4(1.0f);

    g_angle = 0.0f;      // degrees
    g_currenttime = 0;   // ms
    g_previoustime = 0;  // ms
    g_deltatime = 0;     // ms

    g_shapes = ShapeList();
    g_car = nullptr;
    g_robot = nullptr;
    g_solar = nullptr;
    g_mobile = nullptr;

    g_geometrymode = 0;
    g_wireframe = true;
}
