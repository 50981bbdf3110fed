/*
 * Tests the viewer's start-up, frame, idle, input and reshape handlers through the globals they
 * share, each test starting from a fresh initialize() in the Viewer fixture. Frames run inside a
 * GlRecorder, so the tests check the order of GL calls and the names and values of the uniforms
 * uploaded. Queries of GL state check what the context holds afterwards. Expected matrices are
 * built with glm or written out row by row. Exits by key or mouse are checked in death tests.
 */
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/App.h"
#include "app/State.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"
#include "tests/unit/app/ViewerFixture.h"

using velaro::test::GlCall;
using velaro::test::GlRecorder;

namespace {

// Each comparison converts to 0 or 1, so the sum counts the calls with that name.
size_t count(const std::vector<GlCall>& calls, const std::string& function) {
    size_t n = 0;
    for (const GlCall& call : calls) n += call.function == function;
    return n;
}

std::vector<float> floats(const glm::mat4& m) {
    // value_ptr walks glm's column-major storage. The result therefore lines up with a recorded
    // upload's values taken from the same matrix.
    return std::vector<float>(glm::value_ptr(m), glm::value_ptr(m) + 16);
}

// A matrix written row by row, as on paper.
glm::mat4 rows(glm::vec4 r0, glm::vec4 r1, glm::vec4 r2, glm::vec4 r3) {
    // glm's mat4 constructor takes columns, so transposing turns the four vectors into rows. For
    // example, a first argument of {1, 0, 0, 7} puts 7 in row 0, column 3, the x of a translation.
    return glm::transpose(glm::mat4(r0, r1, r2, r3));
}

// Every test starts from the viewer's start-up state, built from the shaders in the source
// tree, and leaves none of it to the next.
class Viewer : public velaro::test::ViewerFixture {
protected:
    void SetUp() override {
        // Stops SetUp if the base fixture failed fatally, before initialize runs on a broken
        // state.
        ASSERT_NO_FATAL_FAILURE(ViewerFixture::SetUp());
        // Both streams are captured around initialize, so any text it prints makes start-up fail
        // here.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        initialize();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // ASSERT rather than EXPECT: with output on stderr, the test body would run from a
        // start-up already known to be wrong.
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    // The calls of one frame.
    std::vector<GlCall> frame() {
        // The recorder lives only as long as display(), so only this frame's calls are returned
        // and the hooks are gone before the test goes on.
        GlRecorder recorder;
        display();
        return recorder.calls();
    }

    static const GlCall* upload(const std::vector<GlCall>& calls, const std::string& name) {
        for (const GlCall& call : calls)
            if (call.uniform == name && call.function != "glGetUniformLocation") return &call;
        return nullptr;
    }
};

}  // namespace

TEST_F(Viewer, StartUpBuildsTheProgramProjectionViewAndFixedState) {
    EXPECT_TRUE(g_program.linked);
    EXPECT_TRUE(g_shaders[0].isCompiled());
    EXPECT_TRUE(g_shaders[1].isCompiled());
    EXPECT_FALSE(g_shaders[2].isCompiled());
    // Aspect 1 with near 1 and far 100 is the start-up projection.
    // ReshapeSetsTheViewportAndKeepsTheProjection checks that reshape leaves it unchanged.
    EXPECT_EQ(g_projection, glm::perspective(glm::radians(45.0f), 1.0f, 1.0f, 100.0f));
    EXPECT_EQ(g_view, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -25)));
    EXPECT_EQ(g_shapes.size(), 6u);

    GLint current = 0, depthFunc = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), g_program.getId());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(Viewer, AFrameClearsSetsTheModeUploadsTenUniformsThenDrawsTheMobile) {
    const std::vector<GlCall> calls = frame();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].function, "glClear");
    EXPECT_EQ(calls[0].args[0], 0x4100);
    EXPECT_EQ(calls[1].function, "glPolygonMode");
    EXPECT_EQ(calls[1].args, (std::vector<long long>{GL_FRONT_AND_BACK, GL_LINE}));
    EXPECT_EQ(calls[2].function, "glUseProgram");

    std::vector<std::string> uploads;
    for (const GlCall& call : calls)
        if (call.function.rfind("glUniform", 0) == 0) uploads.push_back(call.uniform);
    // The first ten uploads are the frame's own; later ones come from drawing the mobile.
    const std::vector<std::string> frameUploads(uploads.begin(), uploads.begin() + 10);
    EXPECT_EQ(frameUploads, (std::vector<std::string>{
                                "gMVP", "gProjection", "gView", "gModel", "gEyePosition",
                                "gLightPosition", "gMaterialAmbientColor", "gMaterialDiffuseColor",
                                "gMaterialSpecularColor", "gSpecularShininess"}));

    // The values of the frame's own uploads (the mobile's come after them).
    EXPECT_EQ(upload(calls, "gMVP")->values, floats(g_projection * g_view * g_spin));
    EXPECT_EQ(upload(calls, "gView")->values,
              floats(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -25))));
    EXPECT_EQ(upload(calls, "gEyePosition")->values, (std::vector<float>{0, 0, 25}));
    EXPECT_EQ(upload(calls, "gLightPosition")->values, (std::vector<float>{4, 4, 4}));
    EXPECT_EQ(upload(calls, "gMaterialAmbientColor")->values,
              (std::vector<float>{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(upload(calls, "gMaterialDiffuseColor")->values, (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(upload(calls, "gMaterialSpecularColor")->values, (std::vector<float>{1, 1, 1, 1}));
    const GlCall* shininess = upload(calls, "gSpecularShininess");
    EXPECT_EQ(shininess->function, "glUniform1i");  // an int, never a float
    EXPECT_EQ(shininess->args.back(), 5);

    // The mobile follows, then the frame unbinds and disables attribute 0.
    EXPECT_EQ(count(calls, "glDrawArrays"), 8u);
    // n counts all recorded calls, so n - 2 and n - 1 are the frame's last two calls.
    const size_t n = calls.size();
    EXPECT_EQ(calls[n - 2].function, "glBindVertexArray");
    EXPECT_EQ(calls[n - 2].args[0], 0);
    EXPECT_EQ(calls[n - 1].function, "glDisableVertexAttribArray");
    EXPECT_EQ(calls[n - 1].args[0], 0);
}

// Two idle calls from 29.8 degrees turn the spin to 30 degrees, where every matrix can be
// written out with c = cos 30 and s = sin 30; the camera is where start-up put it.
TEST_F(Viewer, AfterIdleEachOfTheTenFrameUploadsHoldsItsValue) {
    // Each idle call adds 0.1 degree, as IdleAdvancesTheSpinPerCallAndHandsTheStepToTheModels
    // shows with 0.3 after three calls. 29.8 + 0.1 + 0.1 gives 30.
    g_angle = 29.8f;
    idle();
    idle();
    const std::vector<GlCall> calls = frame();

    const float c = std::sqrt(3.0f) / 2, s = 0.5f;
    const float f = 1 + std::sqrt(2.0f);                   // 1 / tan 22.5: a 45 degree view
    const float a = -101.0f / 99.0f, b = -200.0f / 99.0f;  // depth terms of near 1, far 100
    // T(1, 0, 0) · Rx(30) · Ry(30)
    const glm::mat4 spin =
        rows({c, 0, s, 1}, {s * s, c, -s * c, 0}, {-s * c, s, c * c, 0}, {0, 0, 0, 1});
    const glm::mat4 projection = rows({f, 0, 0, 0}, {0, f, 0, 0}, {0, 0, a, b}, {0, 0, -1, 0});
    const glm::mat4 view = rows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -25}, {0, 0, 0, 1});
    // projection · view · spin, multiplied out on paper
    const glm::mat4 mvp = rows({f * c, 0, f * s, f}, {f * s * s, f * c, -f * s * c, 0},
                               {-a * s * c, a * s, a * c * c, b - 25 * a}, {s * c, -s, -c * c, 25});

    struct Upload {
        const char* name;
        const char* function;
        std::vector<float> values;
    };
    // Order matters here: entry i is compared with the i-th recorded upload.
    const Upload expected[] = {
        {"gMVP", "glUniformMatrix4fv", floats(mvp)},
        {"gProjection", "glUniformMatrix4fv", floats(projection)},
        {"gView", "glUniformMatrix4fv", floats(view)},
        {"gModel", "glUniformMatrix4fv", floats(spin)},
        {"gEyePosition", "glUniform3fv", {0, 0, 25}},
        {"gLightPosition", "glUniform3fv", {4, 4, 4}},
        {"gMaterialAmbientColor", "glUniform4fv", {0.2f, 0.2f, 0.2f, 1}},
        {"gMaterialDiffuseColor", "glUniform4fv", {0, 0, 0, 1}},
        {"gMaterialSpecularColor", "glUniform4fv", {1, 1, 1, 1}},
        {"gSpecularShininess", "glUniform1i", {}},  // its 5 travels as an argument
    };
    std::vector<GlCall> uploads;
    for (const GlCall& call : calls)
        if (call.function.rfind("glUniform", 0) == 0) uploads.push_back(call);
    ASSERT_GE(uploads.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(uploads[i].uniform, expected[i].name);
        EXPECT_EQ(uploads[i].function, expected[i].function);
        // ASSERT ends this case before values are indexed past the shorter vector. The
        // gSpecularShininess row expects no values.
        ASSERT_EQ(uploads[i].values.size(), expected[i].values.size());
        for (size_t k = 0; k < expected[i].values.size(); ++k)
            EXPECT_NEAR(uploads[i].values[k], expected[i].values[k], 1e-5f) << k;
    }
    // uploads[9] is gSpecularShininess, whose 5 is the last argument of glUniform1i.
    EXPECT_EQ(uploads[9].args.back(), 5);
}

TEST_F(Viewer, TheDiffuseColourComesFromTheShapeTheModeSelects) {
    // Modes 0 to 4 all give the default black diffuse. Colouring shape 2 red then shows that mode
    // 2 takes its colour from that shape.
    for (int mode = 0; mode < 5; ++mode) {
        g_geometrymode = mode;
        EXPECT_EQ(upload(frame(), "gMaterialDiffuseColor")->values,
                  (std::vector<float>{0, 0, 0, 1}));
    }
    g_shapes[2]->setColor({1, 0, 0});
    g_geometrymode = 2;
    EXPECT_EQ(upload(frame(), "gMaterialDiffuseColor")->values, (std::vector<float>{1, 0, 0, 1}));
}

TEST_F(Viewer, SpaceTogglesOutlinesAndFill) {
    const GLenum expected[] = {GL_FILL, GL_LINE, GL_FILL};
    // Space must leave the geometry mode alone, so it is remembered and compared after each press.
    const int geometryMode = g_geometrymode;
    // Start-up draws outlines, as the frame test's GL_LINE shows, so three presses give fill, then
    // line, then fill.
    for (GLenum mode : expected) {
        testing::internal::CaptureStdout();
        keyboard(' ', 0, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // only "g" prints
        EXPECT_EQ(g_wireframe, mode == GL_LINE);
        EXPECT_EQ(g_geometrymode, geometryMode);
        const std::vector<GlCall> calls = frame();
        // calls[1] is the frame's glPolygonMode, as
        // AFrameClearsSetsTheModeUploadsTenUniformsThenDrawsTheMobile checks.
        EXPECT_EQ(calls[1].args, (std::vector<long long>{GL_FRONT_AND_BACK, mode}));
    }
}

TEST_F(Viewer, IdleAdvancesTheSpinPerCallAndHandsTheStepToTheModels) {
    // Three calls at 0.1 degree each give 0.3.
    for (int call = 1; call <= 3; ++call) idle();
    EXPECT_NEAR(g_angle, 0.3f, 1e-6f);
    // glm::rotate post-multiplies, so the expected spin is T(1, 0, 0) · Rx · Ry with the same
    // angle for both rotations.
    glm::mat4 spin = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0));
    spin = glm::rotate(spin, glm::radians(g_angle), glm::vec3(1, 0, 0));
    spin = glm::rotate(spin, glm::radians(g_angle), glm::vec3(0, 1, 0));
    EXPECT_EQ(g_spin, spin);

    // The first step counts from the library's start; the next ones between calls.
    EXPECT_EQ(g_previoustime, g_currenttime);
    const int before = g_previoustime;  // when the last call read the clock
    // GLUT_ELAPSED_TIME counts milliseconds, so a 30 ms sleep makes the next step at least 30.
    usleep(30000);
    const float solarSpin = g_solar->sunSpin;
    idle();
    EXPECT_GE(g_deltatime, 30);
    // The step cannot exceed the clock now minus the previous reading; the 1 added leaves room for
    // a millisecond tick.
    EXPECT_LE(g_deltatime, glutGet(GLUT_ELAPSED_TIME) - before + 1);
    // The sun turns 0.01 per millisecond of step, so a 30 ms step adds 0.3.
    EXPECT_FLOAT_EQ(g_solar->sunSpin, solarSpin + static_cast<float>(g_deltatime) * 0.01f);
}

// The mobile is updated by every idle call: the first one hangs its solids below the rods,
// and once it animates it turns at 18 degrees a second, clockwise seen from above.
TEST_F(Viewer, IdleAdvancesTheMobile) {
    EXPECT_EQ(g_mobile->childTransforms[0], glm::mat4(1.0f));  // not yet updated
    idle();
    EXPECT_EQ(g_mobile->angle, 0.0f);  // start-up leaves it still
    // Column 3 of a glm matrix holds its translation.
    EXPECT_EQ(g_mobile->childTransforms[0][3], glm::vec4(-4, -3, 4, 1));  // the cube's place

    g_mobile->animating = true;
    usleep(30000);
    idle();
    ASSERT_GE(g_deltatime, 30);
    // 18 degrees a second is 0.018 a millisecond, negative for clockwise seen from above. A 30 ms
    // step gives -0.54 degrees.
    const float degrees = -0.018f * static_cast<float>(g_deltatime);
    EXPECT_NEAR(g_mobile->angle, degrees, 1e-4f);
    const float radians = degrees * 3.14159265f / 180;
    // A w of 0 drops the translation, leaving the turned x axis. A rotation about y puts cos in x
    // and -sin in z.
    const glm::vec4 turnedX = g_mobile->transform * glm::vec4(1, 0, 0, 0);  // about y
    EXPECT_NEAR(turnedX.x, std::cos(radians), 1e-5f);
    EXPECT_NEAR(turnedX.y, 0.0f, 1e-5f);
    EXPECT_NEAR(turnedX.z, -std::sin(radians), 1e-5f);
}

TEST_F(Viewer, GCyclesTheGeometryModeAndPrintsIt) {
    testing::internal::CaptureStdout();
    // Six presses from mode 0 print 1, 2, 3, 4, 0, 1: the mode wraps to 0 after 4.
    for (int i = 0; i < 6; ++i) keyboard('g', 0, 0);
    keyboard('G', 0, 0);  // upper case is any other key
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "g_geometrymode=1\ng_geometrymode=2\ng_geometrymode=3\n"
              "g_geometrymode=4\ng_geometrymode=0\ng_geometrymode=1\n");
    EXPECT_EQ(g_geometrymode, 1);
    EXPECT_TRUE(g_wireframe);
}

using ViewerDeathTest = Viewer;

TEST_F(ViewerDeathTest, QuitKeysAndTheRightButtonExitWithZeroAndNoShutdown) {
    // The threadsafe style re-executes the test binary for the child and runs only this test up to
    // the statement, instead of forking the current process.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (unsigned char key : {static_cast<unsigned char>(27), static_cast<unsigned char>('q'),
                              static_cast<unsigned char>('Q')}) {
        // ExitGuard leaves death-test children alone, so exit's status 0 reaches EXPECT_EXIT. In
        // the parent the same exit would end the run with status 1.
        EXPECT_EXIT(keyboard(key, 0, 0), testing::ExitedWithCode(0), "");
    }
    EXPECT_EXIT(mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10), testing::ExitedWithCode(0), "");
}

TEST_F(Viewer, OtherButtonsAndTheRightReleaseDoNothing) {
    GlRecorder recorder;
    // None of these calls may reach a recorded GL entry, so the recorder must stay empty.
    mouse(GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0);
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0);
    motion(3, 4);
    EXPECT_TRUE(recorder.calls().empty());
}

// Every special key, from the start-up camera: where the eye goes and where it looks.
TEST_F(Viewer, SpecialKeysMoveAndTurnTheCamera) {
    struct Case {
        int key;
        glm::vec3 position;
        glm::vec3 look;
        glm::vec3 up;
    };
    // Turns step 2.5 degrees and moves step 0.5 units from the start-up camera at z 25.
    const float c = std::cos(glm::radians(2.5f)), s = std::sin(glm::radians(2.5f));
    const Case cases[] = {
        {GLUT_KEY_F1, {0.5f, 0, 25}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_F2, {-0.5f, 0, 25}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_F3, {0, 0.5f, 25}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_F4, {0, -0.5f, 25}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_F5, {0, 0, 24.5f}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_F6, {0, 0, 25.5f}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_F7, {0, 0, 25}, {s, 0, c}, {0, 1, 0}},
        {GLUT_KEY_F8, {0, 0, 25}, {-s, 0, c}, {0, 1, 0}},
        {GLUT_KEY_F9, {0, 0, 25}, {0, -s, c}, {0, c, s}},
        {GLUT_KEY_F10, {0, 0, 25}, {0, s, c}, {0, c, -s}},
        {GLUT_KEY_HOME, {0, 0, 25}, {0, 0, 1}, {-s, c, 0}},
        {GLUT_KEY_END, {0, 0, 25}, {0, 0, 1}, {s, c, 0}},
        {GLUT_KEY_LEFT, {0, 0, 25}, {s, 0, c}, {0, 1, 0}},
        {GLUT_KEY_RIGHT, {0, 0, 25}, {-s, 0, c}, {0, 1, 0}},
        {GLUT_KEY_UP, {0, 0, 24.5f}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_DOWN, {0, 0, 25.5f}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_F11, {0, 0, 25}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_PAGE_UP, {0, 0, 25}, {0, 0, 1}, {0, 1, 0}},
        {GLUT_KEY_INSERT, {0, 0, 25}, {0, 0, 1}, {0, 1, 0}},
    };
    const velaro::Camera startup = g_camera;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        // Every case starts from the start-up camera, so the effects of keys do not add up.
        g_camera = startup;
        special(k.key, 0, 0);
        // The view matrix is computed, as a frame would, before the camera's vectors are compared.
        g_camera.computeViewMatrix();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(g_camera.position[i], k.position[i], 1e-5f);
            EXPECT_NEAR(g_camera.look[i], k.look[i], 1e-5f);
            EXPECT_NEAR(g_camera.up[i], k.up[i], 1e-5f);
        }
    }
}

TEST_F(Viewer, F5ShowsInTheNextFramesViewAndEye) {
    special(GLUT_KEY_F5, 0, 0);
    const std::vector<GlCall> calls = frame();
    // F5 moved the eye from 25 to 24.5, so the view becomes a translation by -24.5 along z.
    EXPECT_EQ(upload(calls, "gEyePosition")->values, (std::vector<float>{0, 0, 24.5f}));
    EXPECT_EQ(upload(calls, "gView")->values,
              floats(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -24.5f))));
}

TEST_F(Viewer, ReshapeSetsTheViewportAndKeepsTheProjection) {
    const glm::mat4 projection = g_projection;
    // A zero height is included. An unchanged projection then shows reshape does not recompute it
    // from the aspect ratio.
    for (auto size : {std::pair<int, int>{800, 400}, {300, 0}}) {
        GlRecorder recorder;
        reshape(size.first, size.second);
        // Exactly one recorded call: reshape makes no other hooked GL call.
        EXPECT_EQ(recorder.functions(), std::vector<std::string>{"glViewport"});
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4),
                  (std::vector<GLint>{0, 0, size.first, size.second}));
        EXPECT_EQ(g_projection, projection);
    }
}
