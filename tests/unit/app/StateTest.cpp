// resetState against the global state as the process had it before any test ran.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/State.h"
#include "tests/unit/app/ViewerFixture.h"

namespace {

void put(std::ostream& out, const char* name, const float* values, int count) {
    out << name;
    for (int i = 0; i < count; ++i) out << ' ' << values[i];
    out << '\n';
}

// Every global of the viewer, one per line.
std::string describeState() {
    std::ostringstream out;
    out.precision(9);
    for (const velaro::Shader& shader : g_shaders)
        out << "g_shaders " << shader.id << ' ' << shader.type << ' ' << shader.compiled << ' '
            << (shader.source != nullptr) << '\n';
    out << "g_program " << g_program.id << ' ' << g_program.linked << '\n';
    out << "g_camera " << g_camera.mode << '\n';
    put(out, "g_camera.position", glm::value_ptr(g_camera.position), 3);
    put(out, "g_camera.right", glm::value_ptr(g_camera.right), 3);
    put(out, "g_camera.up", glm::value_ptr(g_camera.up), 3);
    put(out, "g_camera.look", glm::value_ptr(g_camera.look), 3);
    put(out, "g_camera.viewMatrix", glm::value_ptr(g_camera.viewMatrix), 16);
    put(out, "g_eye", glm::value_ptr(g_eye), 3);
    put(out, "g_center", glm::value_ptr(g_center), 3);
    put(out, "g_up", glm::value_ptr(g_up), 3);
    out << "g_fovy " << g_fovy << "\ng_aspect " << g_aspect << "\ng_znear " << g_znear
        << "\ng_zfar " << g_zfar << '\n';
    put(out, "g_projection", glm::value_ptr(g_projection), 16);
    put(out, "g_view", glm::value_ptr(g_view), 16);
    put(out, "g_model", glm::value_ptr(g_model), 16);
    put(out, "g_mvp", glm::value_ptr(g_mvp), 16);
    put(out, "g_world", glm::value_ptr(g_world), 16);
    put(out, "g_spin", glm::value_ptr(g_spin), 16);
    out << "g_angle " << g_angle << "\ng_currenttime " << g_currenttime << "\ng_previoustime "
        << g_previoustime << "\ng_deltatime " << g_deltatime << '\n';
    out << "g_shapes " << g_shapes.size() << ' ' << g_shapes.capacity() << '\n';
    out << "g_car " << g_car << "\ng_robot " << g_robot << "\ng_solar " << g_solar << "\ng_mobile "
        << g_mobile << '\n';
    out << "g_geometrymode " << g_geometrymode << "\ng_wireframe " << g_wireframe << '\n';
    return out.str();
}

// Taken before the first test of the process, whatever order the tests run in.
std::string g_beforeTests;

class RememberStateBeforeTests : public testing::Environment {
public:
    void SetUp() override {
        if (g_beforeTests.empty()) g_beforeTests = describeState();
    }
};
testing::Environment* const g_remember =
    testing::AddGlobalTestEnvironment(new RememberStateBeforeTests);

using State = velaro::test::ViewerFixture;

}  // namespace

// The viewer is built, driven through every callback but the quit ones and shut down, then
// reset: every global is as it was before main.
TEST_F(State, ResetGivesBackEveryGlobalAsItWasBeforeMain) {
    testing::internal::CaptureStdout();
    initialize();
    for (int frame = 0; frame < 2; ++frame) {
        idle();
        display();
    }
    keyboard('g', 0, 0);
    keyboard(' ', 0, 0);
    special(GLUT_KEY_F5, 0, 0);
    shutdown();
    testing::internal::GetCapturedStdout();
    g_fovy = g_aspect = g_znear = g_zfar = 2.0f;  // which nothing in velaro changes
    g_eye = g_center = g_up = glm::vec3(2.0f);
    g_world = glm::mat4(2.0f);
    ASSERT_NE(describeState(), g_beforeTests);

    resetState();
    EXPECT_EQ(describeState(), g_beforeTests);
}
