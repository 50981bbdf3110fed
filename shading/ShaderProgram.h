#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>
#include <string>

#include "shading/Shader.h"

namespace velaro {

// The linked GLSL program and the target of every uniform upload.
// Uniforms are looked up by name at every call; no location is cached.
class ShaderProgram {
public:
    ShaderProgram();

    void create();
    bool attach(const Shader& shader);
    bool link();
    void use();
    void destroy();
    GLuint getId() const { return id; }

    // The values go into whichever program is current: callers use() first.
    void setUniformArray(std::string name, const float* values, GLsizei count);
    void setUniform(std::string name, float value);
    void setUniformArray(std::string name, const glm::vec2* values, GLsizei count);
    void setUniform(std::string name, glm::vec2 value);
    void setUniformArray(std::string name, const glm::vec3* values, GLsizei count);
    void setUniform(std::string name, glm::vec3 value);
    void setUniformArray(std::string name, const glm::vec4* values, GLsizei count);
    void setUniform(std::string name, glm::vec4 value);
    void setUniformArray(std::string name, const glm::mat3* values, GLsizei count);
    void setUniform(std::string name, glm::mat3 value);
    void setUniformArray(std::string name, const glm::mat4* values, GLsizei count);
    void setUniform(std::string name, glm::mat4 value);
    void setUniformArray(std::string name, const GLint* values, GLsizei count);
    void setUniform(std::string name, GLint value);

    GLuint id;  // from glCreateProgram; 0 until create
    bool linked;

private:
    GLint location(const std::string& name) const { return glGetUniformLocation(id, name.c_str()); }
};

}  // namespace velaro
