// The gallery's scenes as the frame draws them: every scene of the table gets the frame's
// uniforms, reaches GL with a draw and uses its own shader pair, and rewinding replays it;
// the frame's own calls in order; the path line's points on the curve.
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "gallery/Frame.h"
#include "gallery/PathLine.h"
#include "gallery/SceneTable.h"
#include "gallery/SceneTime.h"
#include "shading/FrameConventions.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"
#include "tests/unit/gallery/ScenePictures.h"

using namespace velaro;
using velaro::test::GlCall;
using velaro::test::GlRecorder;
using velaro::test::uniformFloats;

namespace {

constexpr float kTolerance = 1e-4f;

// perspective(45 degrees, aspect 1, near 1, far 100) by columns: 1 / tan(22.5 degrees) on
// the diagonal, -(far + near) / (far - near) and -2 far near / (far - near) for depth.
const glm::mat4 kProjection(glm::vec4(2.4142136f, 0, 0, 0), glm::vec4(0, 2.4142136f, 0, 0),
                            glm::vec4(0, 0, -101.0f / 99.0f, -1),
                            glm::vec4(0, 0, -200.0f / 99.0f, 0));

testing::AssertionResult near(const std::vector<float>& actual,
                              const std::vector<float>& expected) {
    if (actual.size() != expected.size())
        return testing::AssertionFailure()
               << actual.size() << " values, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(actual[i] - expected[i]) > kTolerance * (1.0f + std::fabs(expected[i])))
            return testing::AssertionFailure()
                   << "value " << i << " is " << actual[i] << ", expected " << expected[i];
    return testing::AssertionSuccess();
}

std::vector<float> values(const glm::mat4& m) {
    return std::vector<float>(glm::value_ptr(m), glm::value_ptr(m) + 16);
}
std::vector<float> values(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

struct SceneRow {
    const char* name;
    ShaderPair shaders;
    bool hasJoints;
};

const SceneRow kScenes[kSceneCount] = {
    {"mobile", ShaderPair::kBasic, false},   {"car", ShaderPair::kBasic, false},
    {"robot", ShaderPair::kBasic, true},     {"solar", ShaderPair::kBasic, false},
    {"triangle", ShaderPair::kBasic, false}, {"circle", ShaderPair::kBasic, false},
    {"quad", ShaderPair::kBasic, false},     {"cube", ShaderPair::kBasic, false},
    {"sphere", ShaderPair::kBasic, false},   {"cylinder", ShaderPair::kBasic, false},
    {"torus", ShaderPair::kBasic, false},    {"parallelepiped", ShaderPair::kBasic, false},
    {"sa", ShaderPair::kBasic, false},       {"lights", ShaderPair::kLight, false},
};

class Scenes : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programs.linked()); }
    velaro::test::GalleryPrograms programs;
};

}  // namespace

TEST_F(Scenes, TableListsTheScenesInKeyOrder) {
    for (int i = 0; i < kSceneCount; ++i) EXPECT_STREQ(sceneName(i), kScenes[i].name);
}

// The view looks from the scene's eye at its centre, upright: the eye goes to the origin,
// the centre straight ahead on -z, and world up stays in the picture's vertical plane.
TEST_F(Scenes, EachSceneDrawsWithTheFrameUniformsAndItsOwnShaders) {
    Camera camera(Camera::kFlyMode);
    for (const SceneRow& row : kScenes) {
        SCOPED_TRACE(row.name);
        velaro::test::ScenePtr scene = velaro::test::makeScene(row.name);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->shaders(), row.shaders);
        ShaderProgram& program =
            row.shaders == ShaderPair::kLight ? programs.light : programs.basic;

        frameScene(camera, *scene);
        GlRecorder recorder;
        drawFrame(*scene, program, frameProjection(1.0f), camera, false);

        const std::vector<GlCall> uses = recorder.named("glUseProgram");
        ASSERT_FALSE(uses.empty());
        for (const GlCall& use : uses) EXPECT_EQ(use.args[0], program.getId());
        int drawn = 0;
        for (const GlCall& draw : recorder.named("glDrawArrays")) drawn += draw.args[2] > 0;
        EXPECT_GT(drawn, 0);

        const GLuint id = program.getId();
        EXPECT_TRUE(near(uniformFloats(id, "gProjection", 16), values(kProjection)));
        EXPECT_TRUE(near(uniformFloats(id, "gEyePosition", 3), values(scene->eye)));
        const std::vector<float> view = uniformFloats(id, "gView", 16);
        const glm::mat4 v = glm::make_mat4(view.data());
        const float distance = glm::length(scene->center - scene->eye);
        EXPECT_TRUE(near(values(glm::vec3(v * glm::vec4(scene->eye, 1))), {0, 0, 0}));
        EXPECT_TRUE(near(values(glm::vec3(v * glm::vec4(scene->center, 1))), {0, 0, -distance}));
        const glm::vec3 up = glm::vec3(v * glm::vec4(0, 1, 0, 0));
        EXPECT_NEAR(up.x, 0.0f, kTolerance);
        EXPECT_GT(up.y, 0.0f);
        // No shader reads gMVP, so GL keeps no value of it: the upload itself is checked.
        const std::vector<GlCall> matrices = recorder.named("glUniformMatrix4fv");
        ASSERT_FALSE(matrices.empty());
        EXPECT_EQ(matrices[0].uniform, "gMVP");
        EXPECT_TRUE(near(matrices[0].values, values(kProjection * v)));
        EXPECT_EQ(scene->turnJoint(Joint::kBase, 10.0f), row.hasJoints);
    }
}

// Seeking back rewinds and plays forward again: the pictures are those of a fresh scene,
// also right at time 0, where nothing plays after the rewind. The seek back starts past
// 4 s, where the car has turned round: a rewound car drives off as a fresh one does.
TEST_F(Scenes, SeekingBackGivesTheFreshScenesPictures) {
    velaro::test::Offscreen target(48);
    ASSERT_TRUE(target.complete());
    for (const SceneRow& row : kScenes) {
        SCOPED_TRACE(row.name);
        velaro::test::ScenePtr fresh = velaro::test::makeScene(row.name);
        velaro::test::ScenePtr played = velaro::test::makeScene(row.name);
        ASSERT_TRUE(fresh && played);
        ShaderProgram& program = programs.programFor(*fresh);
        const velaro::test::Picture atStart = target.render(*fresh, program);
        seekScene(*fresh, 0, 2510);
        const velaro::test::Picture later = target.render(*fresh, program);

        seekScene(*played, 0, 5000);
        seekScene(*played, 5000, 2510);
        EXPECT_EQ(target.render(*played, program).rgb, later.rgb) << "at 2510 ms";
        seekScene(*played, 2510, 0);
        EXPECT_EQ(target.render(*played, program).rgb, atStart.rgb) << "at 0 ms";
    }
}

// Clear, polygon mode, the program, the ten uniforms in velaro's order with the scene's
// colour as diffuse, the scene's draw, then the vertex array unbound and attribute 0 off.
TEST_F(Scenes, FrameClearsUploadsDrawsAndUnbinds) {
    velaro::test::ScenePtr scene = velaro::test::makeScene("triangle");
    ASSERT_TRUE(scene);
    Camera camera(Camera::kFlyMode);
    frameScene(camera, *scene);
    for (bool wireframe : {true, false}) {
        SCOPED_TRACE(wireframe ? "outlines" : "filled");
        GlRecorder recorder;
        drawFrame(*scene, programs.basic, kProjection, camera, wireframe);
        std::vector<GlCall> calls;
        for (const GlCall& call : recorder.calls())
            if (call.function != "glGetUniformLocation") calls.push_back(call);
        const std::vector<std::string> expected = {"glClear",
                                                   "glPolygonMode",
                                                   "glUseProgram",
                                                   "glUniformMatrix4fv",
                                                   "glUniformMatrix4fv",
                                                   "glUniformMatrix4fv",
                                                   "glUniformMatrix4fv",
                                                   "glUniform3fv",
                                                   "glUniform3fv",
                                                   "glUniform4fv",
                                                   "glUniform4fv",
                                                   "glUniform4fv",
                                                   "glUniform1i",
                                                   "glBindVertexArray",
                                                   "glDrawArrays",
                                                   "glBindVertexArray",
                                                   "glDisableVertexAttribArray"};
        std::vector<std::string> functions(calls.size());
        for (size_t i = 0; i < calls.size(); ++i) functions[i] = calls[i].function;
        ASSERT_EQ(functions, expected);

        EXPECT_EQ(calls[0].args,
                  (std::vector<long long>{GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}));
        EXPECT_EQ(calls[1].args,
                  (std::vector<long long>{GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL}));
        EXPECT_EQ(calls[2].args[0], programs.basic.getId());
        const std::vector<std::string> uniforms = {"gMVP",
                                                   "gProjection",
                                                   "gView",
                                                   "gModel",
                                                   "gEyePosition",
                                                   "gLightPosition",
                                                   "gMaterialAmbientColor",
                                                   "gMaterialDiffuseColor",
                                                   "gMaterialSpecularColor",
                                                   "gSpecularShininess"};
        for (size_t i = 0; i < uniforms.size(); ++i) EXPECT_EQ(calls[3 + i].uniform, uniforms[i]);
        EXPECT_TRUE(near(calls[4].values, values(kProjection)));
        EXPECT_TRUE(near(calls[6].values, values(glm::mat4(1.0f))));
        EXPECT_TRUE(near(calls[7].values, values(scene->eye)));
        EXPECT_TRUE(near(calls[10].values, {0.9f, 0.5f, 0.1f, 1.0f}));  // the triangle's orange
        EXPECT_EQ(calls[14].args, (std::vector<long long>{GL_TRIANGLES, 0, 3}));
        EXPECT_EQ(calls[15].args, (std::vector<long long>{0}));
        EXPECT_EQ(calls[16].args, (std::vector<long long>{0}));
    }
}

// Six samples of the glyph's path land on the times 0, 1000, ... 6000 ms, whose points were
// worked out by hand from the key frames; the four key frames follow as points. All normals
// are zero. The path handed over stays where it was.
TEST(PathLine, HoldsPointsOnTheCurveThenTheKeyFrames) {
    KeyFramePath path({{{0, 0, 0}, 0}, {{1, 1, 0}, 2000}, {{-1, 2, 0}, 4000}, {{2, 3, 0}, 6000}},
                      true);
    path.evaluate(1000);
    GLuint buffer = 0;
    {
        GlRecorder recorder;
        PathLine line(path, 6);
        const std::vector<GlCall> made = recorder.named("glGenBuffers");
        ASSERT_EQ(made.size(), 1u);
        buffer = static_cast<GLuint>(made[0].args[1]);
        const std::vector<unsigned char> bytes = velaro::test::readBuffer(buffer);
        ASSERT_EQ(bytes.size(), 11 * sizeof(VertexPN));
        std::vector<VertexPN> vertices(11);
        std::memcpy(vertices.data(), bytes.data(), bytes.size());
        const glm::vec3 expected[11] = {{0, 0, 0},  {11.0f / 16, 5.0f / 16, 0},
                                        {1, 1, 0},  {-0.125f, 1.5f, 0},
                                        {-1, 2, 0}, {7.0f / 16, 43.0f / 16, 0},
                                        {2, 3, 0},  // the curve
                                        {0, 0, 0},  {1, 1, 0},
                                        {-1, 2, 0}, {2, 3, 0}};  // the keys
        for (size_t i = 0; i < 11; ++i) {
            EXPECT_TRUE(near(values(vertices[i].position), values(expected[i]))) << "vertex " << i;
            EXPECT_EQ(vertices[i].normal, glm::vec3(0.0f)) << "vertex " << i;
        }
        EXPECT_EQ(path.getCurrentPosition(), glm::vec3(11.0f / 16, 5.0f / 16, 0));

        recorder.clear();
        line.draw();
        const std::vector<GlCall> draws = recorder.named("glDrawArrays");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].args, (std::vector<long long>{GL_LINE_STRIP, 0, 7}));
        EXPECT_EQ(draws[1].args, (std::vector<long long>{GL_POINTS, 7, 4}));
        glBindVertexArray(0);
    }
    EXPECT_FALSE(glIsBuffer(buffer));  // gone with the line
}

// The key frames' dots are 6 pixels across in a picture 512 pixels high and keep that share
// of its height, rounded, but never vanish: at 17 pixels they would otherwise cover the glyph.
TEST(PathLine, KeyDotsFollowThePicturesHeight) {
    const PathLine line(KeyFramePath({{{0, 0, 0}, 0}, {{1, 1, 0}, 1000}}, false), 4);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    struct Row {
        int height;    // pixels
        float pixels;  // the dots' side
    };
    for (const Row row : {Row{512, 6.0f}, Row{1024, 12.0f}, Row{256, 3.0f}, Row{300, 4.0f},
                          Row{128, 2.0f}, Row{100, 1.0f}, Row{17, 1.0f}, Row{1, 1.0f}}) {
        glViewport(0, 0, 64, row.height);
        line.draw();
        GLfloat size = 0.0f;
        glGetFloatv(GL_POINT_SIZE, &size);
        EXPECT_EQ(size, row.pixels) << row.height << " pixels high";
    }
    glBindVertexArray(0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
