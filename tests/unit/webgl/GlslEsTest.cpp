#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/webgl/GlslEs.h"
#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"

using velaro::toGlslEs;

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

std::string readShader(const char* name) {
    std::ifstream file(std::string(VELARO_SHADER_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The browser compiles these same files: each pair must still build as GLSL ES 3.00,
// which refuses what desktop GLSL lets pass (implicit int to float, missing precision).
TEST(GlslEs, RepoShadersBuildAsGlslEs300) {
    for (const char* pair : {"BasicShading", "LightShading"}) {
        const std::string vertex = toGlslEs(readShader((std::string(pair) + ".vert").c_str()));
        const std::string fragment = toGlslEs(readShader((std::string(pair) + ".frag").c_str()));
        ASSERT_NE(vertex.find("#version 300 es"), std::string::npos) << pair;
        velaro::ShaderProgram program;
        EXPECT_TRUE(velaro::test::linkProgram(program, vertex, fragment)) << pair;
        glDeleteProgram(program.id);
    }
}

}  // namespace
