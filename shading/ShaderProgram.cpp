/*
 * Wraps one GL program object through create, attach, link, use and destroy, with the linked flag
 * gating use and destroy. Each uniform setter looks its name up in this program and passes the
 * value to the matching glUniform call. A name the program lacks gives location -1, and GL ignores
 * uploads there.
 */
#include "shading/ShaderProgram.h"

// The GLM types are tightly packed floats, so an array of them is an array of floats;
// casting the pointer (rather than dereferencing it) keeps a count of 0 with no data legal.

#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <vector>

namespace velaro {

ShaderProgram::ShaderProgram() : id(0), linked(false) {}

void ShaderProgram::create() {
    id = glCreateProgram();
}

bool ShaderProgram::attach(const Shader& shader) {
    // A shader whose compile failed is refused without a GL call, so only compiled stages reach
    // the link.
    if (!shader.isCompiled()) return false;
    glAttachShader(id, shader.getId());
    return true;
}

bool ShaderProgram::link() {
    glLinkProgram(id);
    GLint status = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &status);
    // Set from each link's status, so a failed relink clears it and blocks use.
    linked = (status == GL_TRUE);
    if (!linked) {
        // The log is sized from what the driver reports, plus a NUL of our own in case the
        // driver writes none; an empty one prints as nothing.
        GLint logLength = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &logLength);
        // A zero or negative length gives capacity 0 and a one-byte log holding only the NUL; a
        // length of 40 gives 41 bytes, the last never written by the driver.
        const GLsizei capacity = logLength > 0 ? logLength : 0;
        std::vector<char> log(static_cast<size_t>(capacity) + 1, '\0');
        glGetProgramInfoLog(id, capacity, nullptr, log.data());
        fprintf(stderr, "Shader program failed to link\n\n%s", log.data());
    }
    return linked;
}

void ShaderProgram::use() {
    // An unlinked program is not made current, so uniform calls after it go to whichever program
    // was current before.
    if (linked) glUseProgram(id);
}

void ShaderProgram::destroy() {
    // Clearing linked first makes a second destroy do nothing rather than delete again.
    if (!linked) return;
    linked = false;
    glDeleteProgram(id);
}

void ShaderProgram::setUniformArray(std::string name, const float* values, GLsizei count) {
    glUniform1fv(location(name), count, values);
}
void ShaderProgram::setUniform(std::string name, float value) {
    glUniform1fv(location(name), 1, &value);
}
void ShaderProgram::setUniformArray(std::string name, const glm::vec2* values, GLsizei count) {
    glUniform2fv(location(name), count, reinterpret_cast<const GLfloat*>(values));
}
void ShaderProgram::setUniform(std::string name, glm::vec2 value) {
    glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::setUniformArray(std::string name, const glm::vec3* values, GLsizei count) {
    // count is a number of elements of the pointed type: three vec3 values are count 3, not 9.
    glUniform3fv(location(name), count, reinterpret_cast<const GLfloat*>(values));
}
void ShaderProgram::setUniform(std::string name, glm::vec3 value) {
    glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::setUniformArray(std::string name, const glm::vec4* values, GLsizei count) {
    glUniform4fv(location(name), count, reinterpret_cast<const GLfloat*>(values));
}
void ShaderProgram::setUniform(std::string name, glm::vec4 value) {
    glUniform4fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::setUniformArray(std::string name, const glm::mat3* values, GLsizei count) {
    // GLM stores matrices by column, the order GL reads when transpose is GL_FALSE, so no
    // transposing is needed.
    glUniformMatrix3fv(location(name), count, GL_FALSE, reinterpret_cast<const GLfloat*>(values));
}
void ShaderProgram::setUniform(std::string name, glm::mat3 value) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::setUniformArray(std::string name, const glm::mat4* values, GLsizei count) {
    glUniformMatrix4fv(location(name), count, GL_FALSE, reinterpret_cast<const GLfloat*>(values));
}
void ShaderProgram::setUniform(std::string name, glm::mat4 value) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::setUniformArray(std::string name, const GLint* values, GLsizei count) {
    glUniform1iv(location(name), count, values);
}
void ShaderProgram::setUniform(std::string name, GLint value) {
    glUniform1i(location(name), value);
}

}  // namespace velaro
