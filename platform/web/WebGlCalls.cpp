#include "platform/web/WebGlCalls.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gallery/PathLine.h"
#include "platform/web/GlslEs.h"
#include "platform/web/OutlineIndices.h"

namespace velaro::web {

namespace {

// One line list per run of vertices drawn, made on its first outline draw. The indices
// depend only on the run, so every vertex array drawing the same run shares them.
struct OutlineBuffer {
    GLuint buffer = 0;
    GLsizei count = 0;
};
using RunKey = std::tuple<GLenum, GLint, GLsizei>;

std::map<RunKey, OutlineBuffer> g_outlineBuffers;
bool g_outlines = false;  // polygon mode GL_LINE
int g_forgetting = 0;     // ForgottenNames alive

bool isTriangleRun(GLenum mode) {
    return mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN;
}

TriangleRun triangleRun(GLenum mode) {
    if (mode == GL_TRIANGLE_STRIP) return TriangleRun::kStrip;
    if (mode == GL_TRIANGLE_FAN) return TriangleRun::kFan;
    return TriangleRun::kTriangles;
}

const OutlineBuffer& outlineBuffer(GLenum mode, GLint first, GLsizei count) {
    OutlineBuffer& outline = g_outlineBuffers[RunKey(mode, first, count)];
    if (outline.buffer != 0) return outline;
    const std::vector<std::uint32_t> lines = outlineIndices(
        triangleRun(mode), static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count));
    glGenBuffers(1, &outline.buffer);
    // Bound while the caller's vertex array is: it becomes that array's element buffer,
    // which no other draw uses.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, outline.buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(lines.size() * sizeof(std::uint32_t)), lines.data(),
                 GL_STATIC_DRAW);
    outline.count = static_cast<GLsizei>(lines.size());
    return outline;
}

}  // namespace

void polygonMode(GLenum /*face*/, GLenum mode) {
    g_outlines = mode == GL_LINE;
}

void getIntegerv(GLenum name, GLint* values) {
    if (name == GL_POLYGON_MODE) {  // front and back, which polygonMode sets alike
        values[0] = values[1] = g_outlines ? GL_LINE : GL_FILL;
        return;
    }
    (glGetIntegerv)(name, values);
}

void drawArrays(GLenum mode, GLint first, GLsizei count) {
    if (!g_outlines || !isTriangleRun(mode) || first < 0 || count < 3) {
        (glDrawArrays)(mode, first, count);
        return;
    }
    const OutlineBuffer& outline = outlineBuffer(mode, first, count);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, outline.buffer);
    glDrawElements(GL_LINES, outline.count, GL_UNSIGNED_INT, nullptr);
}

void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings,
                  const GLint* lengths) {
    std::string text;
    for (GLsizei i = 0; i < count; ++i) {
        if (lengths && lengths[i] >= 0)
            text.append(strings[i], static_cast<std::size_t>(lengths[i]));
        else
            text.append(strings[i]);
    }
    GLint stage = 0;
    glGetShaderiv(shader, GL_SHADER_TYPE, &stage);
    // The key frames' dots are the only points drawn: their size, as glPointSize gives it
    // on the desktop.
    const std::string es =
        stage == GL_VERTEX_SHADER ? withPointSize(toGlslEs(text), kKeyPointSize) : toGlslEs(text);
    const GLchar* source = es.c_str();
    (glShaderSource)(shader, 1, &source, nullptr);
}

void pointSize(GLfloat /*size*/) {}

void* mapBuffer(GLenum /*target*/, GLenum /*access*/) {
    return nullptr;
}

void forgetOutlineBuffers() {
    g_outlineBuffers.clear();
}

ForgottenNames::ForgottenNames() {
    ++g_forgetting;
}

ForgottenNames::~ForgottenNames() {
    --g_forgetting;
}

void deleteBuffers(GLsizei count, const GLuint* names) {
    if (g_forgetting == 0) (glDeleteBuffers)(count, names);
}

void deleteVertexArrays(GLsizei count, const GLuint* names) {
    if (g_forgetting == 0) (glDeleteVertexArrays)(count, names);
}

void deleteTextures(GLsizei count, const GLuint* names) {
    if (g_forgetting == 0) (glDeleteTextures)(count, names);
}

void deleteFramebuffers(GLsizei count, const GLuint* names) {
    if (g_forgetting == 0) (glDeleteFramebuffers)(count, names);
}

void deleteRenderbuffers(GLsizei count, const GLuint* names) {
    if (g_forgetting == 0) (glDeleteRenderbuffers)(count, names);
}

void deleteProgram(GLuint program) {
    if (g_forgetting == 0) (glDeleteProgram)(program);
}

void deleteShader(GLuint shader) {
    if (g_forgetting == 0) (glDeleteShader)(shader);
}

}  // namespace velaro::web
