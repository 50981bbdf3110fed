/*
 * Checks each setUniform and setUniformArray overload of ShaderProgram against a program whose
 * vertex stage declares one uniform per type, both single and as an array. Every upload is
 * expected to make a location lookup and then one typed glUniform call, and the values are read
 * back from GL. Uploads that GL rejects, and uploads through an unlinked program, must leave
 * earlier values and the output streams as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;
using velaro::test::GlRecorder;
using velaro::test::uniformFloats;

namespace {

// One uniform of every type the setters take, single and as a two-element array, all read
// by the output so that the compiler keeps them.
const char* kVertexSource =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "uniform float uFloat; uniform float uFloats[2];\n"
    "uniform vec2 uVec2; uniform vec2 uVec2s[2];\n"
    "uniform vec3 uVec3; uniform vec3 uVec3s[2];\n"
    "uniform vec4 uVec4; uniform vec4 uVec4s[2];\n"
    "uniform mat3 uMat3; uniform mat3 uMat3s[2];\n"
    "uniform mat4 uMat4; uniform mat4 uMat4s[2];\n"
    "uniform int uInt; uniform int uInts[2];\n"
    "uniform float uDeclaredFloat;\n"
    "out vec4 sum;\n"
    "void main() {\n"
    "  sum = vec4(uFloat + uFloats[0] + uFloats[1] + uVec2.x + uVec2s[1].y + uVec3.z +\n"
    "             uVec3s[1].x + uVec4.w + uVec4s[1].z + uMat3[1][1] + uMat3s[1][2][2] +\n"
    "             uMat4[3][0] + uMat4s[1][2][1] + float(uInt + uInts[1]) + uDeclaredFloat);\n"
    "  gl_Position = uMat4 * uMat4s[0] * vec4(position, 1.0);\n"
    "}\n";
const char* kFragmentSource =
    "#version 330 core\nin vec4 sum;\nout vec4 color;\nvoid main() { color = sum; }\n";

// SetUp links the program and makes it current, since glUniform calls write to the current
// program.
class Uniforms : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(velaro::test::linkProgram(program, kVertexSource, kFragmentSource));
        program.use();
    }
    // Reads count floats of the named uniform back from GL.
    std::vector<float> read(const char* name, int count) {
        return uniformFloats(program.getId(), name, count);
    }
    ShaderProgram program;
};

// Copies count floats starting at first; used to flatten a glm matrix in its column-major storage.
std::vector<float> floats(const float* first, size_t count) {
    return std::vector<float>(first, first + count);
}

}  // namespace

// Each of the fourteen setters: the GL call it makes and the values GL holds afterwards.
TEST_F(Uniforms, EverySetterReachesItsUniform) {
    const glm::vec2 v2[2] = {{1, 2}, {3, 4}};
    const glm::vec3 v3[2] = {{1, 2, 3}, {4, 5, 6}};
    const glm::vec4 v4[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    glm::mat3 m3[2] = {glm::mat3(2.0f), glm::mat3(3.0f)};
    // An off-diagonal element in column 2, row 0, so that a transposed upload would read back
    // differently.
    m3[1][2][0] = 7.0f;
    const glm::mat4 m4[2] = {glm::translate(glm::mat4(1.0f), {1, 2, 3}),
                             glm::scale(glm::mat4(1.0f), {4, 5, 6})};
    const float f[2] = {0.5f, 1.5f};
    const GLint ints[2] = {7, -3};

    struct Case {
        const char* name;
        std::function<void()> upload;
        const char* glCall;
        const char* readName;
        std::vector<float> expected;
    };
    // Each array case reads back element 1, which holds its value only if the count of 2 was
    // passed through.
    const Case cases[] = {
        {"float array",
         [&] { program.setUniformArray("uFloats", f, 2); },
         "glUniform1fv",
         "uFloats[1]",
         {1.5f}},
        {"float", [&] { program.setUniform("uFloat", 2.5f); }, "glUniform1fv", "uFloat", {2.5f}},
        {"vec2 array",
         [&] { program.setUniformArray("uVec2s", v2, 2); },
         "glUniform2fv",
         "uVec2s[1]",
         {3, 4}},
        {"vec2", [&] { program.setUniform("uVec2", v2[0]); }, "glUniform2fv", "uVec2", {1, 2}},
        {"vec3 array",
         [&] { program.setUniformArray("uVec3s", v3, 2); },
         "glUniform3fv",
         "uVec3s[1]",
         {4, 5, 6}},
        {"vec3", [&] { program.setUniform("uVec3", v3[0]); }, "glUniform3fv", "uVec3", {1, 2, 3}},
        {"vec4 array",
         [&] { program.setUniformArray("uVec4s", v4, 2); },
         "glUniform4fv",
         "uVec4s[1]",
         {5, 6, 7, 8}},
        {"vec4",
         [&] { program.setUniform("uVec4", v4[0]); },
         "glUniform4fv",
         "uVec4",
         {1, 2, 3, 4}},
        {"mat3 array", [&] { program.setUniformArray("uMat3s", m3, 2); }, "glUniformMatrix3fv",
         "uMat3s[1]", floats(glm::value_ptr(m3[1]), 9)},
        {"mat3", [&] { program.setUniform("uMat3", m3[0]); }, "glUniformMatrix3fv", "uMat3",
         floats(glm::value_ptr(m3[0]), 9)},
        {"mat4 array", [&] { program.setUniformArray("uMat4s", m4, 2); }, "glUniformMatrix4fv",
         "uMat4s[1]", floats(glm::value_ptr(m4[1]), 16)},
        // A translation lands in the fourth column: the matrix goes up untransposed.
        {"mat4",
         [&] { program.setUniform("uMat4", m4[0]); },
         "glUniformMatrix4fv",
         "uMat4",
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        {"int array",
         [&] { program.setUniformArray("uInts", ints, 2); },
         "glUniform1iv",
         nullptr,
         {}},
        {"int", [&] { program.setUniform("uInt", 5); }, "glUniform1i", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlRecorder recorder;
        c.upload();
        // Exactly the location lookup and one upload: a float goes up through glUniform1fv even
        // when single, an int through glUniform1i.
        EXPECT_EQ(recorder.functions(),
                  (std::vector<std::string>{"glGetUniformLocation", c.glCall}));
        // The int cases have no name to read as floats; they are checked with uniformInt after the
        // loop.
        if (c.readName) {
            EXPECT_EQ(read(c.readName, static_cast<int>(c.expected.size())), c.expected);
        }
    }
    EXPECT_EQ(velaro::test::uniformInt(program.getId(), "uInts[1]"), -3);
    EXPECT_EQ(velaro::test::uniformInt(program.getId(), "uInt"), 5);
}

TEST_F(Uniforms, UploadsThatGlRejectsChangeNothing) {
    // Known values are set first, so that each rejected upload below can be seen to leave them
    // alone.
    program.setUniform("uDeclaredFloat", 1.25f);
    program.setUniform("uFloat", 4.0f);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    program.setUniform("uDeclaredFloat", 5);     // an int to a float uniform
    program.setUniform("gNoSuchUniform", 3.0f);  // a name nobody declares
    program.setUniformArray("uFloat", static_cast<const float*>(nullptr), 0);  // a count of 0
    // The rejected uploads print nothing to either stream.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(read("uDeclaredFloat", 1), std::vector<float>{1.25f});
    EXPECT_EQ(read("uFloat", 1), std::vector<float>{4.0f});
    // Drains the error flags the rejected calls may have raised, so later tests do not inherit
    // them.
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST(UniformsWithoutAProgram, AnUnlinkedProgramUploadsNothing) {
    ShaderProgram linked;
    ASSERT_TRUE(velaro::test::linkBasicShading(linked));
    linked.use();
    linked.setUniform("gSpecularShininess", 5);

    ShaderProgram unlinked;
    unlinked.create();
    unlinked.use();  // does nothing: the linked program stays current
    unlinked.setUniform("gSpecularShininess", 9);
    // The value 5 surviving shows that the unlinked program's upload of 9 never reached the linked
    // program, which stays current.
    EXPECT_EQ(velaro::test::uniformInt(linked.getId(), "gSpecularShininess"), 5);
    // Drains any GL error left by the calls on the unlinked program.
    while (glGetError() != GL_NO_ERROR) {
    }
}
