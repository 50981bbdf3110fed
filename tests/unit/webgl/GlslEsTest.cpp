/*
 * Checks toGlslEs, which turns a desktop GLSL source into GLSL ES by rewriting its first #version
 * line to 300 es, adding a default float precision when none follows, and adding a #line directive
 * so that the compiler reports the file's own line numbers. It also checks withPointSize, which
 * wraps a GLSL ES 3.00 file's main so that gl_PointSize is set. The results are compared as text,
 * then compiled from the repository's shaders, and finally drawn into an offscreen framebuffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/web/GlslEs.h"
#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"

using velaro::toGlslEs;
using velaro::withPointSize;

namespace {

struct GlslEsCase {
    const char* what;
    const char* source;
    const char* expected;
};

const GlslEsCase kCases[] = {
    {"the repo's form", "#version 330 core\nin vec3 p;\n",
     "#version 300 es\nprecision highp float;\n#line 2\nin vec3 p;\n"},
    {"comments and blank lines before the version line",
     "// a shader\n\n/* two\n lines */\n  #version 330 core\nvoid main() {}\n",
     "// a shader\n\n/* two\n lines */\n#version 300 es\nprecision highp float;\n#line 6\n"
     "void main() {}\n"},
    {"a precision line after the version line is kept, none added",
     "#version 330 core\nprecision mediump float;\nout vec4 c;\n",
     "#version 300 es\nprecision mediump float;\nout vec4 c;\n"},
    {"a precision line before the version line is left for the compiler to refuse",
     "precision lowp float;\n#version 330 core\n", "precision lowp float;\n#version 330 core\n"},
    {"a commented-out precision line does not count",
     "#version 330 core\n// precision lowp float;\n",
     "#version 300 es\nprecision highp float;\n#line 2\n// precision lowp float;\n"},
    {"CRLF line ends stay CRLF", "#version 330 core\r\nin vec3 p;\r\n",
     "#version 300 es\r\nprecision highp float;\r\n#line 2\r\nin vec3 p;\r\n"},
    {"no line end after the version line", "#version 330",
     "#version 300 es\nprecision "
     "highp float;\n#line 2\n"},
    {"no version line: GLSL ES 1.00, only the precision", "void main() {}\n",
     "precision highp float;\n#line 0\nvoid main() {}\n"},
    {"already GLSL ES with a precision", "#version 300 es\nprecision highp float;\n",
     "#version 300 es\nprecision highp float;\n"},
    {"already GLSL ES without one", "#version 300 es\nout vec4 c;\n",
     "#version 300 es\nprecision highp float;\n#line 2\nout vec4 c;\n"},
    {"a later #version is not the version line", "void f();\n#version 330 core\n",
     "precision highp float;\n#line 0\nvoid f();\n#version 330 core\n"},
    {"empty", "", "precision highp float;\n#line 0\n"},
};

TEST(GlslEs, VersionLineBecomesEsWithPrecision) {
    for (const GlslEsCase& c : kCases) {
        EXPECT_EQ(toGlslEs(c.source), c.expected) << c.what;
    }
}

// Opened in binary so that line ends reach toGlslEs unchanged; a file that cannot be opened yields
// an empty string, which then fails the version check below.
std::string readShader(const char* name) {
    std::ifstream file(std::string(VELARO_SHADER_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The browser compiles these same files: each pair must still build as GLSL ES 3.00,
// which refuses what desktop GLSL lets pass (implicit int to float, missing precision).
TEST(GlslEs, RepoShadersBuildAsGlslEs300) {
    // Only the vertex stage gets the point-size wrapper.
    for (const char* pair : {"BasicShading", "LightShading"}) {
        const std::string vertex =
            withPointSize(toGlslEs(readShader((std::string(pair) + ".vert").c_str())), 6.0f);
        const std::string fragment = toGlslEs(readShader((std::string(pair) + ".frag").c_str()));
        // Stops on a missing or unconverted file before compiling.
        ASSERT_NE(vertex.find("#version 300 es"), std::string::npos) << pair;
        velaro::ShaderProgram program;
        EXPECT_TRUE(velaro::test::linkProgram(program, vertex, fragment)) << pair;
        glDeleteProgram(program.id);
    }
}

TEST(GlslEs, PointSizeWrapsTheFilesMain) {
    EXPECT_EQ(
        withPointSize("#version 300 es\nprecision highp float;\n#line 2\nvoid main() {}\n", 6.0f),
        "#version 300 es\n#define main velaro_file_main\n#line 2\nprecision highp float;\n"
        "#line 2\nvoid main() {}\n#undef main\nvoid main() {\n    velaro_file_main();\n"
        "    gl_PointSize = 6.000000;\n}\n");
    // Only GLSL ES 3.00 has gl_PointSize as the page compiles it: the rest is left alone.
    for (const char* other :
         {"void main() {}\n", "#version 330 core\nvoid main() {}\n", "#version 300 es"}) {
        // Sources with no version line, a desktop version, or a 300 es line with nothing after it
        // come back unchanged.
        EXPECT_EQ(withPointSize(other, 6.0f), other) << other;
    }
}

// One point through a wrapped vertex stage covers size x size pixels, as glPointSize gives
// them on the desktop; an error on the file's line 3 is still reported on line 3.
TEST(GlslEs, PointSizeReachesTheRasteriser) {
    const std::string vertex =
        withPointSize(toGlslEs("#version 330 core\n"
                               "layout(location = 0) in vec3 p;\n"
                               "void main() { gl_Position = vec4(p, 1.0); }\n"),
                      6.0f);
    const std::string fragment =
        toGlslEs("#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.0, 0.0, 0.0, 1.0); }\n");
    velaro::ShaderProgram program;
    ASSERT_TRUE(velaro::test::linkProgram(program, vertex, fragment));

    GLuint framebuffer = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // A 32 by 32 RGBA8 target cleared to white, so any pixel the point covers reads dark.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 32, 32);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, 32, 32);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_PROGRAM_POINT_SIZE);  // the shader's size, as WebGL always takes it

    // One vertex at the origin lands at the centre of the viewport.
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    GLuint buffer = 0;
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(centre), centre, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glUseProgram(program.id);
    glDrawArrays(GL_POINTS, 0, 1);

    std::vector<unsigned char> pixels(size_t{32} * 32 * 4);
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int dark = 0;
    // Counts pixels by their red channel: the point is black and the background white, so a
    // threshold of 128 separates them.
    for (size_t i = 0; i < pixels.size(); i += 4) dark += pixels[i] < 128 ? 1 : 0;
    // A size of 6 covers 6 x 6 = 36 pixels.
    EXPECT_EQ(dark, 36);

    // Restores the state this test changed and deletes its objects, so later tests start from the
    // default framebuffer.
    glDisable(GL_PROGRAM_POINT_SIZE);
    glUseProgram(0);
    glDisableVertexAttribArray(0);
    glBindVertexArray(0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteProgram(program.id);

    // Compiled directly instead of through Shader, so that the raw driver log can be inspected.
    GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    const std::string broken =
        withPointSize(toGlslEs("#version 330 core\nin vec3 p;\nvoid main() { oops; }\n"), 6.0f);
    const char* text = broken.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The string holds at least one byte even when the reported length is 0.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    EXPECT_NE(log.find("0:3("), std::string::npos) << log;
}

}  // namespace
