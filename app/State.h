#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "camera/Camera.h"
#include "geometry/GeometryPositionNormal.h"
#include "models/SimpleCar.h"
#include "models/SimpleMobile.h"
#include "models/SimpleRobot.h"
#include "models/SimpleSolar.h"
#include "shading/Shader.h"
#include "shading/ShaderProgram.h"

// Everything the viewer keeps, built before main and read and changed by the callbacks.

// The shape list owns its shapes only through shutdown; at process end the run-time frees
// just the pointer storage, never the shapes.
using ShapeList = std::vector<velaro::GeometryPositionNormal*>;

extern velaro::Shader g_shaders[4];  // 0 vertex, 1 fragment; 2 and 3 stay unused
extern velaro::ShaderProgram g_program;
extern velaro::Camera g_camera;

extern glm::vec3 g_eye;
extern glm::vec3 g_center;
extern glm::vec3 g_up;
extern float g_fovy;  // degrees
extern float g_aspect;
extern float g_znear;
extern float g_zfar;

extern glm::mat4 g_projection;
extern glm::mat4 g_view;
extern glm::mat4 g_model;
extern glm::mat4 g_mvp;
extern glm::mat4 g_world;  // the mobile's parent matrix: always the identity
extern glm::mat4 g_spin;

extern float g_angle;           // degrees, grows without bound
extern int32_t g_currenttime;   // ms since the windowing library started
extern int32_t g_previoustime;  // ms
extern int32_t g_deltatime;     // ms since the previous idle call

extern ShapeList g_shapes;
extern velaro::SimpleCar* g_car;
extern velaro::SimpleRobot* g_robot;
extern velaro::SimpleSolar* g_solar;
extern velaro::SimpleMobile* g_mobile;

extern int32_t g_geometrymode;  // 0 to 4: selects the shape whose colour the frame sends
extern bool g_wireframe;        // outlines while true

// Puts every global above back to its value before main, so that tests can build the viewer
// again in the same process; velaro itself never calls it. Call it after shutdown: the
// shapes and models are forgotten here, not deleted, and no GL object is touched.
void resetState();
