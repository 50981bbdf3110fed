/*
 * Builds and draws the light marker: a flat-coloured octahedron kRadius across from centre to tip,
 * at a given position. The constructor compiles and links its small program, then fills a vertex
 * array with the 24 corners of the eight faces. draw does nothing unless that build succeeded, and
 * it restores the program and vertex array it found. abandon zeroes the names so that the
 * destructor deletes none of them.
 */
#include "gallery/LightMarker.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace velaro {

namespace {

const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 vertexPosition;
uniform mat4 gMarkerTransform;
void main() { gl_Position = gMarkerTransform * vec4(vertexPosition, 1.0); }
)";

const char* const kFragmentSource = R"(#version 330 core
uniform vec3 gMarkerColor;
out vec4 fragColor;
void main() { fragColor = vec4(gMarkerColor, 1.0); }
)";

// The octahedron's eight faces about the origin, tips one unit out.
const glm::vec3 kTips[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// Each face holds three indices into kTips. The upper four faces end with the +z tip (4) and the
// lower four with the -z tip (5), with their first two corners in swapped order.
const int kFaces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                          {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
// Eight faces of three corners each, the same count the constructor pushes into the buffer.
const GLsizei kVertexCount = 24;

// The stage's log when it does not compile, else "".
std::string compile(GLuint shader, const char* source) {
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return "";
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The buffer is one byte longer than the reported length and zero-filled, so log.data() is
    // terminated even when the driver reports no log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return std::string("the light marker's shader does not compile: ") + log.data();
}

}  // namespace

LightMarker::LightMarker() {
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    problem = compile(vertex, kVertexSource);
    // The fragment stage is compiled only when the vertex stage succeeded, so problem holds the
    // first failure.
    if (problem.empty()) problem = compile(fragment, kFragmentSource);
    if (problem.empty()) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        // A failed link leaves program non-zero, and the destructor still deletes it.
        if (linked != GL_TRUE) problem = "the light marker's program does not link";
    }
    glDeleteShader(vertex);  // the program keeps what it needs
    glDeleteShader(fragment);
    // On any failure, the vertex array and buffer stay 0 and the uniform locations stay -1;
    // ready() is false, so draw never touches them.
    if (!problem.empty()) return;
    transformAt = glGetUniformLocation(program, "gMarkerTransform");
    colorAt = glGetUniformLocation(program, "gMarkerColor");

    std::vector<glm::vec3> vertices;
    for (const auto& face : kFaces) {
        for (int corner : face) vertices.push_back(kTips[corner]);
    }
    // The caller's bindings are read first and restored at the end, so building the marker in the
    // middle of a frame leaves the vertex setup as it was.
    GLint boundArray = 0;
    GLint boundBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec3)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(static_cast<GLuint>(boundArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(boundBuffer));
}

LightMarker::~LightMarker() {
    glDeleteBuffers(1, &buffer);  // zero names are skipped
    glDeleteVertexArrays(1, &vertexArray);
    if (program != 0) glDeleteProgram(program);
}

void LightMarker::abandon() {
    program = 0;
    vertexArray = 0;
    buffer = 0;
    problem = "the light marker's context was lost";
}

void LightMarker::draw(const glm::vec3& position, const glm::mat4& projection,
                       const glm::mat4& view) {
    if (!ready()) return;
    GLint boundProgram = 0;
    GLint boundArray = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &boundProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);

    // The scale is applied before the translation, so the unit tips land kRadius from position: at
    // position (2,0,0), the +x tip is at (2.3,0,0).
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(kRadius));
    const glm::mat4 transform = projection * view * model;
    glUseProgram(program);
    glUniformMatrix4fv(transformAt, 1, GL_FALSE, glm::value_ptr(transform));
    glUniform3fv(colorAt, 1, kColor);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, kVertexCount);

    glBindVertexArray(static_cast<GLuint>(boundArray));
    glUseProgram(static_cast<GLuint>(boundProgram));
}

}  // namespace velaro
